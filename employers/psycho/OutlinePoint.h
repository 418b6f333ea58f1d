#pragma once
// The numbered outline of a psychosocial template or examination, held in
// memory: points numbered 1, 1.2, 1.2.3, 1.2.3.4 under their parents.
//
// RenumberPoints numbers the outline again after a point was added or
// removed: the children of each parent become 1, 2, 3 ... in their order (a
// new point, without a position yet, comes last among its siblings), and with
// the cascade on, the descendants of a renumbered heading follow it. It keeps
// the outline's rules: numbers dense and unique per parent, every point's
// parent existing one level up, the heading flag "0" exactly on points with
// children (UpdateLeafFlags).
#include <QString>
#include <QVariant>
#include <vector>

namespace zenka {

struct OutlinePoint {
    QVariant key;          // the row's key (kept as it is)
    QString szulo;         // the parent's number; empty for a main point
    QString ertek;         // the point's own number
    int melyseg = 0;       // depth: the parts of ertek
    int sorszam = 0;       // position among its siblings from 1; 0: not numbered yet
    QString sorszamszov;   // sort key of ertek
    QString szuloszov;     // sort key of szulo
    QString engedely;      // "1" end point, "0" heading
    bool masol = false;    // the run has already moved this point's parent number

    // The outline columns that a renumbering writes.
    bool sameOutline(const OutlinePoint &o) const
    {
        return szulo == o.szulo && ertek == o.ertek && melyseg == o.melyseg && sorszam == o.sorszam &&
               sorszamszov == o.sorszamszov && szuloszov == o.szuloszov && engedely == o.engedely;
    }
};

// Numbers the points again and recomputes the heading flags; the list ends
// in outline (sorszamszov) order.
void RenumberPoints(std::vector<OutlinePoint> &points, bool cascade);
// engedely := "1" for points without children, "0" for the others.
void UpdateLeafFlags(std::vector<OutlinePoint> &points);
// The number of parts of an outline number ("2.3.1" has 3).
int OutlineDepth(const QString &ertek);

} // namespace zenka
