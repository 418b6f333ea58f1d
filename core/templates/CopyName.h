#pragma once
// The name of a copy (a workplace survey, a psychosocial template or
// examination): the source's name followed by " - Duplikálva". The mark is
// kept whole, so a copy never reads as its source; where both do not fit the
// column, the source's part is shortened to leave room and the user is told.
#include <QString>
#include <QVariant>

namespace zenka {

namespace db {
class Connection;
}

inline const QString kCopyMark = QStringLiteral(" - Duplikálva");

struct CopyName {
    QString name;
    bool shortened = false;   // the source's part lost its end
    int width = 0;            // the column's width (0: unbounded)
};

// The copy's name for a column `width` characters wide (0: unbounded).
CopyName CopyNameOf(const QString &source, int width);

// The same for `table`.`column` at the width the server has now.
CopyName CopyNameFor(db::Connection &connection, const QString &table, const QString &column, const QString &source);

// The same for the stored row of `table` whose `keyColumn` is `key`, its
// name read from `column` (the names are the program's own, never typed).
CopyName CopyNameForRow(db::Connection &connection, const QString &table, const QString &column,
                        const QString &keyColumn, const QVariant &key);

// Tells the user that the copy's name was shortened (nothing when it was not).
void TellShortenedCopyName(const CopyName &name);

} // namespace zenka
