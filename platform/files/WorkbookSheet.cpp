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

QString WorkbookSheet::text(int row, int column) const
{
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), std::pair(row, column),
                                     [](const Cell &c, const std::pair<int, int> &p) { return before(c, p.first, p.second); });
    return at != cells_.end() && at->row == row && at->column == column ? at->text : QString();
}

void WorkbookSheet::setText(int row, int column, QString text)
{
    if (row < 0 || column < 0)
        return;
    if (cells_.empty() || before(cells_.back(), row, column)) {
        if (!text.isEmpty()) {
            cells_.push_back({row, column, std::move(text)});
            columns_ = std::max(columns_, column + 1);
        }
        return;
    }
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), std::pair(row, column),
                                     [](const Cell &c, const std::pair<int, int> &p) { return before(c, p.first, p.second); });
    const bool present = at != cells_.end() && at->row == row && at->column == column;
    if (text.isEmpty()) {
        if (present) {
            cells_.erase(at);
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
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) { return before(a, b.row, b.column); });
    cells_.clear();
    columns_ = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell &c = cells[i];
        // Of cells of one place, the last given is the one kept.
        if (i + 1 < cells.size() && cells[i + 1].row == c.row && cells[i + 1].column == c.column)
            continue;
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
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

WorkbookSheet readActiveSheet(const QString &path) { return Workbook(path).activeSheet(); }

} // namespace zenka::files
