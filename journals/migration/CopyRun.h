#pragma once
// Runs the copy steps of one migration or import from the older edition:
// the maps are read once per run, the old tables once per connection, and
// every row is saved in its own savepoint step of the transaction that the
// caller or the unit holds, so a refused row goes back alone (with its lower
// rows, which then do not run) and the copy goes on. The caller gives where
// the step captions and the log lines go, and the progress bar.
#include "journals/migration/CopyStep.h"
#include "journals/migration/FieldMap.h"
#include "journals/migration/OldDatabase.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QProgressBar;

namespace zenka::db {
class ValueCutWatch;
}

namespace zenka {

class CopyRun {
public:
    CopyRun(OldDatabase &old, db::Connection &connection);
    ~CopyRun();
    CopyRun(const CopyRun &) = delete;
    CopyRun &operator=(const CopyRun &) = delete;

    // Where the step captions go (shown and repainted by the caller).
    std::function<void(const QString &)> caption;
    // The run's log: a line per finished step, and one naming each refused
    // row with the reason under it; empty: no log is written.
    std::function<void(const QString &)> log;
    // Each step's rows: (0, rows) at its start, then once per row (done, rows);
    // may be empty.
    std::function<void(int done, int total)> rowSteps;

    OldDatabase &old() const { return old_; }
    db::Connection &connection() const { return conn_; }

    // The map of that file, read at its first use in the run.
    const FieldMap &map(const QString &name);
    // The data module's dataset of a step, opened when it is not open yet
    // (without reading the table's rows, unless `withRows`).
    db::Query &target(const QString &name, bool withRows = false);
    // Closes the targets this run opened (also when the run object goes).
    void closeTargets();
    // Closes those that hold more than `rows` rows: a long run keeps its
    // targets open from unit to unit, but not the rows of every unit. The
    // target of a step still running is kept.
    void trimTargets(int rows);

    // Runs the step and its lower steps with these keys. Throws CopyStopped
    // (and server errors that end the run, such as a lost connection).
    StepCounts run(const CopyStep &step, const CopyKeys &keys);

    // Rows saved and refused by every step so far.
    int copied() const { return copied_; }
    int refused() const { return refused_; }
    // The tables rows were saved into so far.
    QStringList writtenTables() const { return written_.values(); }
    // The last refused row: a line naming it, then the server's primary
    // message (empty while none was refused).
    const QString &lastRefusal() const { return lastRefusal_; }

private:
    void showCaption(const QString &text);
    void setRange(int rows);
    void advance();
    int done_ = 0;
    int total_ = 0;
    void note(const QString &what);
    void noteOnce(const QString &what);
    // The saved row's cells cut to their column's width, a line each.
    void tellCuts(const CopyStep &step, const OldTable &old, int row, const db::ValueCutWatch &watch);
    bool saveRow(const CopyStep &step, const OldTable &old, int row, const class MapBinding &binding,
                 const std::vector<std::pair<db::Field *, QVariant>> &stamps, db::Query &target, StepCounts &counts);

    OldDatabase &old_;
    db::Connection &conn_;
    QHash<QString, std::shared_ptr<FieldMap>> maps_;
    struct Opened {
        db::Query *query;
        QStringList sql;
    };
    std::vector<Opened> opened_;
    QSet<QString> noted_;
    QSet<db::Query *> pinned_;   // targets of the steps running now
    int copied_ = 0;
    int refused_ = 0;
    QString lastRefusal_;
    QSet<QString> written_;
};

// The old rows a step copies with these keys, in file order.
std::vector<int> selectedRows(OldTable &old, const CopyStep &step, const CopyKeys &keys);

// The log line of a finished step: the step's text with " - Rendben" and the
// row count when nothing was refused, else the rows copied and refused.
QString stepLogLine(const QString &text, const StepCounts &counts);

} // namespace zenka
