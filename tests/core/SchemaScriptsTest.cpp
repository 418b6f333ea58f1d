/*
 * Checks how the start of the data module brings a PostgreSQL database up to date from two lists
 * on disk: SQL/Create.ini for creation scripts and SQLUpdate/update.ini for upgrade scripts. A
 * test either calls installSchema for the program's own scripts or writes small ones into
 * programDir, then calls start and looks at the tables, at the rows of verzio and tulajdonos and
 * at the dialogs shown. A restart is dm.reset followed by start on the same database, so the
 * second start finds what the first one left. The tests of single upgrade scripts first put a
 * fresh schema back into an older state, by dropping an index or narrowing a column.
 */
#include "core/TajMatches.h"
#include "tests/core/DataModuleFixture.h"

#include <QSet>

using namespace zenka;
using zenka::test::writeFile;

namespace {
// Adds to the fixture a way to run one of the program's upgrade scripts directly on an open
// connection, without update.ini and without the log in verzio that would keep it from running
// twice.
class SchemaScripts : public test::DataModuleFixture {
protected:
    // Runs an upgrade script of schema/SQLUpdate twice, as it may be run again.
    static void runUpgradeTwice(TDM &m, const char *name)
    {
        QFile script(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate/") + QLatin1String(name));
        // A failed ASSERT returns from this function only, which has to be void for it; the
        // calling test goes on, with the upgrade not run.
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << name;
        const QString sql = QString::fromUtf8(script.readAll());
        m.ZConnection.execScript(sql);
        m.ZConnection.execScript(sql);
    }
};

// Some of the tables a fresh start has to make, named here independently of Create.ini, so a line
// lost from that list is noticed. The test of every listed table works the other way round and
// takes its names from the list.
const char *const kTables[] = {"zenka_user_group", "zenka_user", "tulajdonos", "verzio", "downserver",
                               "fixdata_helyseg", "partner", "telephely", "partner_kapcsolat"};
} // namespace

TEST_F(SchemaScripts, FreshDatabaseGetsEveryTableAndASecondStartChangesNothing)
{
    // Has to come before start, which reads the lists and scripts that this puts into programDir.
    installSchema();
    TDM &first = start();
    ASSERT_TRUE(first.ZConnection.isOpen());
    EXPECT_FALSE(AppSettings().ConnectFailed);
    for (const char *t : kTables)
        EXPECT_TRUE(first.TableExists(QString::fromLatin1(t))) << t;
    // The number follows the rows that the creation script loads, so a changed list needs a new
    // number here and after the second start.
    EXPECT_EQ(scalar("select count(*) from fixdata_helyseg"), "3569");
    // No owner row yet: the upgrade scripts wait for the next start.
    EXPECT_EQ(scalar("select count(*) from verzio"), "0");
    // The module goes before the next start makes another; the reference first must not be used
    // after this.
    dm.reset();

    start();
    EXPECT_EQ(scalar("select count(*) from fixdata_helyseg"), "3569") << "a second start must not load the list again";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

// Opens the registered queries whose table Create.ini lists, so that a column name which the
// creation scripts and a query's SQL spell differently shows up here as the server's error.
TEST_F(SchemaScripts, EveryRegistryDatasetOfACreatedTableOpens)
{
    installSchema();
    TDM &m = start();
    ASSERT_TRUE(m.ZConnection.isOpen());
    QSet<QString> created;
    QFile list(programDir + "SQL/Create.ini");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The table name is what stands before the first ':', so "egy:egy.sql" gives "egy". Comment
    // lines and lines without ':' name no table. Lower case on both sides makes the later look-up
    // independent of how the names are written.
    for (const QString &line : QString::fromUtf8(list.readAll()).split('\n'))
        if (!line.trimmed().startsWith(';') && line.contains(':'))
            created << line.section(':', 0, 0).trimmed().toLower();

    QStringList opened;
    for (const QString &name : m.registry.names()) {
        auto *q = dynamic_cast<db::Query *>(m.registry.find(name));
        ASSERT_NE(q, nullptr) << name.toStdString();
        // The table is the second word of a line that begins with "from ": "from partner p" gives
        // "partner". If several lines begin so, the last one counts; if none does, the name stays
        // empty.
        QString table;
        for (const QString &line : q->sql)
            if (line.trimmed().startsWith("from ", Qt::CaseInsensitive))
                table = line.trimmed().section(' ', 1, 1).toLower();
        if (!created.contains(table))
            continue;
        SCOPED_TRACE(name.toStdString());
        // The parameter needs some value before the query can open. Which rows come back does not
        // matter, only that the server accepts the statement.
        if (q->sql.join(' ').contains(":parampkod"))
            q->setParam("parampkod", 0);
        // Caught for each query by itself, so a broken one is reported under the name given to
        // SCOPED_TRACE and the others are still tried.
        try {
            q->open();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
        q->close();
        opened << name;
    }
    // Keeps the loop honest: if the table names were no longer recognised, every query would be
    // skipped and the test would pass without opening any.
    for (const char *name : {"ZQueryUser", "ZQueryPartner_Kapcsolat", "ZQueryFixdata_Egyenivedelem",
                             "ZQueryFixdata_Vegyianyag", "ZQueryFixdata_BioMinta"})
        EXPECT_TRUE(opened.contains(name)) << name;
}

// The link columns of the created tables: every partner, site, employee,
// baseline and parent link is a foreign key (so refused deletes really
// happen), and the employee link of every per-employee table leads an index
// (its window lists one employee's rows). The journals' user and partner keys
// are plain integers.
TEST_F(SchemaScripts, EveryListedTableIsCreatedWithItsLinksAsForeignKeys)
{
    installSchema();
    TDM &m = start();
    ASSERT_TRUE(m.ZConnection.isOpen());
    QStringList listed;
    QFile list(programDir + "SQL/Create.ini");
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(list.readAll()).split('\n'))
        if (!line.trimmed().startsWith(';') && line.contains(':'))
            listed << line.section(':', 0, 0).trimmed().toLower();
    for (const QString &t : listed)
        EXPECT_TRUE(m.TableExists(t)) << t.toStdString();
    // The code lists that a new database brings with it; the licence codes
    // start with a group heading, the tree's first node.
    EXPECT_EQ(scalar("select count(*) from fixdata_ver where refalso <> '' and reffelso <> ''"), "24");
    EXPECT_EQ(scalar("select count(*) from fixdata_vizelet"), "9");
    // Takes the two rows with the lowest keys and joins their szulo values in key order: true for
    // the heading, false for the row after it.
    EXPECT_EQ(scalar("select string_agg(szulo::text, ',' order by fixdata_jogsikod_kod) from "
                     "(select * from fixdata_jogsikod order by fixdata_jogsikod_kod limit 2) f"),
              "true,false");

    // A connection taken directly, because the result has many rows and columns and is read cell
    // by cell through libpq, where scalar gives a single value.
    auto c = database.connect();
    // One row for each column of a public table whose name ends in an underscore, one letter and
    // kod: dolgozo_pkod matches, partner_kod does not. The third field is the table that a foreign
    // key on this column alone points to; two such keys on one column would make the subquery
    // fail. The fourth tells whether some index has the column in first place, as indkey counts
    // from 0.
    db::ResultPtr r = c->exec(QStringLiteral(
        "select c.relname, a.attname, "
        "  (select f.confrelid::regclass::text from pg_constraint f "
        "    where f.contype = 'f' and f.conrelid = c.oid and f.conkey = array[a.attnum]), "
        "  exists (select 1 from pg_index i where i.indrelid = c.oid and i.indkey[0] = a.attnum) "
        "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
        "join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 and not a.attisdropped "
        "where n.nspname = 'public' and c.relkind = 'r' and a.attname ~ '_[a-z]kod$' "
        "order by 1, 2"));
    int links = 0;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        const QString table = QString::fromUtf8(PQgetvalue(r.get(), i, 0));
        const QString column = QString::fromUtf8(PQgetvalue(r.get(), i, 1));
        // PQgetvalue gives an empty string for a null, so an empty target means that the column
        // has no foreign key.
        const QString target = QString::fromUtf8(PQgetvalue(r.get(), i, 2));
        const bool indexed = QByteArray(PQgetvalue(r.get(), i, 3)) == "t";
        SCOPED_TRACE((table + "." + column).toStdString());
        if (table.startsWith("naplo_")) {
            EXPECT_TRUE(target.isEmpty());
            continue;
        }
        ++links;
        // The letter before kod tells the kind of link: dolgozo_pkod has 12 characters, and the
        // one at 12 - 4 = 8 is 'p'.
        const QChar kind = column.at(column.size() - 4);
        // The letters p, d and a have one fixed target each. With another letter the column must
        // still be a foreign key, but to whichever table it likes.
        if (kind == 'p')
            EXPECT_EQ(target, "partner");
        else if (kind == 'd')
            EXPECT_EQ(target, "dolgozo");
        else if (kind == 'a')
            EXPECT_EQ(target, "dolgozo_alap");
        else
            EXPECT_FALSE(target.isEmpty());
        if (kind == 'd' && (table.startsWith("dolgozo_") || table.startsWith("egyeb_")))
            EXPECT_TRUE(indexed);
    }
    // A lower bound rather than an exact count, so new links need no change here, while a query
    // that finds next to nothing cannot pass by checking nothing.
    EXPECT_GT(links, 30);
}

TEST_F(SchemaScripts, CreateListRules)
{
    // The tables that the start would otherwise miss are made by hand, since the short list below
    // does not create them. tulajdonos stays empty, so no upgrade script is due.
    database.exec("CREATE TABLE naplo (sor text); CREATE TABLE tulajdonos (nev varchar(80), verzio varchar(10));");
    // One line of each kind: a comment, a table with its script, the same commented out, and a
    // script without a table to look for.
    writeFile(programDir + "SQL/Create.ini",
              "; megjegyzes\n"
              "egy:egy.sql\n"
              ";ketto:ketto.sql\n"
              "minden.sql\n");
    // Each run of egy.sql or minden.sql leaves a row in naplo, so the counts after two starts are
    // numbers of runs: 1 for egy, whose table exists by the second start, and 2 for minden.
    writeFile(programDir + "SQL/egy.sql", "CREATE TABLE egy (a int); INSERT INTO naplo VALUES ('egy');");
    writeFile(programDir + "SQL/ketto.sql", "CREATE TABLE ketto (a int);");
    writeFile(programDir + "SQL/minden.sql", "INSERT INTO naplo VALUES ('minden');");
    // Empty rather than missing, so there is a list to read and nothing in it to run.
    writeFile(programDir + "SQLUpdate/update.ini", "");
    start();
    dm.reset();
    start();
    EXPECT_EQ(scalar("select count(*) from naplo where sor = 'egy'"), "1") << "created only while missing";
    EXPECT_EQ(scalar("select count(*) from naplo where sor = 'minden'"), "2") << "a line without ':' runs at every start";
    EXPECT_EQ(scalar("select count(*) from information_schema.tables where table_name = 'ketto'"), "0")
        << "commented lines are skipped";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SchemaScripts, AFailingCreationScriptStopsTheStartNamingItAndAListIsReadWhole)
{
    // The owner row with its old version makes the upgrade script due. Without it the script would
    // wait anyway, and the empty naplo below would prove nothing about the failure.
    database.exec("CREATE TABLE naplo (sor text); CREATE TABLE tulajdonos (nev varchar(80), verzio varchar(10));"
                  "CREATE TABLE verzio (verzio_kod serial primary key, update varchar(30));"
                  "INSERT INTO tulajdonos VALUES ('Rendelő', '0.1');");
    // Past the hundredth line of the list.
    QByteArray list;
    for (int i = 0; i < 120; ++i)
        list += "; megjegyzes " + QByteArray::number(i) + "\n";
    list += "hibas:hibas.sql\nutana:utana.sql\n";
    writeFile(programDir + "SQL/Create.ini", list);
    // The CREATE succeeds and the INSERT after it fails, as there is no table nincs. That hibas is
    // missing afterwards therefore shows that the whole script was undone, not just its last
    // statement.
    writeFile(programDir + "SQL/hibas.sql", "CREATE TABLE hibas (a int); INSERT INTO nincs VALUES (1);");
    writeFile(programDir + "SQL/utana.sql", "CREATE TABLE utana (a int);");
    writeFile(programDir + "SQLUpdate/update.ini", "frissites.sql\n");
    writeFile(programDir + "SQLUpdate/frissites.sql", "INSERT INTO naplo VALUES ('frissites');");

    // Made by hand instead of through start, because the return value of DataModuleCreate is what
    // is tested.
    dm = std::make_unique<TDM>();
    EXPECT_FALSE(dm->DataModuleCreate()) << "the start stops";
    // Has to be an ASSERT: the lines below index the first message, which would be out of range if
    // none had been shown.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("A(z) hibas.sql adatbázis-szkript nem futott le, ezért a program leáll!\n"))
        << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains("nincs")) << "with the server's message";
    EXPECT_EQ(scalar("select count(*) from information_schema.tables where table_name in ('hibas', 'utana')"), "0")
        << "rolled back whole, and nothing after it runs";
    EXPECT_EQ(scalar("select count(*) from naplo"), "0") << "nor the upgrade scripts";
    dm.reset();

