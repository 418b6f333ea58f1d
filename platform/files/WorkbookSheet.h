#pragma once
// One worksheet of a workbook as the user sees it in Excel: every cell as the
// text Excel shows for it (numbers without a trailing ".0", dates as the short
// date), empty cells as empty text.
#include <QString>
#include <stdexcept>
#include <vector>

namespace zenka::files {

// A workbook that cannot be read; the message is Hungarian and names the file.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readers' answer to a workbook they cannot follow, naming the file.
WorkbookError damagedWorkbook(const QString &shown);

// Excel's own limits: a cell past them is a damaged workbook.
constexpr int kWorkbookRows = 1048576;
constexpr int kWorkbookColumns = 16384;   // A to XFD

class WorkbookSheet {
public:
    QString name;

    // Rows and columns count from 0 (row 0 is Excel's row 1, column 0 is A).
    int rowCount() const { return int(rows_.size()); }
    // The widest row's width.
    int columnCount() const { return columns_; }
    // The cell's text; empty for an empty cell or one outside the sheet.
    QString text(int row, int column) const;
    void setText(int row, int column, QString text);

private:
    std::vector<std::vector<QString>> rows_;
    int columns_ = 0;
};

// The sheet Excel shows when the workbook is opened (its active sheet; for
// an .xls file the first sheet). The kind is told by the file's content, not
// its name: an .xlsx (zip) or an .xls (compound document). Throws
// WorkbookError for a missing, damaged or foreign file.
WorkbookSheet readActiveSheet(const QString &path);

// Column letters of a column number from 0: 0 -> "A", 26 -> "AA".
QString columnName(int column);

} // namespace zenka::files
