#include "fuzz/FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace zenka::fuzz {

void startApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

QString writeFile(const QString &name, const QByteArray &data)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(data);
    return path;
}

TwoFiles splitInput(const uint8_t *data, size_t size)
{
    TwoFiles out;
    if (size < 3)
        return out;
    out.flags = data[0];
    const size_t first = std::min<size_t>(size - 3, size_t(data[1] | (data[2] << 8)));
    out.first = bytes(data + 3, first);
    out.second = bytes(data + 3 + first, size - 3 - first);
    return out;
}

} // namespace zenka::fuzz
