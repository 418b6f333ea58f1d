#pragma once
// One copy step of the migration from the older edition, as data: the old
// table and the keys its rows are chosen by, the field map, the target
// dataset of the data module and the keys stamped into its link columns, and
// the lower steps run for each row it copies. CopyRun runs it.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace zenka {

namespace db {
class Dataset;
}
class CopyRun;

// The keys a step works with, by name ("partner", "site", "employee.old",
// "baseline.new", ...).
using CopyKeys = QHash<QString, QVariant>;

// A field of the old table or a column of the target, and the key it is
// matched with or given.
struct KeyBinding {
    QString column;
    QString key;
};

struct CopyStep {
    QString caption;                  // shown while the step runs
    QString oldTable;                 // read from "<oldTable>.DB"
    std::vector<KeyBinding> select;   // the old rows whose fields equal these keys (none: every row)
    QString orderBy;                  // an old field the selection is ordered by (empty: file order)
    QString map;                      // the field map's file in Import/
    QString target;                   // the data module's dataset
    std::vector<KeyBinding> stamps;   // target columns set after the map, whatever it wrote
    // Target columns that keep the value their row starts with (the row's own
    // key from its sequence): the map's pairs naming them are left out.
    QStringList ownKeys;
    bool firstRowOnly = false;        // only the first selected old row is copied
    // A step with lower steps gives each of them its row's keys: the old
    // row's `oldKey` field as "<publishAs>.old", the saved row's `newKey`
    // column as "<publishAs>.new".
    QString oldKey;
    QString newKey;
    QString publishAs;
    // Further columns of the saved row given to the lower steps as keys.
    std::vector<KeyBinding> publish;
    // Each row is saved with its lower rows (and what afterSave writes) as one
    // unit: a transaction, or a savepoint of the caller's.
    bool rowUnit = false;
    bool emptyEndsStep = false;       // no old rows: the step ends at once, without a log line
    bool ownerRow = false;            // edits the target's first row (inserts one when there is none);
                                      // a pair that cannot be copied stops the run
    QString logText;                  // the log line before " - Rendben"
    // Set after the stamps (a column that the step fills itself).
    std::function<void(db::Dataset &)> perRow;
    QStringList perRowColumns;        // the columns perRow always fills

    // The row's parent condition: false discards the row unsaved.
    std::function<bool(db::Dataset &)> keepRow;
    // Run after the row's lower steps, inside its unit, with the row's keys.
    std::function<void(CopyRun &, db::Dataset &, const CopyKeys &)> afterSave;
    std::vector<CopyStep> lower;
};

// What one run of a step did.
struct StepCounts {
    int rows = 0;        // old rows selected
    int copied = 0;      // saved
    int refused = 0;     // refused by the server (rolled back)
    int discarded = 0;   // left out by the parent condition
    bool endedEmpty = false;
};

} // namespace zenka
