/*
 * Copies a single partner with its sites, a single site, or a single employee with his records
 * from the old database. The partner and employee copies first look for reasons to refuse; then
 * each method describes its work as a CopyStep and hands it to runCopy() with the starting keys.
 * Keys travel by name, so a step's selections and stamps must use the names that the caller or an
 * upper step has set. runCopy() does the copying in one transaction, restarts the sequences after
 * the commit and turns the result into a message or a status line.
 */
#include "journals/migration/SelectiveImport.h"

#include "core/TDM.h"

#include "journals/migration/CopyEmployeeRecords.h"
#include "journals/migration/CopyStopped.h"
#include "journals/ImportSequences.h"
#include "platform/db/Sequences.h"
#include "platform/db/Transaction.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

namespace {

const QString kEmptyTable = QStringLiteral("A tábla üres! A másolás nem hajtható végre!");
const QString kPartnerExists = QStringLiteral("A Partner-Telephely már létezik! A másolás nem hajtható végre!");
const QString kEmployeeExists = QStringLiteral("A Dolgozó már létezik! A másolás nem hajtható végre!");
const QString kLogWhere = QStringLiteral("Régi adatok átvétele");

// The keys the steps work with.
const QString kChosen = QStringLiteral("chosen");          // the old row's own key
// copySite() sets these two names itself. In copyPartner() they come from the partner step, which
// publishes its old and new key under "partner", so the spelling must stay in line with kPartner.
const QString kOldPartner = QStringLiteral("partner.old");
const QString kNewPartner = QStringLiteral("partner.new");
const QString kOldSite = QStringLiteral("site.old");
// Used in two ways: the name copyPartner() publishes under, and in copyEmployee() the key that
// holds the target partner.
const QString kPartner = QStringLiteral("partner");
const QString kSite = QStringLiteral("site");

// For refusals found before runCopy(): just the message is set, and the counts stay 0 as no row
// was tried.
SelectiveOutcome refusedBefore(const QString &message) { return {message, {}, 0, 0}; }

// The old site rows through partner_telep.imp, each taking its key from the sequence.
CopyStep siteStep()
{
    // Has no selection of its own; the caller must add one, by partner for all its sites or by
    // partner and site for a single one.
    CopyStep step;
    step.caption = QStringLiteral("Telephelyek másolása");
    step.oldTable = QStringLiteral("ptelep");
    step.map = QStringLiteral("partner_telep.imp");
    step.target = QStringLiteral("ZQueryTelephely");
    step.stamps = {{QStringLiteral("telephely_pkod"), kNewPartner}};
    step.ownKeys = {QStringLiteral("telephely_kod")};
    step.logText = step.caption;
    return step;
}

} // namespace

// Zero counts are left out, except for the copied rows. With 5, 1 and 0 the line reads "A másolás
// befejeződött: 5 sor átmásolva, 1 sor elutasítva." and the refusal, if there is one, follows on a
// second line.
QString selectiveStatusLine(int copied, int refused, int discarded, const QString &refusal)
{
    QStringList parts{QStringLiteral("%1 sor átmásolva").arg(copied)};
    if (refused > 0)
        parts << QStringLiteral("%1 sor elutasítva").arg(refused);
    if (discarded > 0)
        parts << QStringLiteral("%1 sor kihagyva (a cél partner nem létezik)").arg(discarded);
    QString line = QStringLiteral("A másolás befejeződött: ") + parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (refused > 0 && !refusal.isEmpty())
        line += QLatin1Char('\n') + refusal;
    return line;
}

SelectiveImport::SelectiveImport(OldDatabase &old, db::Connection &connection) : old_(old), conn_(connection) {}

