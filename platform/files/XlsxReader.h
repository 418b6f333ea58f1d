#pragma once
// Reads the sheets of an .xlsx workbook (a zip of XML parts) into
// WorkbookSheets: the workbook part names the sheets and the active one, its
// relationships the sheets' parts, the shared strings the texts and the
// styles which numbers are dates. The book is opened once; its sheets are
// read one at a time.
#include "platform/files/WorkbookSheet.h"

#include <QStringList>
#include <memory>

namespace zenka::files {

class XlsxReader {
public:
    // Throws WorkbookError naming the file when it is no readable workbook.
    explicit XlsxReader(const QString &path);
    ~XlsxReader();
    XlsxReader(const XlsxReader &) = delete;
    XlsxReader &operator=(const XlsxReader &) = delete;

    // The sheets in the workbook's order.
    QStringList sheetNames() const;
    // The index of the sheet Excel shows first.
    int activeSheet() const;
    // One sheet's cells; throws WorkbookError for a damaged part.
    WorkbookSheet sheet(int index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zenka::files
