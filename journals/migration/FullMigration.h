#pragma once
// The full migration of an older edition's database into an empty one: the
// owner, partners with their sites, employees with every record, workplace
// surveys with their risk assessments, contracts, the diary and, on request,
// the psychosocial templates and the street, chemical and surgery tables.
// Its fifteen steps are a table (fullMigrationSteps) run on CopyRun, the
// engine of the copy steps; each step says when it runs, what it does before
// and after its rows, and its copy. Every sequence is set past its table's
// largest key, never below a key a row holds; a table that is emptied is
// emptied and refilled in one transaction.
#include "journals/migration/CopyRun.h"
#include "journals/migration/ImportOptions.h"

#include <QSet>
#include <QStringList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QProgressBar;

namespace zenka {

// What a step does before or after its rows.
struct MigrationAction {
    enum Kind {
        Truncate,     // empties `table` (with the tables that refer to it when `cascade`)
        Restart,      // the key sequence of `table`.`column` past the largest key (1 when empty)
        Log,          // the log line `text`
        LocateUser,   // finds the logged-in user's row again
    };
    Kind kind;
    QString table;
    QString column;
    QString text;
    bool cascade = false;
};

struct MigrationStep {
    int number = 0;
    bool ImportDBType::*when = nullptr;   // the option the step runs on; null: always
    int unit = 0;                         // consecutive steps of one unit number (> 0) share a transaction
    QString caption;                      // shown before the actions (the copy shows its own)
    std::vector<MigrationAction> before;
    // The old selection, map, target, per-row rules and "skip if empty"
    // (emptyEndsStep: no rows, no log line, no after actions). Its log line,
    // with the counts, is written when its rows are done.
    std::optional<CopyStep> copy;
    std::vector<MigrationAction> after;
};

class FullMigration {
public:
    FullMigration(OldDatabase &old, db::Connection &connection, const ImportDBType &options);

    std::function<void(const QString &)> caption;
    std::function<void(const QString &)> log;
    std::function<void(int done, int total)> rowSteps;   // the rows of each step (CopyRun::rowSteps)

    const std::vector<MigrationStep> &steps() const { return steps_; }

    // The maps of the steps to run whose target table has a required column
    // (not null, no default) that neither a pair of the map nor the step
    // fills: every such row would be refused. One line per map: "map
    // (table): columns". Maps that cannot be read are left to the run.
    QStringList unpairedRequiredColumns();
    // Runs every step whose option is set. Returns true at the end; false when
    // a step stopped the run (a missing map or old table, a pair of the owner
    // map that cannot be copied, a lost connection): the unit in progress is
    // rolled back, what was committed before stays, and stopMessage() says
    // where and why. Either way the sequences of every table written end past
    // their largest keys.
    bool run();
    const QString &stopMessage() const { return stopMessage_; }
    // Employees left out: their partner or site was not copied, or their key is 0.
    int skipped() const { return skipped_; }

private:
    std::vector<MigrationStep> buildSteps();
    void runStep(CopyRun &copy, const MigrationStep &step);
    void runAction(const MigrationAction &action);
    void locateUser();
    const QSet<int> &keysOf(std::optional<QSet<int>> &cache, const QString &table, const QString &column);

    OldDatabase &old_;
    db::Connection &conn_;
    ImportDBType options_;
    std::vector<MigrationStep> steps_;
    QSet<QString> written_;
    QString groupName_;
    QVariant userKod_;
    std::optional<QSet<int>> partners_, sites_;   // read once per step that checks them
    int skipped_ = 0;
    QString stopMessage_;
};

} // namespace zenka
