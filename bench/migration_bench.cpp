// Times the whole migration from the older edition (FullMigration, every
// option on: the owner, partners, sites, employees with all their records,
// surveys with their items and assessments, templates, contracts, the diary
// and the three code tables) against a bare libpq loop over the same old rows
// with the same steps, map pairs and transactions. The old folder is written
// by the test fixture builder: by default 2,000 employees with three baseline
// examinations each and 500 surveys, about 100,000 rows.
//
//   migration_bench [--employees N]
#include "bench/BareCopy.h"
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "journals/migration/FullMigration.h"
#include "tests/support/OldEditionFolder.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>

using namespace zenka;

namespace {

// main creates this database afresh for the run and drops it at the end, after success and after
// an exception alike.
constexpr const char *kDatabase = "zenka_migration_bench";
constexpr int kPartners = 10;

using Clock = std::chrono::steady_clock;
// The clock is monotonic, so a change of the system time during a long run does not distort the
// result. Fractions are kept: 1500 microseconds give 1.5.
double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Deals numbers counted from 1 round the partners: 1 gives partner 1, 10 gives 10 and 11 gives 1
// again.
int partnerOf(int n) { return 1 + (n - 1) % kPartners; }
// Each block of ten numbers goes to the partners' first sites, the next block to their second
// ones: 5 gives site 500, 15 gives 501 and 25 gives 500 again. writeOldFolder must therefore
// create both p * 100 and p * 100 + 1 for each partner.
int siteOf(int n) { return partnerOf(n) * 100 + ((n - 1) / kPartners) % 2; }

// Builds the old edition's tables in memory and writes them to the folder in one go at the end.
// The parent keys are plain loop numbers, so child rows can name their partner, site, survey or
// template by calculation.
void writeOldFolder(const QString &folder, int employees)
{
    test::OldEditionFolder old;
    old.add("tulaj", {{"TULAJ_NEV", "Régi Rendelő"}});
    for (int p = 1; p <= kPartners; ++p) {
        old.addPartnerWithSite(p, p * 100, QStringLiteral("Partner %1").arg(p));
        old.add("ptelep", {{"PTELEP_PKOD", p}, {"PTELEP_KOD", p * 100 + 1}, {"PTELEP_NEV", "Üzem"}});
        old.add("szerzodes", {{"szerzodes_kod", p}, {"szerzodes_pkod", p}, {"szerzodes_datum", QDate(2012, 1, 2)}});
    }
    // One running counter numbers the survey details and the template points, so no two of those
    // rows share a key, whichever table they are in.
    int key = 100000;
    for (int e = 1; e <= employees; ++e) {
        old.addEmployee(partnerOf(e), siteOf(e), e, QStringLiteral("Dolgozó %1").arg(e), QString::number(e));
        old.addEmployeeRecords(partnerOf(e), siteOf(e), e, key, 3);
    }
    // One survey for every four employees, rounded down: 2,000 employees give 500 surveys and 43
    // would give 10.
    for (int f = 1; f <= employees / 4; ++f) {
        const int p = partnerOf(f), s = siteOf(f);
        old.add("felmero", {{"felmero_kod", f}, {"felmero_pkod", p}, {"felmero_tkod", s}, {"felmero_technologia", "Hegesztés"}});
        for (int i = 0; i < 2; ++i)
            old.add("felmeroeve", {{"eve_kod", key++}, {"eve_fkod", f}, {"eve_megnevezes", "Kesztyű"}});
        old.add("felmeropszicho", {{"psz_kod", key++}, {"psz_fkod", f}, {"psz_megnevezes", "Monotónia"}});
        old.add("felmerovegyi", {{"fv_kod", key++}, {"fv_fkod", f}, {"fv_megnevezes", "Toluol"}});
        // The key is held in a variable because the two risk rows below refer to it through
        // bm_bkod.
        const int bio = key++;
        old.add("biologiai", {{"bio_kod", bio}, {"bio_pkod", p}, {"bio_tkod", s}, {"bio_felm_kod", f}});
        for (int i = 0; i < 2; ++i)
            old.add("biologiai_kockazat", {{"bm_kod", key++}, {"bm_bkod", bio}, {"bm_megnevezes", "Ágens"}});
        // Every third diary entry has partner 0, that is, no partner. This exercises the branch of
        // the bare run that leaves the partner column out.
        old.add("naptar", {{"naptar_kod", f}, {"naptar_pkod", f % 3 ? p : 0}, {"naptar_datum", QDate(2013, 4, 5)},
                           {"naptar_targy", "Szemle"}});
    }
    for (int t = 1; t <= 10; ++t) {
        old.add("pszmintatorzs", {{"pszminta_kod", t}, {"pszminta_nev", QStringLiteral("Minta %1").arg(t)}});
        for (int i = 0; i < 20; ++i)
            old.add("pszmintapont", {{"pszmpont_kod", key++}, {"pszmpont_mkod", t}, {"pszmpont_szoveg", "Pont"}});
    }
    for (int i = 1; i <= 1000; ++i)
        old.add("utcanevek", {{"utca_kod", i}, {"utca_nev", QStringLiteral("Utca %1").arg(i)}});
    for (int i = 1; i <= 500; ++i)
        old.add("vegyianyag", {{"vegyianyag_kod", i}, {"vegyianyag_nev", QStringLiteral("Anyag %1").arg(i)}});
    for (int i = 1; i <= 100; ++i)
        old.add("rendelok", {{"rendelo_kod", i}, {"rendelo_nev", QStringLiteral("Rendelő %1").arg(i)}});
    QString error;
    if (!old.write(folder, &error))
        bench::die(error);
}

// Reads the first column of the query as a set of whole numbers. The values belong to the result,
// so it is cleared only after the loop.
QSet<int> keysOf(PGconn *pg, const char *sql)
{
    QSet<int> keys;
    PGresult *r = bench::checked(PQexec(pg, sql));
    for (int i = 0; i < PQntuples(r); ++i)
        keys.insert(QByteArray(PQgetvalue(r, i, 0)).toInt());
    PQclear(r);
    return keys;
}

// Sets the table's sequence so that the next generated key is one above the highest stored. The
// false makes setval hand out the given number itself: a maximum of 500 gives 501 next, and an
// empty table gives 1. The names go into the SQL unquoted, so they must be plain identifiers.
void restartAfterMax(PGconn *pg, const QString &table, const QString &column)
{
    const QByteArray sql = QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), coalesce(max(%2), 0) + 1,"
                                          " false) FROM %1")
                               .arg(table, column)
                               .toUtf8();
    bench::run(pg, sql.constData());
}

