// An .xlsx file as a whole (the zip and its parts).
#include "fuzz/FuzzInput.h"
#include "platform/files/XlsxReader.h"

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("k.xlsx"), fuzz::bytes(data, size));
    fuzz::readEverySheet<files::XlsxReader>(path);
    return 0;
}
