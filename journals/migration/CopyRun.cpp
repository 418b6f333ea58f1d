/*
 * Copies the selected rows of an old table into a dataset of the data module, one post per row,
 * and runs the lower steps for each saved row. run() loads the map, selects the old rows by the
 * keys handed in, opens the target, binds the map to it and calls saveRow() for each row; the
 * saved row's keys go down to the lower steps by a recursive call. A refused row is counted and
 * the loop goes on, while CopyStopped or an error that ends the run leaves run() as an exception.
 * Opened targets keep their original SQL in opened_ until they are closed.
 */
#include "journals/migration/CopyRun.h"

#include "core/TDM.h"
#include "journals/imports/ImportCuts.h"
#include "journals/migration/CopyMappedRow.h"
#include "journals/migration/CopyStopped.h"
#include "platform/system/ProgramLog.h"

#include "platform/db/Transaction.h"
#include "platform/db/ValueCuts.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace zenka {

namespace {

const QString kLogWhere = QStringLiteral("Régi adatok átvétele");

// Errors after which no further row can be saved: the run ends.
bool endsRun(const db::DbError &e, const db::Connection &conn)
{
    // SQLSTATE class 08 is a connection failure, and 25P02 means the transaction has already
    // failed, so PostgreSQL would refuse each further statement until a rollback.
    return !conn.isOpen() || e.sqlState.startsWith(QLatin1String("08")) || e.sqlState == QLatin1String("25P02");
}

} // namespace

// With 10 rows copied and 2 discarded the line ends in "- Rendben (10 sor, 2 sor kihagyva)"; a
// single refused row switches to the form without "Rendben".
QString stepLogLine(const QString &text, const StepCounts &counts)
{
    const QString left = counts.discarded == 0 ? QString() : QStringLiteral(", %1 sor kihagyva").arg(counts.discarded);
    if (counts.refused == 0)
        return QStringLiteral("%1 - Rendben (%2 sor%3)").arg(text).arg(counts.copied).arg(left);
    return QStringLiteral("%1 - %2 sor átmásolva, %3 sor elutasítva%4")
        .arg(text)
        .arg(counts.copied)
        .arg(counts.refused)
        .arg(left);
}

std::vector<int> selectedRows(OldTable &old, const CopyStep &step, const CopyKeys &keys)
{
    QStringList fields;
    QVariantList values;
    for (const KeyBinding &b : step.select) {
        fields << b.column;
        values << keys.value(b.key);
    }
    // A copy: the lower steps may add indexes to the same table meanwhile.
    std::vector<int> rows = old.select(fields, values);
    // The cut comes before the sort, so the row kept is the first in file order, also when orderBy
    // is set.
    if (step.firstRowOnly && rows.size() > 1)
        rows.resize(1);
    if (!step.orderBy.isEmpty()) {
        const int f = old.fieldIndex(step.orderBy);
        if (f < 0)
            throw CopyStopped(QStringLiteral("A(z) %1 táblában nincs %2 mező!").arg(old.path(), step.orderBy));
        // Nulls first, then by value; rows of one value keep their file order.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            const QVariant va = old.value(a, f), vb = old.value(b, f);
            if (va.isNull() || vb.isNull())
                return va.isNull() && !vb.isNull();
            // Values that cannot be compared count as equal and keep their file order; 3, null, 1
            // come out as null, 1, 3.
            return QVariant::compare(va, vb) == QPartialOrdering::Less;
        });
    }
    return rows;
}

CopyRun::CopyRun(OldDatabase &old, db::Connection &connection) : old_(old), conn_(connection) {}

CopyRun::~CopyRun() { closeTargets(); }

// A map that cannot be read throws before anything is inserted. The shared pointer keeps a
// returned reference valid while lower steps load further maps and the hash grows.
const FieldMap &CopyRun::map(const QString &name)
{
    auto it = maps_.find(name);
    if (it == maps_.end())
        it = maps_.insert(name, std::make_shared<FieldMap>(FieldMap::load(name)));
    return **it;
}

