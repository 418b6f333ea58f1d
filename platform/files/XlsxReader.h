#pragma once
// Reads the active sheet of an .xlsx workbook (a zip of XML parts) into a
// WorkbookSheet: the workbook part names the sheets and the active one, its
// relationships the sheet's part, the shared strings the texts and the styles
// which numbers are dates.
#include "platform/files/WorkbookSheet.h"

namespace zenka::files {

class XlsxReader {
public:
    // Throws WorkbookError naming the file when it is no readable workbook.
    static WorkbookSheet readActiveSheet(const QString &path);
};

} // namespace zenka::files
