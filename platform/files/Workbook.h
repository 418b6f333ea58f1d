#pragma once
// A workbook opened for reading its sheets by name: an .xlsx (zip) or an
// .xls (compound document), told by the file's content, not its name. Every
// cell reads as the text Excel shows for it (WorkbookSheet).
#include "platform/files/WorkbookSheet.h"

#include <QStringList>
#include <memory>

namespace zenka::files {

class Workbook {
public:
    // Throws WorkbookError for a missing, damaged or foreign file.
    explicit Workbook(const QString &path);
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // The file's name without its folder, for messages.
    const QString &fileName() const { return shown_; }
    // The sheets in the workbook's order.
    QStringList sheetNames() const;
    // Whether a sheet of exactly this name exists.
    bool hasSheet(const QString &name) const;
    // The sheet of that name; throws WorkbookError naming the file and the
    // sheet when there is none.
    WorkbookSheet sheet(const QString &name) const;
    // The sheet Excel shows first (for an .xls the first sheet).
    WorkbookSheet activeSheet() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString shown_;
};

} // namespace zenka::files
