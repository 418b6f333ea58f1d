#include "platform/files/WorkbookSheet.h"

#include "platform/files/Workbook.h"

namespace zenka::files {

QString WorkbookSheet::text(int row, int column) const
{
    if (row < 0 || column < 0 || row >= int(rows_.size()))
        return {};
    const auto &cells = rows_[size_t(row)];
    return column < int(cells.size()) ? cells[size_t(column)] : QString();
}

void WorkbookSheet::setText(int row, int column, QString text)
{
    if (row < 0 || column < 0)
        return;
    if (row >= int(rows_.size()))
        rows_.resize(size_t(row) + 1);
    auto &cells = rows_[size_t(row)];
    if (column >= int(cells.size()))
        cells.resize(size_t(column) + 1);
    cells[size_t(column)] = std::move(text);
    columns_ = std::max(columns_, column + 1);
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
