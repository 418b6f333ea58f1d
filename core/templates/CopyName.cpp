/*
 * Builds the name for a copied record by adding a mark to the source name, cut to the column's
 * width. CopyNameForRow reads the stored name, CopyNameFor looks up the width, and CopyNameOf does
 * the cutting; TellShortenedCopyName then tells the user if anything was lost.
 */
#include "core/templates/CopyName.h"

#include "platform/db/ColumnWidth.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultRows.h"
#include "platform/ui/Dialogs.h"

namespace zenka {

CopyName CopyNameOf(const QString &source, int width)
{
    CopyName c{source + kCopyMark, false, width};
    // A width of 0 or less means no limit.
    if (width <= 0 || c.name.size() <= width)
        return c;
    c.shortened = true;
    // With no room for any of the source, the mark itself is cut, so the name still fits.
    if (width <= kCopyMark.size()) {
        c.name = kCopyMark.left(width);
        return c;
    }
    // No blank left dangling before the mark.
    QString part = source.left(width - int(kCopyMark.size()));
    while (!part.isEmpty() && part.back().isSpace())
        part.chop(1);
    c.name = part + kCopyMark;
    return c;
}

CopyName CopyNameFor(db::Connection &connection, const QString &table, const QString &column, const QString &source)
{
    return CopyNameOf(source, db::ColumnWidthOnServer(connection, table, column));
}

CopyName CopyNameForRow(db::Connection &connection, const QString &table, const QString &column,
                        const QString &keyColumn, const QVariant &key)
{
    // Only the key is bound; table and column names enter the SQL text as they are and must be
    // valid identifiers.
    const db::ResultRows stored(connection.exec(
        QStringLiteral("select coalesce(%1, '') from %2 where %3 = $1").arg(column, table, keyColumn), {key}));
    return CopyNameFor(connection, table, column, stored.text(0, 0));
}

void TellShortenedCopyName(const CopyName &name)
{
    if (!name.shortened)
        return;
    ui::showMessage(QStringLiteral("A másolat neve legfeljebb %1 karakter lehet, ezért az eredeti név vége lemaradt "
                                   "belőle:\n„%2”")
                        .arg(name.width)
                        .arg(name.name));
}

} // namespace zenka
