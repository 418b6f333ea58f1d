/*
 * Describes the whole migration as a list of numbered steps and runs them in order. buildSteps()
 * only prepares data and callbacks; run() picks the steps the options choose, opens and commits
 * the transactions that steps share, and hands each step to runStep(), which does the actions
 * before the copy, the copy through CopyRun and the actions after it. The callbacks read the
 * user's group and key and the cached partner and site keys from this object, so locateUser() must
 * run before the first copy. After a stop as well, the sequences of the tables named by the
 * actions are set again.
 */
#include "journals/migration/FullMigration.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "journals/migration/CopyEmployeeRecords.h"
#include "journals/migration/CopyStopped.h"
#include "journals/ImportSequences.h"
#include "platform/db/Sequences.h"
#include "platform/db/Transaction.h"
#include "platform/system/ProgramLog.h"

namespace zenka {

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

MigrationAction restart(const char *table, const char *column)
{
    return {MigrationAction::Restart, s(table), s(column), {}};
}
// A table whose key column is its name followed by "_kod".
MigrationAction restart(const char *table)
{
    return {MigrationAction::Restart, s(table), s(table) + QStringLiteral("_kod"), {}};
}
MigrationAction truncate(const char *table, bool cascade = false)
{
    return {MigrationAction::Truncate, s(table), {}, {}, cascade};
}
MigrationAction logLine(const char *text) { return {MigrationAction::Log, {}, {}, s(text)}; }

// A copy of every row of an old table through its map into a data module dataset.
CopyStep copyAll(const char *caption, const char *oldTable, const char *map, const char *target, const char *logText)
{
    CopyStep step;
    step.caption = s(caption);
    step.oldTable = s(oldTable);
    step.map = s(map);
    step.target = s(target);
    step.logText = s(logText);
    return step;
}

// A survey's sub-step, chosen by the old survey key, stamped with the new one.
CopyStep surveyItems(const char *caption, const char *oldTable, const char *surveyField, const char *map,
                     const char *target, const char *link)
{
    // Relies on the survey step publishing its keys as "survey": the old key picks the item rows,
    // the new one goes into their link column. A survey without such items ends the step without a
    // log line.
    CopyStep step = copyAll(caption, oldTable, map, target, "");
    step.logText = QLatin1Char(' ') + step.caption;
    step.select = {{s(surveyField), QStringLiteral("survey.old")}};
    step.stamps = {{s(link), QStringLiteral("survey.new")}};
    step.emptyEndsStep = true;
    return step;
}

// The tables of the employees' records (their keys are "<table>_kod"), in the
// order their sequences are set before the employees are copied.
const char *const kEmployeeTables[] = {
    "dolgozo", "dolgozo_alap", "dolgozo_allergia", "dolgozo_orvalk", "dolgozo_feor", "dolgozo_audio", "dolgozo_csalad",
    "dolgozo_ellatas", "dolgozo_exp", "dolgozo_exp_bio", "dolgozo_gyogyszer", "dolgozo_labor", "dolgozo_labor_ver",
    "dolgozo_labor_vizelet", "dolgozo_mutet", "dolgozo_panasz", "dolgozo_spirometria", "egyeb_nyilatkozat",
    "dolgozo_foglalkoz", "dolgozo_gepalk", "dolgozo_hajos", "dolgozo_hajos_ny", "dolgozo_lofalk", "dolgozo_oltas",
    "dolgozo_oltas_ny", "kockazat_felmero", "kockazat_felmeroeve", "kockazat_felmeropszicho", "kockazat_felmerovegyi",
    "kockazat_pszelemzes", "kockazat_pszelemzespont", "biokockazat", "biokockazat_pont",
};

const QString kLogWhere = QStringLiteral("Régi adatok átvétele");

} // namespace

// The steps are built once, and their callbacks capture this object, so they are valid only while
// it lives at the same address.
FullMigration::FullMigration(OldDatabase &old, db::Connection &connection, const ImportDBType &options)
    : old_(old), conn_(connection), options_(options), steps_(buildSteps())
{
}

