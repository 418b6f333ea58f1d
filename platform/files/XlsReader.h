#pragma once
// Reads the sheets of an .xls workbook (the older binary format) through
// freexl into WorkbookSheets. The binary format's active-sheet mark is not
// available through the library, so the first sheet counts as the active one.
#include "platform/files/WorkbookSheet.h"

#include <QStringList>
#include <QTemporaryFile>
#include <memory>

namespace zenka::files {

class XlsReader {
public:
    // Throws WorkbookError naming the file when it is no readable workbook.
    explicit XlsReader(const QString &path);
    ~XlsReader();
    XlsReader(const XlsReader &) = delete;
    XlsReader &operator=(const XlsReader &) = delete;

    QStringList sheetNames() const { return names_; }
    // One sheet's cells; throws WorkbookError when it cannot be read.
    WorkbookSheet sheet(int index) const;

private:
    QString shown_;
    std::unique_ptr<QTemporaryFile> patched_;   // the copy freexl reads, when the file needed one
    const void *handle_ = nullptr;
    QStringList names_;
};

} // namespace zenka::files
