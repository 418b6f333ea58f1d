/*
 * Collects one ready-made Hungarian line for each value shortened during an import, in the order
 * they are added. The same lines then serve the user's report, which shows the first few, and the
 * program log, which gets just their number.
 */
#include "journals/imports/ImportCuts.h"

#include "platform/db/ValueCuts.h"
#include "platform/system/ProgramLog.h"

namespace zenka {

namespace {
constexpr int kShown = 20;
}

QString ImportCuts::line(int row, const QString &column, int length, int width)
{
    return QStringLiteral("%1. sor, %2: %3 karakterből %4 karakterre vágva").arg(row).arg(column).arg(length).arg(width);
}

void ImportCuts::add(int row, const QString &column, int length, int width)
{
    lines_ << line(row, column, length, width);
}

void ImportCuts::add(int row, const db::ValueCutWatch &watch)
{
    // The watch may give a qualified column name; the part after the last dot is kept, so
    // "partner.cim" is listed as "cim" and a name without a dot stays whole.
    for (const db::ValueCut &c : watch.cuts())
        add(row, c.column.section(QLatin1Char('.'), -1), c.length, c.width);
}

QString ImportCuts::listing() const
{
    if (lines_.isEmpty())
        return {};
    QString text = QStringLiteral("\n\nLevágott értékek:\n") + lines_.mid(0, kShown).join(QLatin1Char('\n'));
    // With 23 cuts the first 20 are listed and the last line says "(és további 3)".
    if (lines_.size() > kShown)
        text += QStringLiteral("\n(és további %1)").arg(lines_.size() - kShown);
    return text;
}

void ImportCuts::log(const QString &where, const QString &table) const
{
    if (!lines_.isEmpty())
        system::ProgramLog::write(where, QStringLiteral("%1: %2 levágott érték").arg(table).arg(lines_.size()));
}

} // namespace zenka