// Each entry holds, in this order, the step's number, the option that switches it on (null: it
// runs whatever the options say), the number of the transaction it shares (0: none held by run()),
// a caption, the actions before, the copy and the actions after. Neighbouring steps with the same
// positive transaction number succeed or go back together.
std::vector<MigrationStep> FullMigration::buildSteps()
{
    std::vector<MigrationStep> steps;

    // 1: the partner, site and contact keys start afresh (the contacts are not copied).
    steps.push_back({1, nullptr, 0, {}, {restart("partner"), restart("telephely"), restart("partner_kapcsolat")}, {}, {}});

    // 2: the owner row, edited (inserted when there is none); every pair must copy.
    CopyStep owner = copyAll("Tulajdonos adatainak másolása", "tulaj", "tulajdonos.imp", "ZQueryTulajdonos",
                             "Tulajdonos adatainak másolása");
    owner.ownerRow = true;
    steps.push_back({2, nullptr, 0, {}, {}, owner, {}});

    // 3: partners, in the migrating user's group.
    CopyStep partners = copyAll("Partnerek másolása", "partner", "partner.imp", "ZQueryPartner", "Partnerek másolása");
    // The member is read when a row is copied, not when the step is built: at that time the user
    // has not been looked up yet.
    partners.perRow = [this](db::Dataset &row) { row.fieldByName(QStringLiteral("group_name")).setValue(groupName_); };
    partners.perRowColumns = {QStringLiteral("group_name")};
    // The patients' pseudo-partner and its site are one: an old one is left
    // out where this database made its own already (its patients go under it).
    partners.keepRow = [this](db::Dataset &row) {
        // The left side is tested first, so the table is queried only when the pseudo-partner's
        // key turns up. keepRow runs after the map, so partner_kod already holds the value that
        // would be saved.
        return row.fieldByName(QStringLiteral("partner_kod")).asInteger() != PaciensPartnerKod ||
               !keysOf(partners_, QStringLiteral("partner"), QStringLiteral("partner_kod")).contains(PaciensPartnerKod);
    };
    // A key that comes in with a row does not move the table's sequence, so the sequence is set
    // past the highest key once the rows are in.
    steps.push_back({3, nullptr, 0, {}, {}, partners, {restart("partner")}});

    // 4: sites, only under a copied partner.
    CopyStep sites =
        copyAll("Telephelyek másolása", "ptelep", "partner_telep.imp", "ZQueryTelephely", "Telephelyek másolása");
    sites.orderBy = QStringLiteral("ptelep_pkod");
    // The parent is looked up in the partner table itself, so a partner that stood there before
    // the migration counts as well as a copied one. A site with telephely_pkod 17 is kept only
    // when some partner_kod is 17; the rest are counted as discarded, not as refused.
    sites.keepRow = [this](db::Dataset &row) {
        if (row.fieldByName(QStringLiteral("telephely_kod")).asInteger() == PaciensTelephelyKod &&
            keysOf(sites_, QStringLiteral("telephely"), QStringLiteral("telephely_kod")).contains(PaciensTelephelyKod))
            return false;
        return keysOf(partners_, QStringLiteral("partner"), QStringLiteral("partner_kod"))
            .contains(row.fieldByName(QStringLiteral("telephely_pkod")).asInteger());
    };
    steps.push_back({4, nullptr, 0, {}, {}, sites, {restart("telephely")}});

    // 5: employees, each with his records as one unit; only with a copied partner and site.
    CopyStep employees = copyAll("Dolgozók másolása", "dolgozo", "dolgozo.imp", "ZQueryDolgozo", "Dolgozók másolása");
    employees.keepRow = [this](db::Dataset &row) {
        // Both parents must exist: an employee whose partner was copied but whose site was
        // discarded in step 4 is left out too, and counted in skipped_.
        const bool keep = keysOf(partners_, QStringLiteral("partner"), QStringLiteral("partner_kod"))
                              .contains(row.fieldByName(QStringLiteral("dolgozo_pkod")).asInteger()) &&
                          keysOf(sites_, QStringLiteral("telephely"), QStringLiteral("telephely_kod"))
                              .contains(row.fieldByName(QStringLiteral("dolgozo_tkod")).asInteger());
        if (!keep)
            ++skipped_;
        return keep;
    };
    // Step 5 shares no transaction, so each employee is committed with his records before the next
    // one starts, and a later stop leaves the finished employees in place.
    employees.rowUnit = true;
    employees.oldKey = QStringLiteral("dolgozo_kod");
    employees.newKey = QStringLiteral("dolgozo_kod");
    employees.publishAs = QStringLiteral("employee");
    // The saved row's partner and site go on under these names, which afterSave reads back below.
    employees.publish = {{QStringLiteral("dolgozo_pkod"), QStringLiteral("partner")},
                         {QStringLiteral("dolgozo_tkod"), QStringLiteral("site")}};
    employees.afterSave = [this](CopyRun &copy, db::Dataset &, const CopyKeys &keys) {
        const int newKey = keys.value(QStringLiteral("employee.new")).toInt();
        // Without a new key the records would have nothing to hang on: the employee row stays
        // saved, but his records are not copied and he is counted as skipped.
        if (newKey == 0) {
            ++skipped_;
            return;
        }
        const int partner = keys.value(QStringLiteral("partner")).toInt();
        const int site = keys.value(QStringLiteral("site")).toInt();
        CopyEmployeeRecords(copy, {partner, site, keys.value(QStringLiteral("employee.old")).toInt(), newKey, partner,
                                   site});
    };
    MigrationStep employeeStep{5, nullptr, 0, {}, {}, employees, {restart("dolgozo")}};
    // The record tables' sequences are set once here, before the first employee, because the
    // records are written from afterSave while the step is running.
    for (const char *table : kEmployeeTables)
        employeeStep.before.push_back(restart(table));
    steps.push_back(employeeStep);

    // 6: surveys, each with its protective equipment, psychological risks,
    // chemicals and biological assessments (with their points) as one unit.
    CopyStep bioPoints = copyAll("Biológiai kockázatpontok másolása", "biologiai_kockazat", "bio_pont.imp",
                                 "ZQueryBioKockazat_Pont", " Biológiai kockázatpontok másolása");
    // The old assessment key comes from the step directly above, while partner and site come from
    // the survey two levels up: CopyRun hands each lower step the keys of the steps above it as
    // well.
    bioPoints.select = {{QStringLiteral("bm_bkod"), QStringLiteral("assessment.old")}};
    bioPoints.stamps = {{QStringLiteral("biokockazat_pont_pkod"), QStringLiteral("partner")},
                        {QStringLiteral("biokockazat_pont_tkod"), QStringLiteral("site")},
                        {QStringLiteral("biokockazat_pont_bkod"), QStringLiteral("assessment.new")}};
    CopyStep bio = copyAll("Biológiai kockázat másolása", "biologiai", "bio.imp", "ZQueryBioKockazat",
                           " Biológiai kockázat másolása");
    // The partner and site keys are those of the saved survey row, yet they select rows of the old
    // table. This finds the assessments only as long as partners and sites have the same keys in
    // both databases.
    bio.select = {{QStringLiteral("bio_pkod"), QStringLiteral("partner")},
                  {QStringLiteral("bio_tkod"), QStringLiteral("site")},
                  {QStringLiteral("bio_felm_kod"), QStringLiteral("survey.old")}};
    bio.stamps = {{QStringLiteral("biokockazat_pkod"), QStringLiteral("partner")},
                  {QStringLiteral("biokockazat_tkod"), QStringLiteral("site")},
                  {QStringLiteral("biokockazat_felm_kod"), QStringLiteral("survey.new")}};
    bio.emptyEndsStep = true;
    bio.oldKey = QStringLiteral("bio_kod");
    bio.newKey = QStringLiteral("biokockazat_kod");
    bio.publishAs = QStringLiteral("assessment");
    // Lower steps are stored by value, so a step must be complete before it is put into its upper
    // step; a later change to bioPoints or bio would not reach the copy.
    bio.lower = {bioPoints};
    CopyStep surveys =
        copyAll("Felmérők másolása", "felmero", "felmero.imp", "ZQueryKockazat_Felmero", "Felmérők másolása");
    // With no old surveys, runStep() also leaves out the actions after the copy; the sequences
    // were already set by those before it.
    surveys.emptyEndsStep = true;
    surveys.rowUnit = true;
    surveys.oldKey = QStringLiteral("felmero_kod");
    surveys.newKey = QStringLiteral("kockazat_felmero_kod");
    surveys.publishAs = QStringLiteral("survey");
    surveys.publish = {{QStringLiteral("kockazat_felmero_pkod"), QStringLiteral("partner")},
                       {QStringLiteral("kockazat_felmero_tkod"), QStringLiteral("site")}};
    // For each saved survey these run in the order given, inside the survey's unit.
    surveys.lower = {
        surveyItems("Felmérők Egyénivédőeszközök másolása", "felmeroeve", "eve_fkod", "felmero_eve.imp",
                    "ZQueryKockazat_FelmeroEve", "kockazat_felmeroeve_tkod"),
        surveyItems("Felmérők Pszichológiai kockázat másolása", "felmeropszicho", "psz_fkod", "felmero_pszicho.imp",
                    "ZQueryKockazat_FelmeroPszicho", "kockazat_felmeropszicho_tkod"),
        surveyItems("Felmérők Vegyianyagok másolása", "felmerovegyi", "fv_fkod", "felmero_vegyi.imp",
                    "ZQueryKockazat_FelmeroVegyi", "kockazat_felmerovegyi_tkod"),
        bio,
    };
    steps.push_back({6, nullptr, 0, {},
                     {restart("kockazat_felmero"), restart("kockazat_felmeroeve"), restart("kockazat_felmeropszicho"),
                      restart("kockazat_felmerovegyi")},
                     surveys, {restart("kockazat_felmero")}});

    // 7-9: the psychosocial templates, emptied and refilled in one transaction
    // (the points' link to their template comes from the map).
    const auto templates = &ImportDBType::CopyPsychoTemplates;
    // CASCADE also empties the tables whose foreign keys point at the templates; PostgreSQL
    // refuses a plain TRUNCATE while such tables exist. Steps 7 to 9 share the option and
    // transaction 1, so a stop in step 8 or 9 brings the old templates back.
    steps.push_back({7, templates, 1, s("Pszichoszociális jegyzőkönyv minták törlése"),
                     {truncate("kockazat_pszminta", true), restart("kockazat_pszminta"), restart("kockazat_pszmintapont")},
                     {}, {logLine("Pszichoszociális jegyzőkönyv minták törlése - Rendben")}});
    steps.push_back({8, templates, 1, {}, {},
                     copyAll("Pszichoszociális Jegyzőkönyv minta törzs másolása", "pszmintatorzs", "pszminta_torzs.imp",
                             "ZQueryKockazat_PszMinta", "Pszichoszociális Jegyzőkönyv minta törzs másolása"),
                     {restart("kockazat_pszminta")}});
    steps.push_back({9, templates, 1, {}, {},
                     copyAll("Pszichoszociális Jegyzőkönyv minta pont másolása", "pszmintapont", "pszminta_pont.imp",
                             "ZQueryKockazat_PszMintaPont", "Jegyzőkönyv minta pont másolása"),
                     {restart("kockazat_pszmintapont")}});

    // 10: contracts.
    CopyStep contracts =
        copyAll("Szerződések másolása", "szerzodes", "egyeb_szerzodes.imp", "ZQueryEgyeb_Szerzodes", "Szerződések másolása");
    contracts.emptyEndsStep = true;
    steps.push_back({10, nullptr, 0, {}, {restart("egyeb_szerzodes")}, contracts, {restart("egyeb_szerzodes")}});

    // 11: the diary, every entry the migrating user's; an entry of no partner
    // (old key 0) is stored without one, as the diary keeps it.
    CopyStep diary = copyAll("Naptár másolása", "naptar", "naptar.imp", "ZQueryNaptar", "Naptár másolása");
    diary.emptyEndsStep = true;
    diary.perRowColumns = {QStringLiteral("naptar_userkod")};
    // Runs after the map, so the migrating user's key replaces whatever the map wrote there. A
    // partner key of 0 becomes null, 5 stays 5, and a null is left alone.
    diary.perRow = [this](db::Dataset &row) {
        row.fieldByName(QStringLiteral("naptar_userkod")).setValue(userKod_);
        db::Field &partner = row.fieldByName(QStringLiteral("partner_pkod"));
        if (!partner.isNull() && partner.asInteger() == 0)
            partner.clear();
    };
    // run() has looked up the user at its start; this second lookup gives the diary rows the key
    // as it stands just before they are copied.
    steps.push_back({11, nullptr, 0, {}, {{MigrationAction::LocateUser, {}, {}, {}}, restart("naptar")}, diary,
                     {restart("naptar")}});

    // 12-14: the code tables, each emptied and refilled in a transaction of its own.
    steps.push_back({12, &ImportDBType::CopyStreets, 2, s("Utcanevek törlése"),
                     {truncate("fixdata_utcanevek"), logLine("Utcanevek törlése - Rendben"), restart("fixdata_utcanevek")},
                     copyAll("Utcanevek másolása", "utcanevek", "fixdata_utcanevek.imp", "ZQueryFixdata_Utcanevek",
                             "Utcanevek másolása"),
                     {restart("fixdata_utcanevek")}});
    // The key column does not follow the "<table>_kod" pattern here, so it is named at each
    // restart.
    steps.push_back({13, &ImportDBType::CopyChemicals, 3, s("Vegyianyagok törlése"),
                     {truncate("fixdata_vegyianyag"), logLine("Vegyianyagok törlése - Rendben"),
                      restart("fixdata_vegyianyag", "vegyianyag_kod")},
                     copyAll("Vegyianyagok másolása", "vegyianyag", "fixdata_vegyianyag.imp", "ZQueryFixdata_Vegyianyag",
                             "Vegyianyagok másolása"),
                     {restart("fixdata_vegyianyag", "vegyianyag_kod")}});
    steps.push_back({14, &ImportDBType::CopySurgeries, 4, s("Rendelők törlése"),
                     {truncate("fixdata_rendelok"), logLine("Rendelők törlése - Rendben"), restart("fixdata_rendelok")},
                     copyAll("Rendelők másolása", "rendelok", "fixdata_rendelo.imp.imp", "ZQueryFixdata_Rendelok",
                             "Rendelők másolása"),
                     {restart("fixdata_rendelok")}});

    // 15, the end (the OK button and the skipped employees), is the window's.
    return steps;
}

