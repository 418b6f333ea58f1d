// A settings file: loaded, its sections and keys read, a key written, the
// text made again.
#include "fuzz/FuzzInput.h"
#include "platform/files/IniFile.h"

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    files::IniFile ini(fuzz::writeFile(QStringLiteral("zenkanet.ini"), fuzz::bytes(data, size)));
    if (!ini.load())
        return 0;
    for (const QString &section : ini.sectionNames()) {
        ini.hasKey(section, QStringLiteral("Server"));
        ini.readString(section, QStringLiteral("Server"));
    }
    ini.writeString(QStringLiteral("Adatbázis"), QStringLiteral("Server"), QStringLiteral(" \"érték\" "));
    ini.eraseSection(QStringLiteral("Régi"));
    files::IniFile again(fuzz::writeFile(QStringLiteral("again.ini"), ini.text().toUtf8()));
    again.load();
    if (again.readString(QStringLiteral("Adatbázis"), QStringLiteral("Server")) != QStringLiteral(" \"érték\" "))
        std::abort();   // a written value must read back
    return 0;
}