// The bare run: the program's step table, done with hand-made statements.
qint64 bareMigration(PGconn *pg, OldDatabase &folder, const std::vector<MigrationStep> &steps, const QByteArray &group,
                     const QByteArray &userKod)
{
    bench::BareCopy bare(pg, folder, false);
    // The hooks below capture these sets by reference and so see the contents loaded for the
    // current step.
    QSet<int> partners, sites;
    // Columns and values are parallel lists: whatever is added to or removed from one must be
    // changed at the same position in the other.
    bare.perRow = [&](const QString &table, QStringList &columns, std::vector<QByteArray> &text) {
        if (table == QLatin1String("partner")) {
            columns << "group_name";
            text.push_back(group);
        } else if (table == QLatin1String("naptar")) {
            columns << "naptar_userkod";
            text.push_back(userKod);
            // A diary row with partner 0 is inserted without its partner column, so the column
            // takes its default instead of a key that no partner has.
            const qsizetype at = columns.indexOf("partner_pkod");
            if (at >= 0 && text[size_t(at)] == "0") {
                columns.removeAt(at);
                text.erase(text.begin() + at);
            }
        }
    };
    // Drops sites whose partner is not stored, and employees whose partner or site is not stored;
    // rows of other tables all pass. An employee of partner 3 at site 301 needs both keys in the
    // sets. The columns asked for must be among those copied, since the lookup has no branch for a
    // missing name.
    bare.keep = [&](const QString &table, const QStringList &columns, const std::vector<QByteArray> &text) {
        const auto value = [&](const char *c) { return QString::fromUtf8(text[size_t(columns.indexOf(c))]).toInt(); };
        if (table == QLatin1String("telephely"))
            return partners.contains(value("telephely_pkod"));
        if (table == QLatin1String("dolgozo"))
            return partners.contains(value("dolgozo_pkod")) && sites.contains(value("dolgozo_tkod"));
        return true;
    };
    // The employee's records are copied straight after the employee's row. The old partner and
    // site keys are given the same values as the current ones.
    bare.afterRow = [&](const CopyKeys &keys) {
        CopyKeys k = keys;
        k.insert("partner.old", keys.value("partner"));
        k.insert("site.old", keys.value("site"));
        bare.employee(k);
    };
    qint64 rows = 0;
    QSet<QString> written;
    int unit = 0;
    // Restart also notes the table, so that its sequence is set once more after the last commit. A
    // step's other kinds of action, if any, have no effect here.
    const auto action = [&](const MigrationAction &a) {
        if (a.kind == MigrationAction::Truncate)
            bench::run(pg, ("TRUNCATE TABLE " + a.table + (a.cascade ? " CASCADE" : "")).toUtf8().constData());
        else if (a.kind == MigrationAction::Restart) {
            restartAfterMax(pg, a.table, a.column);
            written.insert(a.table);
        }
    };
    // Consecutive steps with the same unit number share one transaction, and unit 0 runs without
    // one. Units 0, 1, 1, 2 give BEGIN before the second step, COMMIT and BEGIN before the fourth,
    // and the last COMMIT after the loop. The COMMIT must test the old number, so it comes before
    // the assignment.
    for (const MigrationStep &step : steps) {
        if (step.unit != unit) {
            if (unit > 0)
                bench::run(pg, "COMMIT");
            unit = step.unit;
            if (unit > 0)
                bench::run(pg, "BEGIN ISOLATION LEVEL SERIALIZABLE");
        }
        bare.inUnit = unit > 0;
        // Read again for each step, so that sites and employees are checked against the partners
        // and sites stored by earlier steps, including those not yet committed on this connection.
        partners = keysOf(pg, "SELECT partner_kod FROM partner");
        sites = keysOf(pg, "SELECT telephely_kod FROM telephely");
        for (const MigrationAction &a : step.before)
            action(a);
        if (step.copy) {
            // When nothing was copied and the step says so, its closing actions are skipped. The
            // transaction stays open, because the next step's unit or the code after the loop
            // decides on the COMMIT.
            const int n = bare.copyStep(*step.copy, {});
            rows += n;
            if (n == 0 && step.copy->emptyEndsStep)
                continue;
        }
        for (const MigrationAction &a : step.after)
            action(a);
    }
    if (unit > 0)
        bench::run(pg, "COMMIT");
    // The key column is the table's name with _kod added, as in naptar_kod; fixdata_vegyianyag is
    // the exception.
    for (const QString &t : written)
        restartAfterMax(pg, t, t == "fixdata_vegyianyag" ? QStringLiteral("vegyianyag_kod") : t + "_kod");
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int employees = bench::intOption(argc, argv, "--employees", 2000, 40);
    AppSettings().CurrentUser = QStringLiteral("bench");

    db::Connection admin;
    if (!bench::openFreshDatabase(admin, kDatabase))
        return 1;
    // 0 means within the target, 1 an error and 2 a ratio over the target.
    int rc = 0;
    try {
        QTemporaryDir dir;
        const QString programDir = bench::programFolderWithMaps(dir.path());
        const QString oldDir = dir.path() + "/regi";
        writeOldFolder(oldDir, employees);

        AppSettings().ProgramDir = programDir;
        // Declared inside the try block, so it is destroyed before the database is dropped;
        // PostgreSQL refuses to drop a database that still has sessions.
        TDM dm;
        dm.ZConnection.open(bench::serverParams(QString::fromLatin1(kDatabase)));
        dm.CreateMissingTables();
        // Creates a single group and a single user, named as CurrentUser above. The bare run later
        // takes its group name and user key from the first row of zenka_user.
        dm.ZConnection.execScript(
            "INSERT INTO zenka_user_group (group_name) VALUES ('Próba');"
            "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser)"
            " SELECT user_group_kod, 'bench', '-', 'Bench', 'Próba', false FROM zenka_user_group");
        const QString tables = "tulajdonos, partner, fixdata_utcanevek, fixdata_vegyianyag, fixdata_rendelok,"
                               " kockazat_pszminta";
        // CASCADE also empties the tables that refer to these six, and RESTART IDENTITY resets
        // their sequences, so both sides start from the same state. The user row has to survive
        // this, as it is read after the second call.
        const auto empty = [&] { dm.ZConnection.execScript("TRUNCATE " + tables + " RESTART IDENTITY CASCADE"); };
        QStringList counted;
        for (const char *t :
             {"tulajdonos", "partner", "telephely", "dolgozo", "dolgozo_feor", "dolgozo_alap", "dolgozo_orvalk",
              "dolgozo_oltas", "dolgozo_oltas_ny", "dolgozo_foglalkoz", "dolgozo_gepalk", "dolgozo_hajos",
              "dolgozo_hajos_ny", "dolgozo_lofalk", "dolgozo_allergia", "dolgozo_audio", "dolgozo_csalad",
              "dolgozo_ellatas", "dolgozo_exp", "dolgozo_exp_bio", "dolgozo_gyogyszer", "dolgozo_labor",
              "dolgozo_labor_ver", "dolgozo_labor_vizelet", "dolgozo_mutet", "dolgozo_panasz", "dolgozo_spirometria",
              "egyeb_nyilatkozat", "kockazat_pszelemzes", "kockazat_pszelemzespont", "kockazat_felmero",
              "kockazat_felmeroeve", "kockazat_felmeropszicho", "kockazat_felmerovegyi", "biokockazat",
              "biokockazat_pont", "kockazat_pszminta", "kockazat_pszmintapont", "egyeb_szerzodes", "naptar",
              "fixdata_utcanevek", "fixdata_vegyianyag", "fixdata_rendelok"})
            counted << QString::fromLatin1(t);
        // Adds up the rows of all the listed tables. It is called outside both timed stretches.
        const auto rowsStored = [&] {
            qint64 n = 0;
            for (const QString &t : counted) {
                const db::ResultPtr r = dm.ZConnection.exec("SELECT count(*) FROM " + t);
                n += QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
            }
            return n;
        };
        ImportDBType options;
        options.CopyStreets = options.CopyChemicals = options.CopySurgeries = options.CopyPsychoTemplates = true;

        empty();
        // Each side opens the old folder through its own object before its clock starts, so
        // connecting counts in neither time.
        OldDatabase folder;
        folder.connect(oldDir);
        FullMigration migration(folder, dm.ZConnection, options);
        const Clock::time_point programStart = Clock::now();
        if (!migration.run())
            bench::die(migration.stopMessage());
        const double program = msSince(programStart);
        const qint64 rows = rowsStored();

        empty();
        PGconn *pg = dm.ZConnection.handle();
        OldDatabase bareFolder;
        bareFolder.connect(oldDir);
        const Clock::time_point bareStart = Clock::now();
        const db::ResultPtr user = dm.ZConnection.exec(QStringLiteral("SELECT group_name, user_kod FROM zenka_user"));
        // The steps come from the migration just run, so a change to the program's step table
        // reaches both sides.
        bareMigration(pg, bareFolder, migration.steps(), PQgetvalue(user.get(), 0, 0), PQgetvalue(user.get(), 0, 1));
        const double bareMs = msSince(bareStart);
        // Only the totals are compared: a row missing from one table and an extra one in another
        // would cancel out.
        if (rowsStored() != rows)
            bench::die(QStringLiteral("the bare loop stored %1 rows, the program %2").arg(rowsStored()).arg(rows));

        std::printf("whole migration of %d employees, %lld rows\n", employees, static_cast<long long>(rows));
        std::printf("  FullMigration         %9.0f ms  %6.3f ms/row\n", program, program / double(rows));
        std::printf("  bare libpq loop       %9.0f ms  %6.3f ms/row\n", bareMs, bareMs / double(rows));
        std::printf("  ratio program / bare  %9.2fx (target at most 1.5x)\n", program / bareMs);
        // Exactly 1.5 still passes: 3000 ms against 2000 ms is within the target, 3100 ms gives
        // 1.55 and exit code 2.
        if (program / bareMs > 1.5)
            rc = 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", db::errorText(e).toUtf8().constData());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