// Reads the column once and answers from the set afterwards, so a test per row costs no query. The
// set shows the table as it was at the first call: rows saved later in the same step are not in
// it, and runStep() empties both caches so that the next step reads afresh. Table and column go
// into the statement as they are, so they must be fixed names, as in buildSteps().
const QSet<int> &FullMigration::keysOf(std::optional<QSet<int>> &cache, const QString &table, const QString &column)
{
    if (!cache) {
        cache.emplace();
        const db::ResultPtr r = conn_.exec(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
        for (int i = 0, n = PQntuples(r.get()); i < n; ++i)
            cache->insert(QByteArray(PQgetvalue(r.get(), i, 0)).toInt());
    }
    return *cache;
}

// An already open user dataset is refreshed, so a change made since it was opened is seen. When
// the user is not found, the group becomes an empty string and the key an empty value, rather than
// keeping those of an earlier lookup.
void FullMigration::locateUser()
{
    db::Query &user = DM().ZQueryUser;
    if (!user.active())
        user.open();
    else
        user.refresh();
    const bool found = user.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive);
    groupName_ = found ? user.fieldByName(QStringLiteral("group_name")).asString() : QString();
    userKod_ = found ? user.fieldByName(QStringLiteral("user_kod")).value() : QVariant();
}

// Truncate and Restart record their table before the statement runs, so it is among those whose
// sequences run() sets at the end even when the statement fails or is rolled back.
void FullMigration::runAction(const MigrationAction &action)
{
    switch (action.kind) {
    case MigrationAction::Truncate:
        written_.insert(action.table);
        conn_.exec(QStringLiteral("TRUNCATE TABLE ") + action.table +
                   (action.cascade ? QStringLiteral(" CASCADE") : QString()));
        break;
    case MigrationAction::Restart:
        written_.insert(action.table);
        RestartSequenceAfterMax(conn_, action.table, action.column);
        break;
    case MigrationAction::Log:
        if (log)
            log(action.text);
        break;
    case MigrationAction::LocateUser:
        locateUser();
        break;
    }
}

