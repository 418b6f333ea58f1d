#pragma once
// The point table of a psychosocial template or examination on the server:
// reading an owner's outline, renumbering it and writing back only the rows
// whose outline columns changed, in one statement. Callers run these inside
// their transaction, so an outline is never left half renumbered.
#include "employers/psycho/OutlinePoint.h"
#include "platform/db/Connection.h"

namespace zenka {

struct OutlineTable {
    QString table;   // kockazat_pszmintapont
    QString key;     // its serial key
    QString owner;   // the column of the owning template or examination

    static const OutlineTable &templatePoints();
    static const OutlineTable &examinationPoints();

    // The owner's points in sorszamszov order.
    std::vector<OutlinePoint> load(db::Connection &c, const QVariant &ownerKey) const;
    // Writes the points of `after` whose outline differs from `before`
    // (matched by key), with the modification stamps; returns how many.
    int writeChanged(db::Connection &c, const std::vector<OutlinePoint> &before,
                     const std::vector<OutlinePoint> &after) const;
    // Reads, renumbers (RenumberPoints) and writes the changed rows.
    int renumber(db::Connection &c, const QVariant &ownerKey, bool cascade) const;
    // The children of a point (rows whose szulo is its number).
    int childCount(db::Connection &c, const QVariant &ownerKey, const QString &ertek) const;
};

} // namespace zenka
