// An .xlsx file as a whole (the zip and its parts).
#include "fuzz/FuzzInput.h"
#include "platform/files/XlsxReader.h"

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("k.xlsx"), fuzz::bytes(data, size));
    try {
        files::XlsxReader book(path);
        for (int i = 0; i < book.sheetNames().size(); ++i)
            book.sheet(i);
    } catch (const files::WorkbookError &) {
    }
    return 0;
}