void FullMigration::runStep(CopyRun &copy, const MigrationStep &step)
{
    // The previous step may have added partners or sites, so their keys must be read again.
    // Without this, step 4 could judge sites by the partners as they were before step 3 copied
    // them.
    partners_.reset();
    sites_.reset();
    if (!step.caption.isEmpty() && caption)
        caption(step.caption);
    for (const MigrationAction &a : step.before)
        runAction(a);
    if (step.copy) {
        // A top step gets no keys from above: none of the steps here selects by a key at this
        // level, so each copies every row of its old table.
        const StepCounts counts = copy.run(*step.copy, {});
        // Closing here drops the copied rows from memory and restores the datasets' SQL before the
        // next step opens its own target.
        copy.closeTargets();
        if (counts.endedEmpty)
            return;
    }
    for (const MigrationAction &a : step.after)
        runAction(a);
}

// Finds, without saving a row, the columns that would make the server refuse inserted rows: NOT
// NULL, without a default, and filled by neither the map, perRow nor the stamps. The result has
// one line per map, in the form "map (table): column, column". It opens the targets to learn their
// tables and closes them again.
QStringList FullMigration::unpairedRequiredColumns()
{
    QStringList out;
    QSet<QString> seen;
    CopyRun copy(old_, conn_);
    std::function<void(const CopyStep &)> check = [&](const CopyStep &step) {
        // Lower steps are visited before the early return below, so they are checked even when
        // this step's own map has been seen or it is the owner step.
        for (const CopyStep &lower : step.lower)
            check(lower);
        // The owner step edits the row there is; a map read twice is listed once.
        if (step.ownerRow || step.map.isEmpty() || seen.contains(step.map))
            return;
        seen.insert(step.map);
        QString table;
        QStringList filled = step.perRowColumns;
        try {
            // A pair counts as filling its column by its new name alone; whether the old table has
            // the old field is not looked at here.
            for (const FieldMap::Pair &p : copy.map(step.map).pairs())
                if (p.separated)
                    filled << p.newName;
            table = copy.target(step.target).resolvedTable();
        } catch (const CopyStopped &) {
            return;   // the run stops at this step with its own message
        }
        for (const KeyBinding &b : step.stamps)
            filled << b.column;
        const auto meta = conn_.tableMeta(table);
        // Without the table's description nothing can be said about its columns, so the map is
        // passed over.
        if (!meta)
            return;
        QStringList missing;
        // Names are compared without regard to letter case, so a map may write a column in
        // capitals and still count as filling it.
        for (const db::ColumnMeta &c : meta->columns)
            if (!c.name.isEmpty() && c.notNull && !c.hasDefault && !filled.contains(c.name, Qt::CaseInsensitive))
                missing << c.name;
        if (!missing.isEmpty())
            out << QStringLiteral("%1 (%2): %3").arg(step.map, table, missing.join(QStringLiteral(", ")));
    };
    // Steps switched off by the options are not checked, since run() would not copy them either.
    for (const MigrationStep &step : steps_)
        if (step.copy && (!step.when || options_.*step.when))
            check(*step.copy);
    // Every copied employee's records (the employee step's afterSave).
    for (const CopyStep &step : employeeRecordSteps())
        check(step);
    copy.closeTargets();
    return out;
}

