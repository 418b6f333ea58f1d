#include "employers/psycho/OutlinePoint.h"

#include "core/TextRoutines.h"

#include <QSet>
#include <algorithm>

namespace zenka {

int OutlineDepth(const QString &ertek) { return ertek.isEmpty() ? 0 : int(ertek.count(u'.')) + 1; }

void RenumberPoints(std::vector<OutlinePoint> &points, bool cascade)
{
    // Pass 1: fresh work marks and parent sort keys.
    for (OutlinePoint &p : points) {
        p.masol = false;
        p.szuloszov = MakeSortKey(p.szulo);
    }
    // Pass 2: by parent, then position; a point without a position comes last
    // among its siblings. The order is fixed before the walk: a parent number
    // rewritten by the cascade does not move its point in the walk.
    std::stable_sort(points.begin(), points.end(), [](const OutlinePoint &a, const OutlinePoint &b) {
        if (a.szuloszov != b.szuloszov)
            return a.szuloszov < b.szuloszov;
        const int sa = a.sorszam > 0 ? a.sorszam : INT_MAX;
        const int sb = b.sorszam > 0 ? b.sorszam : INT_MAX;
        return sa < sb;
    });
    int counter = 0;
    QString previousParent;
    for (size_t i = 0; i < points.size(); ++i) {
        OutlinePoint &p = points[i];
        if (i == 0 || p.szulo != previousParent)
            counter = 1;
        previousParent = p.szulo;
        const QString oldErtek = p.ertek;
        p.sorszam = counter;
        p.ertek = (p.szulo.isEmpty() ? QString() : p.szulo + u'.') + QString::number(counter);
        p.melyseg = OutlineDepth(p.ertek);
        p.sorszamszov = MakeSortKey(p.ertek);
        ++counter;
        if (!cascade || p.ertek == oldErtek || p.engedely != QLatin1String("0"))
            continue;
        // The descendants follow the heading, each once in the run.
        const QString oldPrefix = oldErtek + u'.';
        for (size_t j = i; j < points.size(); ++j) {
            OutlinePoint &d = points[j];
            if (d.masol || (d.szulo != oldErtek && !d.szulo.startsWith(oldPrefix)))
                continue;
            d.szulo = p.ertek + d.szulo.mid(oldErtek.size());
            d.masol = true;
        }
    }
    // Pass 3: outline order and the heading flags. The parent sort keys
    // follow the parents' new numbers.
    for (OutlinePoint &p : points)
        p.szuloszov = MakeSortKey(p.szulo);
    std::stable_sort(points.begin(), points.end(),
                     [](const OutlinePoint &a, const OutlinePoint &b) { return a.sorszamszov < b.sorszamszov; });
    UpdateLeafFlags(points);
}

void UpdateLeafFlags(std::vector<OutlinePoint> &points)
{
    QSet<QString> parents;
    for (const OutlinePoint &p : points)
        if (!p.szulo.isEmpty())
            parents.insert(p.szulo);
    for (OutlinePoint &p : points)
        p.engedely = parents.contains(p.ertek) ? QStringLiteral("0") : QStringLiteral("1");
}

} // namespace zenka
