#pragma once
// Reads the first sheet of an .xls workbook (the older binary format) through
// freexl into a WorkbookSheet. The binary format's active-sheet mark is not
// available through the library, so the first sheet is read.
#include "platform/files/WorkbookSheet.h"

namespace zenka::files {

class XlsReader {
public:
    // Throws WorkbookError naming the file when it is no readable workbook.
    static WorkbookSheet readFirstSheet(const QString &path);
};

} // namespace zenka::files