db::Query &CopyRun::target(const QString &name, bool withRows)
{
    auto *q = hasDM() ? qobject_cast<db::Query *>(DM().registry.find(name)) : nullptr;
    if (!q)
        throw CopyStopped(QStringLiteral("Nincs %1 adathalmaz!").arg(name));
    if (!q->active()) {
        // The SQL is stored before LIMIT 0 is added and before open(), so closing restores the
        // original text even when the open fails. A dataset that was open already is not listed
        // here and so is left open by this run.
        opened_.push_back({q, q->sql});
        // The rows already in the table are not needed: new rows are appended.
        if (!withRows)
            q->sql << QStringLiteral("  LIMIT 0");
        q->open();
    }
    return *q;
}

// With -1 no record count is low enough and the pins do not count, so each target this run opened
// is closed.
void CopyRun::closeTargets() { trimTargets(-1); }

void CopyRun::trimTargets(int rows)
{
    for (auto it = opened_.begin(); it != opened_.end();) {
        db::Query *q = it->query;
        // With a limit of 100 a target holding 100 rows stays and one holding 101 is closed,
        // unless a running step has it pinned. A query no longer active is dropped from the list
        // too, with its SQL restored.
        if (q->active() && (q->recordCount() <= rows || (rows >= 0 && pinned_.contains(q)))) {
            ++it;
            continue;
        }
        if (q->isEditing())
            q->cancel();
        q->close();
        q->sql = it->sql;
        it = opened_.erase(it);
    }
}

void CopyRun::showCaption(const QString &text)
{
    if (caption)
        caption(text);
}

void CopyRun::setRange(int rows)
{
    done_ = 0;
    total_ = rows;
    if (rowSteps)
        rowSteps(0, rows);
}

void CopyRun::advance()
{
    ++done_;
    if (rowSteps)
        rowSteps(done_, total_);
}

void CopyRun::note(const QString &what) { system::ProgramLog::write(kLogWhere, what); }

// A lower step binds its map again for each upper row, so without this check the same skipped pair
// would be logged once per upper row.
void CopyRun::noteOnce(const QString &what)
{
    if (!noted_.contains(what)) {
        noted_.insert(what);
        note(what);
    }
}

StepCounts CopyRun::run(const CopyStep &step, const CopyKeys &keys)
{
    StepCounts counts;
    const FieldMap &fieldMap = map(step.map);
    showCaption(step.caption);
    OldTable &old = old_.table(step.oldTable);
    const std::vector<int> rows = selectedRows(old, step, keys);
    counts.rows = int(rows.size());
    setRange(counts.rows);
    if (rows.empty() && step.emptyEndsStep) {
        counts.endedEmpty = true;
        return counts;
    }
    db::Query &dest = target(step.target, step.ownerRow);
    // A lower step's trim leaves the rows of this step's target alone.
    const bool pin = !pinned_.contains(&dest);
    // Only the call that set the pin removes it: a lower step on the same target must leave the
    // upper step's pin in place.
    if (pin)
        pinned_.insert(&dest);
    const auto unpin = qScopeGuard([&] {
        if (pin)
            pinned_.remove(&dest);
    });
    const MapBinding binding(fieldMap, old, dest, step.ownerRow ? PairFailure::Stop : PairFailure::Skip, step.ownKeys);
    for (const QString &s : binding.skipped())
        noteOnce(QStringLiteral("%1: a pár kimarad (%2)").arg(step.caption, s));
    std::vector<std::pair<db::Field *, QVariant>> stamps;
    // The keys do not change within a step, so columns and values are looked up once for all its
    // rows.
    for (const KeyBinding &b : step.stamps)
        stamps.emplace_back(&dest.fieldByName(b.column), keys.value(b.key));
    const bool below = !step.lower.empty() || step.afterSave;
    const int oldKey = below ? old.fieldIndex(step.oldKey) : -1;
    // Checked before the first row, so no row is saved whose lower rows could not be found.
    if (below && oldKey < 0)
        throw CopyStopped(QStringLiteral("A(z) %1 táblában nincs %2 mező!").arg(old.path(), step.oldKey));

    for (int r : rows) {
        advance();
        std::optional<db::Transaction> unit;
        // An exception leaves the unit uncommitted, so the row goes back together with its lower
        // rows.
        if (step.rowUnit)
            unit.emplace(conn_);
        // A refused or discarded row has no saved key to hand down, so its lower steps do not run;
        // the unit is still committed to close it.
        if (!saveRow(step, old, r, binding, stamps, dest, counts) || !below) {
            if (unit)
                unit->commit();
            continue;
        }
        // Each row starts from the step's own keys, so nothing of the previous row remains. With
        // publishAs "survey", old key 12 and new key 40, the lower steps get survey.old = 12 and
        // survey.new = 40 besides the upper keys.
        CopyKeys lowerKeys = keys;
        lowerKeys.insert(step.publishAs + QStringLiteral(".old"), old.value(r, oldKey));
        lowerKeys.insert(step.publishAs + QStringLiteral(".new"), dest.fieldByName(step.newKey).value());
        for (const KeyBinding &b : step.publish)
            lowerKeys.insert(b.key, dest.fieldByName(b.column).value());
        // The lower counts are not added here: a refused lower row neither ends this loop nor
        // undoes the upper row.
        for (const CopyStep &lower : step.lower)
            run(lower, lowerKeys);
        if (step.afterSave)
            step.afterSave(*this, dest, lowerKeys);
        if (unit)
            unit->commit();
    }
    if (log)
        log(stepLogLine(step.logText, counts));
    return counts;
}

