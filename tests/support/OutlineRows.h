#pragma once
// The VALUES rows of a numbered outline for a point table of the
// psychosocial templates or examinations: (owner, szulo, ertek, melyseg,
// sorszam, sorszamszov, szuloszov, szoveg, engedely) for each number, the
// text being `textPrefix` followed by the number.
#include "core/TextRoutines.h"

#include <QStringList>

namespace zenka::test {

inline QString OutlinePointRows(const QString &ownerKey, const QStringList &numbers,
                                const QString &textPrefix = QStringLiteral("Pont "))
{
    QStringList rows;
    for (const QString &n : numbers) {
        const qsizetype dot = n.lastIndexOf(u'.');
        const QString parent = dot < 0 ? QString() : n.left(dot);
        bool heading = false;
        for (const QString &o : numbers)
            heading = heading || o.startsWith(n + u'.');
        const auto quoted = [](const QString &v) { return u'\'' + v + u'\''; };
        rows << u'(' + QStringList{ownerKey, quoted(parent), quoted(n), QString::number(n.count(u'.') + 1),
                                   QString::number(n.mid(dot + 1).toInt()), quoted(MakeSortKey(n)),
                                   quoted(MakeSortKey(parent)), quoted(textPrefix + n),
                                   quoted(heading ? QStringLiteral("0") : QStringLiteral("1"))}
                             .join(QStringLiteral(", ")) +
                    u')';
    }
    return rows.join(", ");
}

} // namespace zenka::test