    // Mended, the next start runs it and the lines after it.
    dialogs.shown.clear();
    writeFile(programDir + "SQL/hibas.sql", "CREATE TABLE hibas (a int);");
    dm = std::make_unique<TDM>();
    EXPECT_TRUE(dm->DataModuleCreate());
    EXPECT_EQ(scalar("select count(*) from information_schema.tables where table_name in ('hibas', 'utana')"), "2");
    // The one row comes from frissites.sql, which was held back by the failure and runs now that
    // the creation list went through to its end.
    EXPECT_EQ(scalar("select count(*) from naplo"), "1");
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(SchemaScripts, MissingListFilesAreReported)
{
    // Nothing is written into programDir in this test, so both lists are missing from the start.
    database.exec("CREATE TABLE tulajdonos (nev varchar(80), verzio varchar(10));");
    start();
    EXPECT_TRUE(dialogs.sawText("Az adatbázis ellenőrzése nem hajtható végre a hiányzó CREATE.INI állomány miatt!"));
    // The upgrade scripts wait for an owner row, so one is added, together with the verzio table
    // that logs them, before the message about their list is expected.
    database.exec("CREATE TABLE verzio (verzio_kod serial primary key, update varchar(30));"
                  "INSERT INTO tulajdonos VALUES ('Rendelő', '0.9');");
    dm.reset();
    // Messages of the first start must not be taken for those of the second.
    dialogs.shown.clear();
    start();
    EXPECT_TRUE(dialogs.sawText("Az adatbázis ellenőrzése nem hajtható végre a hiányzó UPDATE.INI állomány miatt!"));
}

TEST_F(SchemaScripts, UpgradeScriptRules)
{
    database.exec("CREATE TABLE tulajdonos (nev varchar(80), verzio varchar(10));"
                  "CREATE TABLE verzio (verzio_kod serial primary key, update varchar(30));"
                  "CREATE TABLE naplo (sor text);"
                  "INSERT INTO verzio (update) VALUES ('regi_script_v2.sql');");
    writeFile(programDir + "SQL/Create.ini", "");
    // regi_script is contained in regi_script_v2.sql, which verzio already logs, so it counts as
    // run. hibas.sql stands before masodik.sql to show that the list goes on after a failed
    // script.
    writeFile(programDir + "SQLUpdate/update.ini", "elso.sql\nregi_script\nhibas.sql\nmasodik.sql\n");
    writeFile(programDir + "SQLUpdate/elso.sql", "INSERT INTO naplo VALUES ('elso');");
    writeFile(programDir + "SQLUpdate/regi_script", "INSERT INTO naplo VALUES ('regi');");
    // The INSERT would succeed by itself; its row has to disappear with the SELECT that fails
    // after it.
    writeFile(programDir + "SQLUpdate/hibas.sql", "INSERT INTO naplo VALUES ('hibas'); SELECT * FROM nincs;");
    writeFile(programDir + "SQLUpdate/masodik.sql", "INSERT INTO naplo VALUES ('masodik');");

    // Without an owner row nothing runs.
    start();
    EXPECT_EQ(scalar("select count(*) from naplo"), "0");
    dm.reset();

    database.exec("INSERT INTO tulajdonos (nev, verzio) VALUES (NULL, '0.1')");
    start();
    EXPECT_EQ(scalar("select string_agg(sor, ',' order by sor) from naplo"), "elso,masodik")
        << "a line covered by a longer logged name is skipped; a failing script is rolled back";
    // Ordered by the serial key, so the names stand in the order in which they were logged. That
    // is why hibas.sql, mended for the next start, comes last further down, although the list has
    // it before masodik.sql.
    EXPECT_EQ(scalar("select string_agg(update, ',' order by verzio_kod) from verzio"),
              "regi_script_v2.sql,elso.sql,masodik.sql")
        << "a script that failed is not recorded as run";
    // The owner's name is still null here, and joining null to a text gives null in SQL, hence the
    // coalesce.
    EXPECT_EQ(scalar("select coalesce(nev, '') || '/' || verzio from tulajdonos"), "/0.1")
        << "the version is not raised past a failed script";
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].contains("hibas.sql: ")) << dialogs.messages()[0].toStdString();
    dm.reset();

    // At the next start the failed script runs again, and only it.
    dialogs.shown.clear();
    // Only the script changes, not the list. elso.sql and masodik.sql are kept from running again
    // by their rows in verzio; otherwise naplo would hold them twice.
    writeFile(programDir + "SQLUpdate/hibas.sql", "INSERT INTO naplo VALUES ('hibas');");
    start();
    EXPECT_EQ(scalar("select string_agg(sor, ',' order by sor) from naplo"), "elso,hibas,masodik");
    EXPECT_EQ(scalar("select string_agg(update, ',' order by verzio_kod) from verzio"),
              "regi_script_v2.sql,elso.sql,masodik.sql,hibas.sql");
    // After a start without a failed script the owner row carries the program's version, and the
    // null name has become "-".
    EXPECT_EQ(scalar("select nev || '/' || verzio from tulajdonos"), "-/" + dm->programVersion());
    EXPECT_TRUE(dialogs.shown.empty());
    dm.reset();

    // The owner's version equals the program's: new lines wait.
    writeFile(programDir + "SQLUpdate/update.ini", "elso.sql\nharmadik.sql\n");
    // harmadik.sql is not in verzio, so nothing but the equal version can be what holds it back.
    writeFile(programDir + "SQLUpdate/harmadik.sql", "INSERT INTO naplo VALUES ('harmadik');");
    start();
    EXPECT_EQ(scalar("select count(*) from naplo where sor = 'harmadik'"), "0");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SchemaScripts, UpgradeWidensPasswordsOfOlderDatabases)
{
    // zenka_user exists before the first start with a jelszo of 20 characters, so the creation
    // list leaves it as it is and only an upgrade script can widen it. 255 is also the length that
    // PasswordsTest allows a hash.
    database.exec("CREATE TABLE zenka_user_group (user_group_kod serial primary key, group_name varchar(20) not null);"
                  "CREATE TABLE zenka_user (user_kod serial primary key, user_gkod integer not null, "
                  " felhasznalo varchar(20) not null, jelszo varchar(20) not null);"
                  "CREATE TABLE tulajdonos (nev varchar(80), verzio varchar(10));"
                  "CREATE TABLE verzio (verzio_kod serial primary key, update varchar(30));"
                  "INSERT INTO tulajdonos VALUES ('Rendelő', '0.1');");
    installSchema();
    start();
    EXPECT_EQ(scalar("select character_maximum_length from information_schema.columns "
                     "where table_name = 'zenka_user' and column_name = 'jelszo'"),
              "255");
}