void CopyRun::tellCuts(const CopyStep &step, const OldTable &old, int row, const db::ValueCutWatch &watch)
{
    // Told where the refused rows are: in the run's log (the program's log
    // has each cut from the dataset already).
    if (watch.empty() || !log)
        return;
    ImportCuts cuts;
    cuts.add(row + 1, watch);
    for (const QString &line : cuts.lines())
        log(QStringLiteral("%1: a(z) %2 %3").arg(step.caption, QFileInfo(old.path()).fileName(), line));
}

// Fills one row in a fixed order: map, stamps, perRow, keepRow, post. A later writer wins over an
// earlier one, and keepRow judges the row as it would be saved. Only a saved row returns true;
// discarded and refused rows are told apart by the counts.
bool CopyRun::saveRow(const CopyStep &step, const OldTable &old, int row, const MapBinding &binding,
                      const std::vector<std::pair<db::Field *, QVariant>> &stamps, db::Query &target,
                      StepCounts &counts)
{
    QString refusal, shown;
    db::ValueCutWatch cut;
    try {
        // The post is a savepoint step of the unit's transaction: a refused
        // write goes back alone and the unit goes on.
        if (step.ownerRow && !target.isEmpty()) {
            target.first();
            target.edit();
        } else {
            target.append();
        }
        for (const QString &s : binding.copy(old, row, target))
            note(QStringLiteral("%1, %2. sor: a pár kimarad (%3)").arg(step.caption).arg(row + 1).arg(s));
        for (const auto &[field, value] : stamps)
            field->setValue(value);
        if (step.perRow)
            step.perRow(target);
        if (step.keepRow && !step.keepRow(target)) {
            target.cancel();
            ++counts.discarded;
            return false;
        }
        target.post();
        // Recorded after the post, so a table whose rows were all refused is not listed.
        written_.insert(target.resolvedTable());
        ++counts.copied;
        ++copied_;
        tellCuts(step, old, row, cut);
        return true;
    } catch (const CopyStopped &) {
        // A stop is not a refused row: it goes up uncounted, and closeTargets() later cancels an
        // edit left open.
        throw;
    } catch (const db::DbError &e) {
        if (endsRun(e, conn_))
            throw;
        refusal = e.message();
        // For the user the server's primary message, without the row it dumps.
        shown = e.primary.isEmpty() ? refusal : e.primary;
    } catch (const db::Abort &) {
        refusal = shown = QStringLiteral("a mentést egy szabály megszakította");
    }
    // The refused row leaves the dataset.
    if (target.isEditing())
        target.cancel();
    ++counts.refused;
    ++refused_;
    // The Hungarian lead naming the row, then the reason on its own line.
    const QString lead = QStringLiteral("%1: a(z) %2 %3. sora nem került át!")
                             .arg(step.caption, QFileInfo(old.path()).fileName())
                             .arg(row + 1);
    lastRefusal_ = lead + QLatin1Char('\n') + shown;
    if (log)
        log(lastRefusal_);
    note(lead + QLatin1Char('\n') + refusal);
    return false;
}

} // namespace zenka
