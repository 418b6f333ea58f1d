// The workbook front: any file, told by its content, every sheet read.
#include "fuzz/FuzzInput.h"
#include "platform/files/Workbook.h"

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeFile(QStringLiteral("k.xls"), fuzz::bytes(data, size));
    try {
        files::Workbook book(path);
        book.activeSheet();
        for (const QString &name : book.sheetNames())
            book.sheet(name);
    } catch (const files::WorkbookError &) {
    }
    return 0;
}