TEST(Version, TextDropsTheFirstTwoParts)
{
    EXPECT_EQ(GetVersionText("0.0.1.56"), " - v1.56");
    EXPECT_EQ(versionForComparison(GetVersionText("0.0.1.56")), "1.56");
    EXPECT_EQ(GetVersionText(""), "");
}

// A database made before the creation scripts had the date indexes of the
// examination records gets them from the upgrade script, which may run again.
TEST_F(SchemaScripts, DateIndexUpgradeAddsTheMissingIndexesAndRunsAgain)
{
    installSchema();
    TDM &m = start();
    ASSERT_TRUE(m.ZConnection.isOpen());
    // LIKE takes a bare underscore for any character, so both are escaped with a backslash, which
    // the C++ literal has to double.
    const QString indexes = "select count(*) from pg_indexes where indexname like '%\\_datum\\_idx'";
    ASSERT_EQ(scalar(indexes), "9") << "the creation scripts make them";
    // Leaves seven of the nine, as in an older database. The first run has to bring back the two
    // without stumbling over the seven, the second has to accept all nine.
    m.ZConnection.execScript("DROP INDEX dolgozo_alap_datum_idx; DROP INDEX dolgozo_oltas_datum_idx;");
    QFile script(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate/datum_indexek.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(script.readAll());
    m.ZConnection.execScript(sql);
    EXPECT_EQ(scalar(indexes), "9");
    m.ZConnection.execScript(sql);
    EXPECT_EQ(scalar(indexes), "9");
    // The count above goes by the names alone; this looks at the indexed column too. The
    // comparison is a boolean, which the server writes as "t".
    EXPECT_EQ(scalar("select indexdef like '%(datum_kelt)' from pg_indexes where indexname = 'dolgozo_alap_datum_idx'"),
              "t");
}

// The statistics' index on the baselines' employer and journal number: made
// by the creation script, and by the upgrade in an older database, again and again.
TEST_F(SchemaScripts, JournalNumberIndexUpgradeAddsItAndRunsAgain)
{
    installSchema();
    TDM &m = start();
    ASSERT_TRUE(m.ZConnection.isOpen());
    const QString index = "select indexdef from pg_indexes where indexname = 'dolgozo_alap_pkod_naploszam_idx'";
    // The definition made by the creation script is kept, so that the upgrade has to build the
    // very same index, column order included, and not merely one of that name.
    const QString made = scalar(index);
    EXPECT_TRUE(made.endsWith("(dolgozo_alap_pkod, naploszam)")) << made.toStdString();
    m.ZConnection.execScript("DROP INDEX dolgozo_alap_pkod_naploszam_idx;");
    runUpgradeTwice(m, "dolgozo_alap_naploszam_index.sql");
    EXPECT_EQ(scalar(index), made);
}

// A column that takes its value from a wider one of the program's own (a
// picked BNO name, a template's name, the user's place of issue) is as wide
// as its source, in a new database and after the upgrade of an older one;
// the upgrade may run again.
TEST_F(SchemaScripts, ColumnsFilledFromTheProgramsOwnListsAreAsWideAsTheirSource)
{
    installSchema();
    TDM &m = start();
    ASSERT_TRUE(m.ZConnection.isOpen());
    // Asks the database at each call, so the same lambda gives the width before the column is
    // narrowed and after the upgrade.
    const auto width = [this](const char *table, const char *column) {
        return scalar(QStringLiteral("select character_maximum_length from information_schema.columns"
                                     " where table_name = '%1' and column_name = '%2'")
                          .arg(QLatin1String(table), QLatin1String(column)))
            .toInt();
    };
    struct Fill {
        // The column on the left takes its value from the source column on the right:
        // dolgozo_mutet.nev from fixdata_bno.megnevezes, for instance, which therefore must not be
        // the wider of the two.
        const char *table, *column, *sourceTable, *sourceColumn;
        const char *older;   // the older edition's width
    } fills[] = {{"dolgozo_mutet", "nev", "fixdata_bno", "megnevezes", "60"},
                 {"kockazat_pszelemzes", "nev", "kockazat_pszminta", "nev", "80"},
                 {"kockazat_pszelemzes", "kelthely", "zenka_user", "kelthely", "40"},
                 {"dolgozo_labor", "kelthely", "zenka_user", "kelthely", "50"},
                 {"dolgozo_exp", "kelthely", "zenka_user", "kelthely", "50"}};
    QFile script(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQLUpdate/forras_szelesseg.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(script.readAll());
    // Each round narrows one column only, so the script also meets columns that are already wide
    // enough.
    for (const Fill &f : fills) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(QLatin1String(f.table), QLatin1String(f.column)).toStdString());
        const int source = width(f.sourceTable, f.sourceColumn);
        EXPECT_GE(width(f.table, f.column), source) << "a new database";
        // Table names, column names and lengths cannot be sent as parameters of an ALTER TABLE, so
        // the statement is put together from the constants above.
        m.ZConnection.execScript(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE varchar(%3)")
                                     .arg(QLatin1String(f.table), QLatin1String(f.column), QLatin1String(f.older)));
        m.ZConnection.execScript(sql);
        m.ZConnection.execScript(sql);
        EXPECT_GE(width(f.table, f.column), source) << "an upgraded one";
    }
}

