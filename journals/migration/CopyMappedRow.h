#pragma once
// The copy of one old row into the new row of a target dataset through a
// field map. The map is first bound to the old table and the target: a pair
// without separator, or naming an old field the table lacks or a column the
// target's table does not have (the catalogue's columns, so no outside name
// ever reaches a statement), cannot be copied and is skipped. For each bound
// pair a null old value leaves the column at its default; any other value is
// assigned as the typed value it is (a date stays a date, a logical a
// boolean), and a value the column cannot take skips that pair for that row.
// The owner step of the full migration lets such a failure stop the copy.
#include "journals/migration/FieldMap.h"
#include "journals/migration/OldTable.h"
#include "platform/db/Dataset.h"

#include <QStringList>
#include <vector>

namespace zenka {

enum class PairFailure { Skip, Stop };

class MapBinding {
public:
    // The target must be open (its fields are those of its table). Pairs
    // naming a column of `withheld` are left out without a note.
    MapBinding(const FieldMap &map, const OldTable &old, db::Dataset &target, PairFailure onFailure = PairFailure::Skip,
               const QStringList &withheld = {});

    // The pairs that cannot be copied, each with its reason (for the log).
    const QStringList &skipped() const { return skipped_; }
    // Copies the old row into the target's row being inserted or edited;
    // returns the pairs whose value the column refused in this row.
    QStringList copy(const OldTable &old, int row, db::Dataset &target) const;

private:
    struct Bound {
        QString text;     // the map line, for messages
        int oldField;
        int newField;
    };
    std::vector<Bound> bound_;
    QStringList skipped_;
    PairFailure onFailure_;
};

// The single-row form: binds and copies in one call. With PairFailure::Stop
// any pair that cannot be copied throws CopyStopped; otherwise the skipped
// pairs are returned.
QStringList CopyMappedRow(const OldTable &old, int row, const FieldMap &map, db::Dataset &target,
                          PairFailure onFailure = PairFailure::Skip);

} // namespace zenka
