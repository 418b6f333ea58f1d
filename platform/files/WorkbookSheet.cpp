/*
 * Holds a sheet as a sparse list of its non-empty cells, sorted by row and then column. Reading
 * and changing a cell both rely on that order to find its place, and setCells restores it when a
 * whole list arrives unsorted. Reads leave a hint, next_, that makes walking the sheet in order
 * cheap. columns_ is kept one past the rightmost filled column.
 */
#include "platform/files/WorkbookSheet.h"

#include "platform/files/Workbook.h"

#include <algorithm>

namespace zenka::files {

namespace {

bool before(const WorkbookSheet::Cell &a, int row, int column)
{
    return a.row < row || (a.row == row && a.column < column);
}

} // namespace

size_t WorkbookSheet::place(int row, int column) const
{
    // A walk row by row, left to right, asks for the place after the last
    // one: two comparisons instead of a search.
    const size_t n = cells_.size();
    // The hint may be stale after an erase, so it is capped here and then checked against both
    // neighbours. An accepted hint is the same place the binary search would give.
    const size_t h = std::min(next_, n);
    if ((h == n || !before(cells_[h], row, column)) && (h == 0 || before(cells_[h - 1], row, column)))
        return h;
    return size_t(std::lower_bound(cells_.begin(), cells_.end(), std::pair(row, column),
                                   [](const Cell &c, const std::pair<int, int> &p) {
                                       return before(c, p.first, p.second);
                                   }) -
                  cells_.begin());
}

// Moves next_ although it is const, so one sheet must not be read from two threads at once. With
// only columns 0 and 2 filled, reading column 0 sets the hint to 1, the miss at column 1 leaves it
// there, and column 2 is found without a search.
QString WorkbookSheet::text(int row, int column) const
{
    const size_t at = place(row, column);
    if (at < cells_.size() && cells_[at].row == row && cells_[at].column == column) {
        next_ = at + 1;
        return cells_[at].text;
    }
    next_ = at;
    return {};
}

void WorkbookSheet::setText(int row, int column, QString text)
{
    if (row < 0 || column < 0)
        return;
    // Past the last cell nothing can exist yet, so text is appended without a search and an empty
    // text has nothing to remove.
    if (cells_.empty() || before(cells_.back(), row, column)) {
        if (!text.isEmpty()) {
            cells_.push_back({row, column, std::move(text)});
            columns_ = std::max(columns_, column + 1);
        }
        return;
    }
    const auto at = cells_.begin() + std::ptrdiff_t(place(row, column));
    const bool present = at != cells_.end() && at->row == row && at->column == column;
    if (text.isEmpty()) {
        if (present) {
            cells_.erase(at);
            // The erased cell may have been the rightmost one, so the width is counted anew.
            columns_ = 0;
            for (const Cell &c : cells_)
                columns_ = std::max(columns_, c.column + 1);
        }
    } else if (present) {
        at->text = std::move(text);
    } else {
        cells_.insert(at, {row, column, std::move(text)});
        columns_ = std::max(columns_, column + 1);
    }
}

void WorkbookSheet::setCells(std::vector<Cell> cells)
{
    next_ = 0;
    // A reader's cells come in order as a rule: then they are taken whole.
    bool ordered = true;
    int columns = 0;
    for (size_t i = 0; i < cells.size() && ordered; ++i) {
        const Cell &c = cells[i];
        // The order must be strict, so two cells of one place also lead to the sorting path below.
        ordered = c.row >= 0 && c.column >= 0 && !c.text.isEmpty() && (i == 0 || before(cells[i - 1], c.row, c.column));
        columns = std::max(columns, c.column + 1);
    }
    if (ordered) {
        cells_ = std::move(cells);
        columns_ = columns;
        return;
    }
    // Stability keeps cells of one place in the order given, which the choice of the last one
    // depends on.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return before(a, b.row, b.column); });
    cells_.clear();
    columns_ = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell &c = cells[i];
        // Of cells of one place, the last given is the one kept.
        if (i + 1 < cells.size() && cells[i + 1].row == c.row && cells[i + 1].column == c.column)
            continue;
        // Tested after the duplicates, so an empty text given last clears its place: "a" and then
        // "" at one cell leaves none.
        if (c.row < 0 || c.column < 0 || c.text.isEmpty())
            continue;
        columns_ = std::max(columns_, c.column + 1);
        cells_.push_back(std::move(c));
    }
}

WorkbookError damagedWorkbook(const QString &shown)
{
    return WorkbookError(QStringLiteral("A(z) %1 munkafüzet sérült, nem olvasható!").arg(shown).toStdString());
}

QString columnName(int column)
{
    QString name;
    // The letters have no zero, hence the n - 1 in each step: column 25 is Z, and 26 starts with n
    // = 27, gives A, goes on with n = 1 and gives AA. Column -1 gives an empty name.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

WorkbookSheet readActiveSheet(const QString &path) { return Workbook(path).activeSheet(); }

} // namespace zenka::files
