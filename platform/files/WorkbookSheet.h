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

// The sheet keeps only the cells that hold a text, in row order and left to
// right within a row, so that its memory follows its cells, not the place of
// its farthest one.
class WorkbookSheet {
public:
    struct Cell {
        int row;
        int column;
        QString text;
    };

    QString name;

    // Rows and columns count from 0 (row 0 is Excel's row 1, column 0 is A).
    // Past the last row that holds a cell.
    int rowCount() const { return cells_.empty() ? 0 : cells_.back().row + 1; }
    // Past the rightmost column that holds a cell.
    int columnCount() const { return columns_; }
    // The cell's text; empty for an empty cell or one outside the sheet.
    // A walk row by row, left to right, finds each cell at once (the sheet
    // remembers where the last look-up ended; a sheet is not read from two
    // threads at a time).
    QString text(int row, int column) const;
    // Sets a cell's text; an empty text empties it. Cells set in row order
    // are added at once, others are put in their place.
    void setText(int row, int column, QString text);
    // The cells in any order, each as setText would set it (a later cell of
    // the same place wins): for readers whose file may give them out of order.
    void setCells(std::vector<Cell> cells);
    // The cells that hold a text, row by row, left to right.
    const std::vector<Cell> &cells() const { return cells_; }

private:
    // Where (row, column) is or would be put among the cells.
    size_t place(int row, int column) const;

    std::vector<Cell> cells_;
    int columns_ = 0;
    mutable size_t next_ = 0;   // the place after the last look-up
};

// The sheet Excel shows when the workbook is opened (its active sheet; for
// an .xls file the first sheet). The kind is told by the file's content, not
// its name: an .xlsx (zip) or an .xls (compound document). Throws
// WorkbookError for a missing, damaged or foreign file.
WorkbookSheet readActiveSheet(const QString &path);

// Column letters of a column number from 0: 0 -> "A", 26 -> "AA".
QString columnName(int column);

} // namespace zenka::files
