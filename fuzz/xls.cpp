// An .xls file (a compound document read by freexl).
#include "fuzz/FuzzInput.h"
#include "platform/files/XlsReader.h"

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("k.xls"), fuzz::bytes(data, size));
    fuzz::readEverySheet<files::XlsReader>(path);
    return 0;
}