// Returns true when the steps ran to their end and the sequences could be set; refused or skipped
// rows do not make it false. On failure stopMessage_ holds the text for the user.
bool FullMigration::run()
{
    // The results of an earlier run are cleared first, so the object can run again.
    stopMessage_.clear();
    skipped_ = 0;
    written_.clear();
    locateUser();
    CopyRun copy(old_, conn_);
    // The callbacks are copied, so they must be set before run() is called; changing one later
    // does not reach this copy.
    copy.caption = caption;
    copy.log = log;
    copy.rowSteps = rowSteps;
    const MigrationStep *current = nullptr;
    try {
        // Declared inside the try block, so an exception destroys the uncommitted transaction
        // before the handlers and the closing work below run.
        std::optional<db::Transaction> unit;
        int unitNumber = 0;
        for (const MigrationStep &step : steps_) {
            if (step.when && !(options_.*step.when))
                continue;
            // With every option on, the steps carry the numbers 0 (steps 1 to 6), 1 (7 to 9), 0
            // (10 and 11), then 2, 3 and 4: the template transaction is committed before step 10,
            // and the three code tables get one each. A step switched off is passed over earlier
            // and opens nothing.
            if (step.unit != unitNumber) {
                if (unit)
                    unit->commit();
                unit.reset();
                unitNumber = step.unit;
                if (unitNumber > 0)
                    unit.emplace(conn_);
            }
            // Moved on only after the commit above, so a failing commit is reported under the last
            // step of the transaction it closes.
            current = &step;
            runStep(copy, step);
        }
        // The loop commits only when the number changes, so a transaction still open after the
        // last step is committed here.
        if (unit)
            unit->commit();
    } catch (const CopyStopped &e) {
        stopMessage_ = e.message();
    } catch (const std::exception &e) {
        stopMessage_ = db::errorText(e);
    }
    copy.closeTargets();
    if (!stopMessage_.isEmpty()) {
        // Names the copy's caption when the step has one, else the step's own, which may be empty.
        // A stop among the employees reads "A másolás megállt (5. lépés, Dolgozók másolása):" with
        // the reason below.
        const QString where = current && current->copy ? current->copy->caption
                              : current               ? current->caption
                                                      : QString();
        // The Hungarian lead, then the reason on its own line.
        stopMessage_ = QStringLiteral("A másolás megállt (%1. lépés%2):\n%3")
                           .arg(current ? current->number : 0)
                           .arg(where.isEmpty() ? QString() : QStringLiteral(", ") + where)
                           .arg(stopMessage_);
        system::ProgramLog::write(kLogWhere, stopMessage_);
    }
    // Rows that carried their keys, and units rolled back after a restart,
    // leave no sequence below a key the table holds.
    try {
        // Done after a stop too. If step 12 emptied its table and set the sequence low, and a
        // rollback then brought back rows with keys up to 500, new rows would otherwise collide
        // with them.
        for (const QString &table : written_)
            RestartSequencesAfterMax(conn_, table);
    } catch (const std::exception &e) {
        system::ProgramLog::write(kLogWhere, db::errorText(e));
        // The reason that stopped the copy is kept when there is one; this failure then goes to
        // the program log only.
        if (stopMessage_.isEmpty())
            stopMessage_ = QStringLiteral("A kulcsok sorszámainak beállítása nem sikerült:\n") + db::errorText(e);
    }
    return stopMessage_.isEmpty();
}

} // namespace zenka