// Compares here and not in SQL, so upper and lower case are matched by Qt's rules, whatever the
// server's collation.
bool SelectiveImport::partnerNameTaken(const QString &name) const
{
    const db::ResultPtr r = conn_.exec(QStringLiteral("SELECT nev FROM partner WHERE nev IS NOT NULL"));
    for (int i = 0, n = PQntuples(r.get()); i < n; ++i)
        if (QString::fromUtf8(PQgetvalue(r.get(), i, 0)).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool SelectiveImport::tajTaken(const QString &taj, const QVariant &partner) const
{
    return TDM::TajTakenAtPartner(conn_, taj, partner);
}

bool SelectiveImport::partnerExists(const QVariant &key) const
{
    // A null key belongs to no partner, so the query is spared.
    if (key.isNull())
        return false;
    const db::ResultPtr r = conn_.exec(QStringLiteral("SELECT 1 FROM partner WHERE partner_kod=$1"), {key});
    return PQntuples(r.get()) > 0;
}

// A filled message in the result means that the copy stopped; a finished copy has an empty one and
// reports through its status. Exceptions other than CopyStopped and DbError pass through to the
// caller.
SelectiveOutcome SelectiveImport::runCopy(const CopyStep &step, const CopyKeys &keys)
{
    SelectiveOutcome out;
    CopyRun run(old_, conn_);
    run.caption = caption;
    run.rowSteps = rowSteps;
    StepCounts counts;
    try {
        // Covers the step with its lower steps and its afterSave work. An exception leaves this
        // block before the commit, which is what lets the status below say that nothing was
        // copied.
        db::Transaction unit(conn_);
        counts = run.run(step, keys);
        unit.commit();
    } catch (const CopyStopped &e) {
        out.message = e.message();
    } catch (const db::DbError &e) {
        ui::logKeptError(kLogWhere, e);
        out.message = QStringLiteral("A másolás nem sikerült!\n") + ui::serverMessage(e);
    }
    // Reached after success and after a caught failure alike.
    run.closeTargets();
    if (!out.message.isEmpty()) {
        system::ProgramLog::write(kLogWhere, out.message);
        out.status = QStringLiteral("A másolás megállt, semmi sem került át: ") + out.message;
        return out;
    }
    // Keys the maps carried leave no sequence below a key its table holds.
    try {
        for (const QString &table : run.writtenTables())
            RestartSequencesAfterMax(conn_, table);
    } catch (const std::exception &e) {
        // The rows are committed by now, so a failure here is logged and the copy still counts as
        // done; the tables after the failing one are not restarted.
        ui::logKeptError(kLogWhere, e);
    }
    out.copied = run.copied();
    out.refused = run.refused();
    out.status = selectiveStatusLine(out.copied, out.refused, counts.discarded, run.lastRefusal());
    return out;
}

SelectiveOutcome SelectiveImport::copyPartner(const QVariant &oldPartner, const QString &group)
{
    try {
        OldTable &partners = old_.table(QStringLiteral("partner"));
        const std::vector<int> rows = partners.select({QStringLiteral("PARTNER_KOD")}, {oldPartner});
        if (rows.empty())
            return refusedBefore(kEmptyTable);
        // -1 when the old table has no such field; the name check is then left out and the copy
        // goes on.
        const int name = partners.fieldIndex(QStringLiteral("PARTNER_NEV"));
        if (name >= 0 && partnerNameTaken(partners.value(rows.front(), name).toString()))
            return refusedBefore(kPartnerExists);
    } catch (const CopyStopped &e) {
        return refusedBefore(e.message());
    }

    CopyStep partner;
    partner.caption = QStringLiteral("Partnerek másolása");
    partner.oldTable = QStringLiteral("partner");
    partner.select = {{QStringLiteral("PARTNER_KOD"), kChosen}};
    partner.map = QStringLiteral("partner.imp");
    partner.target = QStringLiteral("ZQueryPartner");
    partner.ownKeys = {QStringLiteral("partner_kod")};
    // The group does not come from the old row: it is the caller's, captured by value and written
    // into each partner row.
    partner.perRow = [group](db::Dataset &row) { row.fieldByName(QStringLiteral("group_name")).setValue(group); };
    partner.logText = partner.caption;
    partner.oldKey = QStringLiteral("PARTNER_KOD");
    partner.newKey = QStringLiteral("partner_kod");
    partner.publishAs = kPartner;
    CopyStep sites = siteStep();
    sites.select = {{QStringLiteral("PTELEP_PKOD"), kOldPartner}};
    // Runs beneath the partner row, once its new key is known. If old partner 7 becomes 120, the
    // sites with PTELEP_PKOD 7 are selected and written with telephely_pkod 120.
    partner.lower = {sites};
    return runCopy(partner, {{kChosen, oldPartner}});
}

SelectiveOutcome SelectiveImport::copySite(const QVariant &oldPartner, const QVariant &oldSite,
                                           const QVariant &newPartner)
{
    CopyStep site = siteStep();
    site.select = {{QStringLiteral("PTELEP_PKOD"), kOldPartner}, {QStringLiteral("PTELEP_KOD"), kOldSite}};
    site.orderBy = QStringLiteral("ptelep_pkod");
    // Reads the key stamped into the new row, not the old one. If the target partner is gone, the
    // site is dropped and counted as discarded, so the copy finishes with a status line and no
    // error message.
    site.keepRow = [this](db::Dataset &row) {
        return partnerExists(row.fieldByName(QStringLiteral("telephely_pkod")).value());
    };
    return runCopy(site, {{kOldPartner, oldPartner}, {kOldSite, oldSite}, {kNewPartner, newPartner}});
}

SelectiveOutcome SelectiveImport::copyEmployee(const QVariant &oldEmployee, const QVariant &oldPartner,
                                               const QVariant &oldSite, const QVariant &newPartner,
                                               const QVariant &newSite)
{
    try {
        OldTable &employees = old_.table(QStringLiteral("dolgozo"));
        // All three old keys must match, the same condition the step below selects by.
        const std::vector<int> rows =
            employees.select({QStringLiteral("DOLGOZO_KOD"), QStringLiteral("DOLGOZO_PKOD"), QStringLiteral("DOLGOZO_TKOD")},
                             {oldEmployee, oldPartner, oldSite});
        if (rows.empty())
            return refusedBefore(kEmptyTable);
        const int taj = employees.fieldIndex(QStringLiteral("DOLGOZO_TAJ"));
        // Asked for the partner he is copied to, not the one he had in the old data.
        if (taj >= 0 && tajTaken(employees.value(rows.front(), taj).toString(), newPartner))
            return refusedBefore(kEmployeeExists);
    } catch (const CopyStopped &e) {
        return refusedBefore(e.message());
    }

    CopyStep employee;
    employee.caption = QStringLiteral("Dolgozó másolása");
    employee.oldTable = QStringLiteral("dolgozo");
    employee.select = {{QStringLiteral("DOLGOZO_KOD"), kChosen},
                       {QStringLiteral("DOLGOZO_PKOD"), kOldPartner},
                       {QStringLiteral("DOLGOZO_TKOD"), kOldSite}};
    // Keeps the copy in line with the check above, which looked at the first matching row alone.
    employee.firstRowOnly = true;
    employee.map = QStringLiteral("dolgozo.imp");
    employee.target = QStringLiteral("ZQueryDolgozo");
    employee.stamps = {{QStringLiteral("dolgozo_pkod"), kPartner}, {QStringLiteral("dolgozo_tkod"), kSite}};
    employee.ownKeys = {QStringLiteral("dolgozo_kod")};
    // The same rule as in copySite(): without an existing target partner the employee is dropped.
    employee.keepRow = [this](db::Dataset &row) {
        return partnerExists(row.fieldByName(QStringLiteral("dolgozo_pkod")).value());
    };
    employee.logText = employee.caption;
    employee.oldKey = QStringLiteral("DOLGOZO_KOD");
    employee.newKey = QStringLiteral("dolgozo_kod");
    employee.publishAs = QStringLiteral("employee");
    // His old records are found by his old keys and stamped with the new ones.
    employee.afterSave = [](CopyRun &run, db::Dataset &, const CopyKeys &keys) {
        const int newKey = keys.value(QStringLiteral("employee.new")).toInt();
        // toInt() gives 0 for a missing or null key as well; with no new employee key there is
        // nothing to attach the records to.
        if (newKey == 0)
            return;
        // The order matters, as all six are plain integers and a swap would still compile: new
        // partner, new site, old employee, new employee, old partner, old site.
        CopyEmployeeRecords(run, {keys.value(kPartner).toInt(), keys.value(kSite).toInt(),
                                  keys.value(QStringLiteral("employee.old")).toInt(), newKey,
                                  keys.value(kOldPartner).toInt(), keys.value(kOldSite).toInt()});
    };
    // The old keys serve the selection and the record lookup, the new partner and site serve the
    // stamps; the employee's own new key comes from the sequence during the run.
    return runCopy(employee, {{kChosen, oldEmployee},
                              {kOldPartner, oldPartner},
                              {kOldSite, oldSite},
                              {kPartner, newPartner},
                              {kSite, newSite}});
}

} // namespace zenka