// The TAJ look-up among a partner's employees: a number by its digits
// however it is written, another document number as text regardless of
// letter case; served by the partner and number index, which the upgrade
// script makes in an older database.
TEST_F(SchemaScripts, TajLookUpKeepsItsMeaningThroughThePartnerAndNumberIndex)
{
    installSchema();
    TDM &m = start();
    ASSERT_TRUE(m.ZConnection.isOpen());
    m.ZConnection.execScript("DROP INDEX dolgozo_pkod_tajszam_idx;");
    runUpgradeTwice(m, "dolgozo_tajszam_index.sql");
    EXPECT_EQ(scalar("select count(*) from pg_indexes where indexname = 'dolgozo_pkod_tajszam_idx'"), "1");

    // Partner 1 has numbers written in different ways and one that is null. 111222333 belongs to
    // partner 2 alone, so finding it at partner 1 would mean that the partner was ignored.
    m.ZConnection.execScript(
        "INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES"
        " (1, 'Egy Kft.', '1111', 'Budapest', 'Fő u. 1.'), (2, 'Kettő Kft.', '1111', 'Budapest', 'Fő u. 2.');"
        "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (10, 1, 'Központ'), (20, 2, 'Központ');"
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, taj) VALUES"
        " (1, 10, 'Egy', '123-456-788'), (1, 10, 'Kettő', ' 987 654 321 '), (1, 10, 'Három', 'ab-12 x'),"
        " (1, 10, 'Négy', '555-x55'), (1, 10, 'Öt', NULL), (2, 20, 'Hat', '111222333');");
    // Digits with blanks and hyphens are compared by the digits alone. As soon as there is a
    // letter, the hyphens count and only letter case is ignored: "AB-12 X" finds 'ab-12 x',
    // "ab12x" does not. "55555" does not find '555-x55', as the letter is not dropped. Texts
    // without a digit or letter find nothing, not even the employee without a number.
    const struct {
        const char *typed;
        int partner;
        bool taken;
    } cases[] = {
        {"123456788", 1, true},     {"123 456 788", 1, true}, {" 123-456-788 ", 1, true},
        {"987-654-321", 1, true},   {"123456788", 2, false},  {"111-222-333", 1, false},
        {"AB-12 X", 1, true},       {"ab12x", 1, false},      {"555x55", 1, false},
        {"555-X55", 1, true},       {"55555", 1, false},      {"---", 1, false},
        {"", 1, false},             {"111 222 333", 2, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDM::TajTakenAtPartner(m.ZConnection, QString::fromUtf8(c.typed), c.partner), c.taken)
            << '"' << c.typed << "\" at " << c.partner;

    // The batch look-up gives each number the single one's answer; and an
    // earlier number of the list, written as it stands, takes a later one
    // exactly when the single look-up would find it among the employees.
    for (const int partner : {1, 2}) {
        QStringList typed;
        for (const auto &c : cases)
            typed << QString::fromUtf8(c.typed);
        // The whole list is passed for either partner, and taken follows its order, so the answer
        // for case i stands at index i; the other partner's cases are skipped below.
        const TajMatches batch = TajsAtPartner(m.ZConnection, typed, partner);
        for (size_t i = 0; i < std::size(cases); ++i)
            if (cases[i].partner == partner)
                EXPECT_EQ(batch.taken[i], cases[i].taken) << '"' << cases[i].typed << "\" at " << partner;
    }
    const QStringList list{"123 456 789", "AB-1", "123456789", " 123-456-789", "ab-1", "ab1", "", "---",
                           "123-456-789x", "ab-1 "};
    // Partner 3 is inserted only further down, so here the numbers can match each other but no
    // employee.
    const TajMatches batch = TajsAtPartner(m.ZConnection, list, 3);
    // The values are positions in the list. "123456789" at 2 has the digits of "123 456 789" at 0,
    // and " 123-456-789" at 3 those of both. The remaining entries are left to the comparison with
    // the single look-up.
    EXPECT_EQ(batch.earlier[2], std::vector<int>{0});
    EXPECT_EQ(batch.earlier[3], (std::vector<int>{0, 2}));
    m.ZConnection.execScript("INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES"
                             " (3, 'Három Kft.', '1111', 'Budapest', 'Fő u. 3.');"
                             "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (30, 3, 'Központ');");
    for (int i = 0; i < list.size(); ++i) {
        // An empty entry is stored as null, the way an employee without a number stands in the
        // table.
        m.ZConnection.exec(QStringLiteral("INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, taj) VALUES (3, 30, 'Próba', $1)"),
                           {list[i].isEmpty() ? QVariant() : QVariant(list[i])});
        for (int j = i + 1; j < list.size(); ++j) {
            const auto &e = batch.earlier[size_t(j)];
            EXPECT_EQ(std::find(e.begin(), e.end(), i) != e.end(), TDM::TajTakenAtPartner(m.ZConnection, list[j], 3))
                << '"' << list[i].toStdString() << "\" before \"" << list[j].toStdString() << '"';
        }
        // Leaves partner 3 without employees, so in the next round a hit can come only from the
        // one number then stored.
        m.ZConnection.execScript("DELETE FROM dolgozo WHERE dolgozo_pkod = 3");
    }

    // Both look-ups can be answered from the index (the table is too small
    // for the planner to prefer it on its own).
    m.ZConnection.execScript("SET enable_seqscan = off; SET enable_bitmapscan = off;");
    // PostgreSQL uses an index on an expression only if the query has the same expression, so this
    // text and the upgrade script have to change together. It drops hyphens and blanks and raises
    // the letters: 'ab-12 x' gives 'AB12X'. So does 'ab12x', which the look-up tells apart, so
    // this key only narrows the search.
    for (const char *where : {"upper(translate(taj, '- ', '')) = '123456788'",
                              "upper(translate(taj, '- ', '')) = upper(translate('ab-12 x', '- ', ''))"})
    {
        // The first line of an index scan's plan names the index. A bitmap scan would name it only
        // on a line beneath, which is why that kind is switched off too.
        const QString plan = scalar(QStringLiteral("EXPLAIN SELECT 1 FROM dolgozo WHERE dolgozo_pkod = 1 AND ") + where);
        EXPECT_TRUE(plan.contains("dolgozo_pkod_tajszam_idx")) << where << ": " << plan.toStdString();
    }
    m.ZConnection.execScript("RESET enable_seqscan; RESET enable_bitmapscan;");
}
