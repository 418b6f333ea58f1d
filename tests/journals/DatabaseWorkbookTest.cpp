// The whole-database workbook on the test cluster: what the export writes,
// the round trip through it on the program's schema, the checks that refuse
// a workbook before anything is emptied, and a refused row rolling all back.
#include "journals/exchange/DatabaseExport.h"
#include "journals/exchange/DatabaseImport.h"
#include "journals/exchange/DatabaseWorkbook.h"
#include "platform/files/Workbook.h"
#include "platform/files/XlsxWriter.h"
#include "tests/core/DataModuleFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zenka;

namespace {

using Rows = std::vector<QStringList>;
// rows[r][c] lands in sheet row r, column c, both counted from zero, so rows[0][0] is A1. Table
// sheets in these tests hold the column count in A1, the row count in A2, column names from B1 and
// data from B2.
struct Sheet {
    QString name;
    Rows rows;
};

// A workbook of text cells, for the cases the export does not make.
void writeBook(const QString &path, const std::vector<Sheet> &sheets)
{
    // Empty strings are skipped rather than written, so a case can leave a cell blank in the
    // middle of a row, and the rows may differ in length.
    files::XlsxWriter book(path);
    for (const Sheet &s : sheets) {
        book.addSheet(s.name);
        for (int r = 0; r < int(s.rows.size()); ++r)
            for (int c = 0; c < s.rows[size_t(r)].size(); ++c)
                if (!s.rows[size_t(r)][c].isEmpty())
                    book.writeText(r, c, s.rows[size_t(r)][c]);
    }
    book.close();
}

// Every row of every table the export writes, as the server's text, sorted:
// two databases with equal snapshots hold the same data.
QStringList snapshot(db::Connection &c)
{
    // The table list is read anew on each call, so a table created between two snapshots adds its
    // rows to the second. Sequences are not part of the result, which is why the import tests call
    // nextval separately.
    QStringList all;
    for (const QString &t : WorkbookTableNames(c)) {
        // Casting the whole row gives one text such as (1,abc,), where a null shows as nothing and
        // an empty text as "", so the two stay distinct. Without ORDER BY the server may return
        // equal data in a different order.
        const db::ResultPtr r =
            c.exec(QStringLiteral("SELECT t::text FROM %1 t ORDER BY 1").arg(t));
        for (int i = 0; i < PQntuples(r.get()); ++i)
            all << t + QLatin1Char(' ') + QString::fromUtf8(PQgetvalue(r.get(), i, 0));
    }
    return all;
}

class SmallDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // a_gyerek sorts before szulo but refers to it, so loading by name order would break the
        // foreign key. The rows give their keys explicitly, which does not advance the serial
        // sequences; the gaps (1, 5 and 3, 7) tell the highest key from the row count.
        database.exec(QStringLiteral(
            "CREATE TABLE szulo (kod serial PRIMARY KEY, nev varchar(40) NOT NULL, megjegyzes text);"
            "CREATE TABLE a_gyerek (kod serial PRIMARY KEY, szulo_kod integer NOT NULL REFERENCES szulo (kod),"
            " osszeg numeric(10,2), mikor timestamp, aktiv boolean);"
            "CREATE TABLE ures (kod serial PRIMARY KEY, x integer);"
            "CREATE TABLE pgx (kod integer);"
            "CREATE TABLE sqlx (kod integer);"
            "CREATE TABLE pg (kod integer);"
            "INSERT INTO szulo (kod, nev, megjegyzes) VALUES (1, 'Árvíztűrő Tükörfúrógép', NULL),"
            " (5, 'Őz \"Ödön\"', 'két\nsor');"
            "INSERT INTO a_gyerek (kod, szulo_kod, osszeg, mikor, aktiv) VALUES"
            " (3, 5, 12.50, '2024-03-15 08:30:00.123456', true), (7, 1, NULL, NULL, false);"));
        connection = database.connect();
        path = dir.path() + QStringLiteral("/adatbazis.xlsx");
    }
    QString scalar(const QString &sql) { return database.scalar(sql); }

    // Members are destroyed in reverse order, so the connection goes before the database it was
    // opened on.
    test::TestDatabase database;
    std::unique_ptr<db::Connection> connection;
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST(ExcelColumnLetters, SingleLettersThenTwoUpToGZ)
{
    // Indexes count from zero, and there is no zero digit: 26 is AA, not BA. For 207, 207 / 26
    // gives 7 with 25 left over, hence G and Z. A table of 207 columns ends there, because column
    // A is kept for the counts.
    const std::pair<int, const char *> cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {207, "GZ"}};
    for (const auto &[index, letters] : cases)
        EXPECT_EQ(ExcelColumnLetters(index), QString::fromLatin1(letters)) << index;
}

TEST_F(SmallDatabaseTest, ExportWritesTheIndexAndASheetPerTableWithCountsNamesAndServerText)
{
    // Two rows in szulo and two in a_gyerek make 4; the empty tables and the lines of the index
    // add nothing.
    const ExportCounts counts = ExportDatabaseToWorkbook(*connection, path);
    EXPECT_EQ(counts.rows, 4);

    const files::Workbook book(path);
    // The underscore matches any character: pgx and sqlx are left out, pg is not.
    EXPECT_EQ(book.sheetNames(), QStringList({"Táblák", "a_gyerek", "pg", "szulo", "ures"}));
    // The index is the active sheet of the exported book. It has no heading: table names start in
    // A1, one to a row, so four tables give four rows.
    const files::WorkbookSheet index = book.activeSheet();
    EXPECT_EQ(index.name, "Táblák");
    EXPECT_EQ(index.rowCount(), 4);
    EXPECT_EQ(index.text(0, 0), "a_gyerek");

    const files::WorkbookSheet child = book.sheet("a_gyerek");
    // A1 holds the number of columns and A2 the number of data rows, which pushes the names one
    // column to the right, hence k + 1 below.
    EXPECT_EQ(child.text(0, 0), "5");
    EXPECT_EQ(child.text(1, 0), "2");
    const QStringList names = {"kod", "szulo_kod", "osszeg", "mikor", "aktiv"};
    for (int k = 0; k < names.size(); ++k)
        EXPECT_EQ(child.text(0, k + 1), names[k]);
    // Rows in the server's order; values as the server writes them, null empty.
    const int first = child.text(1, 1) == "3" ? 1 : 2, second = 3 - first;
    // The row with key 3 may stand in either data row; 3 - first gives the other one (1 and 2
    // swap). The trailing zero of 12.50 survives because the cell carries the server's text, where
    // a plain number would read 12.5.
    EXPECT_EQ(child.text(first, 3), "12.50");
    EXPECT_EQ(child.text(first, 4), "2024-03-15 08:30:00.123456");
    EXPECT_EQ(child.text(first, 5), "t");
    EXPECT_EQ(child.text(second, 3), "");
    EXPECT_EQ(child.text(second, 5), "f");

    // An empty table still gets its counts and column names. Its second row exists just for the 0
    // in A2, which makes rowCount 2.
    const files::WorkbookSheet empty = book.sheet("ures");
    EXPECT_EQ(empty.text(0, 0), "2");
    EXPECT_EQ(empty.text(1, 0), "0");
    EXPECT_EQ(empty.text(0, 1), "kod");
    EXPECT_EQ(empty.rowCount(), 2);
}

TEST_F(SmallDatabaseTest, ExportRefusesWhatASheetCannotHoldAndLeavesNoFile)
{
    // The names run from o0 to o207, one column more than a sheet takes.
    QStringList wide;
    for (int i = 0; i < 208; ++i)
        wide << QStringLiteral("o%1 integer").arg(i);
    const struct {
        const char *name;
        QString sql;
        const char *said;
    } cases[] = {
        {"208 columns", "CREATE TABLE szeles (" + wide.join(", ") + ")", "208 oszlopa van"},
        {"a long value", "CREATE TABLE hosszu (t text); INSERT INTO hosszu VALUES (repeat('ő', 32768))",
         "hosszabb 32767 karakternél"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        database.exec(c.sql);
        try {
            ExportDatabaseToWorkbook(*connection, path);
            ADD_FAILURE() << "exported";
        } catch (const files::WorkbookError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.said))) << e.what();
        }
        // Nothing has been exported successfully to this path yet, so a file found here could come
        // only from the refused export, under its final name or the .part name.
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(QFile::exists(path + ".part"));
        // Each case creates one of the two tables, so IF EXISTS covers the other. A table left
        // behind would make the later exports fail for the wrong reason.
        database.exec("DROP TABLE IF EXISTS szeles; DROP TABLE IF EXISTS hosszu");
    }
    // Exactly 207 columns and a value of 32767 characters fit.
    wide.removeLast();
    database.exec("CREATE TABLE szeles (" + wide.join(", ") + "); INSERT INTO szeles (o0) VALUES (1);"
                  "CREATE TABLE hosszu (t text); INSERT INTO hosszu VALUES (repeat('ő', 32767))");
    ExportDatabaseToWorkbook(*connection, path);
    const files::Workbook book(path);
    // Column A holds the counts, so o206, the 207th column, stands at index 207, which is GZ1.
    EXPECT_EQ(book.sheet("szeles").text(0, 207), "o206");
    // The limit counts characters, not bytes: ő takes two bytes in UTF-8, so this value is 65534
    // bytes long and still fits.
    EXPECT_EQ(book.sheet("hosszu").text(1, 1).size(), 32767);
}

TEST_F(SmallDatabaseTest, ImportLoadsParentsFirstNullsAsEmptyCellsAndSetsTheSequences)
{
    ExportDatabaseToWorkbook(*connection, path);
    // The snapshot must be taken before the changes below, as it stands for the state the workbook
    // holds.
    const QStringList before = snapshot(*connection);
    // Other rows meanwhile, and a table the workbook does not list.
    database.exec("INSERT INTO ures (x) VALUES (1); INSERT INTO szulo (kod, nev) VALUES (20, 'más');"
                  "CREATE TABLE marad (n integer); INSERT INTO marad VALUES (9)");

    const files::Workbook book(path);
    // CheckWorkbook turns the book into a plan without touching the data, and LoadWorkbook carries
    // the plan out, so a bad workbook is refused before the tables are emptied.
    const ImportCounts counts = LoadWorkbook(*connection, CheckWorkbook(*connection, book));

    EXPECT_EQ(counts.tables, 2);   // the empty tables load nothing
    EXPECT_EQ(counts.rows, 4);
    QStringList after = snapshot(*connection);
    // The import leaves a table missing from the index alone, so marad keeps its row. The entry is
    // the table name, a blank and the row's text.
    after.removeAll("marad (9)");
    EXPECT_EQ(after, before);
    EXPECT_EQ(scalar("SELECT count(*) FROM marad"), "1");
    // A listed table is emptied even when its sheet has no data rows.
    EXPECT_EQ(scalar("SELECT count(*) FROM ures"), "0");
    EXPECT_EQ(scalar("SELECT megjegyzes IS NULL FROM szulo WHERE kod = 1"), "t");
    // Each sequence continues after the highest loaded key: 5 gives 6 and 7 gives 8. An empty
    // table starts again at 1, although the row added to ures after the export had already drawn
    // that number.
    EXPECT_EQ(scalar("SELECT nextval('szulo_kod_seq')"), "6");
    EXPECT_EQ(scalar("SELECT nextval('a_gyerek_kod_seq')"), "8");
    EXPECT_EQ(scalar("SELECT nextval('ures_kod_seq')"), "1");
    EXPECT_FALSE(connection->inTransaction());
}

TEST_F(SmallDatabaseTest, AnEmptyCellInARequiredTextColumnLoadsAsEmptyText)
{
    // The a_gyerek sheet declares no columns and no rows, which is accepted for an empty table.
    writeBook(path, {{"Táblák", {{"szulo"}, {"a_gyerek"}}},
                     {"szulo", {{"3", "kod", "nev", "megjegyzes"}, {"1", "4", "", ""}}},
                     {"a_gyerek", {{"0"}, {"0"}}}});
    const files::Workbook book(path);
    LoadWorkbook(*connection, CheckWorkbook(*connection, book));
    // Both cells are empty, but nev is NOT NULL and megjegyzes is not, so the first loads as an
    // empty text and the second as null.
    EXPECT_EQ(scalar("SELECT nev = '' AND megjegyzes IS NULL FROM szulo WHERE kod = 4"), "t");
}

TEST_F(SmallDatabaseTest, AWorkbookThatDisagreesWithItselfOrTheCatalogueIsRefusedNamingSheetAndCell)
{
    // This sheet agrees with itself and with the catalogue, so in the cases that reuse it the
    // fault lies in the index or in another sheet.
    const Sheet good = {"szulo", {{"2", "kod", "nev"}, {"1", "9", "Új"}}};
    // The counts in A1 and A2 fix the area that must be filled. With A1 = 1 the name in C1 lies
    // outside it; with A1 = 3 the names must reach D1, which is empty; with A2 = 1 the data ends
    // in row 2, so B3 is too many. Column names are compared whole, so the text with the semicolon
    // is just one unknown name.
    const struct {
        const char *name;
        std::vector<Sheet> sheets;
        const char *said;
    } cases[] = {
        {"no index", {good}, "nincs „Táblák” munkalap"},
        {"empty index", {{"Táblák", {}}, good}, "„Táblák” munkalap A1 cellája üres"},
        {"missing sheet", {{"Táblák", {{"szulo"}, {"ures"}}}, good}, "nincs „ures” munkalap, pedig a(z) „Táblák” munkalap A2"},
        {"unknown table", {{"Táblák", {{"szulo"}, {"nincs_ilyen"}}}, good}, "A2 cellájában álló „nincs_ilyen” tábla"},
        {"A1 not a number", {{"Táblák", {{"szulo"}}}, {"szulo", {{"két", "kod", "nev"}, {"1", "9", "Új"}}}},
         "„szulo” munkalap A1 cellájában nem az oszlopok száma áll, hanem „két”"},
        {"A2 negative", {{"Táblák", {{"szulo"}}}, {"szulo", {{"2", "kod", "nev"}, {"-1", "9", "Új"}}}},
         "„szulo” munkalap A2 cellájában nem a sorok száma áll"},
        {"A1 too small", {{"Táblák", {{"szulo"}}}, {"szulo", {{"1", "kod", "nev"}, {"1", "9", "Új"}}}},
         "„szulo” munkalap C1 cellájában adat áll"},
        {"A1 too large", {{"Táblák", {{"szulo"}}}, {"szulo", {{"3", "kod", "nev"}, {"1", "9", "Új"}}}},
         "„szulo” munkalap D1 cellája üres"},
        {"A2 too small", {{"Táblák", {{"szulo"}}}, {"szulo", {{"2", "kod", "nev"}, {"1", "9", "Új"}, {"", "10", "Más"}}}},
         "„szulo” munkalap B3 cellájában adat áll"},
        {"unknown column", {{"Táblák", {{"szulo"}}}, {"szulo", {{"2", "kod", "nev; DROP TABLE szulo"}, {"1", "9", "Új"}}}},
         "„szulo” munkalap C1 cellájában álló „nev; DROP TABLE szulo” oszlop nincs"},
        {"column twice", {{"Táblák", {{"szulo"}}}, {"szulo", {{"2", "kod", "kod"}, {"1", "9", "9"}}}},
         "C1 cellájában a(z) „kod” oszlop másodszor"},
    };
    const QStringList before = snapshot(*connection);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file. The previous book went out of scope at the end of
        // its pass, before this write.
        writeBook(path, c.sheets);
        const files::Workbook book(path);
        try {
            CheckWorkbook(*connection, book);
            ADD_FAILURE() << "accepted";
        } catch (const WorkbookImportError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.said))) << e.what();
        }
    }
    // The loop calls CheckWorkbook alone, so equal snapshots show that checking changes no rows.
    EXPECT_EQ(snapshot(*connection), before);
}

TEST_F(SmallDatabaseTest, ARefusedRowRollsEverythingBackNamingTableRowAndTheServersMessage)
{
    // The base tables of the program: the truncation must be undone too.
    database.exec("CREATE TABLE tulajdonos (id serial PRIMARY KEY); INSERT INTO tulajdonos DEFAULT VALUES");
    // rows[0] is the heading, so rows[i] becomes sheet row i + 1 and holds key i + 10: the keys
    // run from 11 to 160.
    Rows rows = {{"2", "kod", "nev"}};
    for (int i = 1; i <= 150; ++i)
        rows.push_back({"", QString::number(i + 10), QStringLiteral("Név %1").arg(i)});
    rows[1][0] = "150";
    // rows[11] holds key 21, which replaces the 141 in rows[131]. The child row refers to key 11,
    // which exists, so the repeated key is the one fault in the book.
    rows[131][1] = rows[11][1];   // sheet row 132 repeats the key of sheet row 12
    writeBook(path, {{"Táblák", {{"szulo"}, {"a_gyerek"}}}, {"szulo", rows},
                     {"a_gyerek", {{"2", "kod", "szulo_kod"}, {"1", "1", "11"}}}});
    const QStringList before = snapshot(*connection);
    const files::Workbook book(path);
    try {
        LoadWorkbook(*connection, CheckWorkbook(*connection, book));
        ADD_FAILURE() << "loaded";
    } catch (const WorkbookImportError &e) {
        EXPECT_TRUE(e.message().contains("„szulo” tábla sorát nem fogadta el a szerver (a(z) „szulo” munkalap 132. sora)"))
            << e.what();
        // PostgreSQL names the primary key constraint szulo_pkey by default, so finding it shows
        // that the server's own message is passed on. The repeated key gets through CheckWorkbook
        // and is refused by the server during the load.
        EXPECT_TRUE(e.message().contains("szulo_pkey")) << e.what();
    }
    EXPECT_EQ(snapshot(*connection), before);
    // The index does not list tulajdonos, so its row is counted separately to show that the
    // rollback covers more than the listed tables.
    EXPECT_EQ(scalar("SELECT count(*) FROM tulajdonos"), "1");
    EXPECT_FALSE(connection->inTransaction());
}

TEST_F(SmallDatabaseTest, SheetsAreFoundByNameInAnOldFormatWorkbookToo)
{
    // The macro must expand to a string literal, because it is joined to the rest of the path at
    // compile time.
    const QString fixture = QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/adatbazis.xls");
    const files::Workbook book(fixture);
    const ImportPlan plan = CheckWorkbook(*connection, book);
    // The plan puts szulo before a_gyerek, the order the foreign key needs.
    EXPECT_EQ(plan.tables, QStringList({"szulo", "a_gyerek"}));
    LoadWorkbook(*connection, plan);
    EXPECT_EQ(scalar("SELECT string_agg(kod || ':' || nev, ',' ORDER BY kod) FROM szulo"), "2:Újpesti Ödön,8:Éva");
    EXPECT_EQ(scalar("SELECT osszeg FROM a_gyerek WHERE kod = 1"), "3.25");
}

namespace {

class ProgramSchemaTest : public test::DataModuleFixture {
protected:
    // The base SetUp has to run before startWithSchema; the test then works through
    // dm->ZConnection.
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
    }
};

} // namespace

TEST_F(ProgramSchemaTest, AWholeDatabaseRoundTripRestoresEveryRowAndTheNextKeys)
{
    // Rows with key gaps in linked tables whose names sort children first.
    database.exec(QStringLiteral(
        "INSERT INTO zenka_user_group (group_name) VALUES ('Próba');"
        "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser)"
        " SELECT user_group_kod, 'admin', 'x', 'Admin Ádám', 'Próba', true FROM zenka_user_group;"
        "INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES (3, 'Őrség Kft.', '9941', 'Őriszentpéter', 'Fő u. 1'),"
        " (9, 'Üveggyár Zrt.', '6720', 'Szeged', 'Tisza L. krt. 2');"
        "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (4, 3, 'Üzem'), (12, 9, 'Raktár');"
        "INSERT INTO kockazat_felmero (kockazat_felmero_kod, kockazat_felmero_pkod, kockazat_felmero_tkod, technologia)"
        " VALUES (6, 9, 12, 'Hegesztés');"
        "INSERT INTO biokockazat (biokockazat_kod, biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod)"
        " VALUES (2, 9, 12, 6);"));
    const QString path = dir.path() + "/teljes.xlsx";
    ExportDatabaseToWorkbook(dm->ZConnection, path);
    const QStringList before = snapshot(dm->ZConnection);

    // Work done after the export: a new partner, and a group in a table that
    // emptying the base tables leaves (its old rows would collide).
    database.exec("INSERT INTO partner (nev, isz, telepules, cim) VALUES ('Más', '1111', 'Budapest', 'Út 3');"
                  "INSERT INTO zenka_user_group (group_name) VALUES ('Más')");
    const files::Workbook book(path);
    const ImportCounts counts = LoadWorkbook(dm->ZConnection, CheckWorkbook(dm->ZConnection, book));

    // The test fills six tables itself and tables without rows are not counted, so more than six
    // means that rows the schema brings along are loaded too.
    EXPECT_GT(counts.tables, 6);
    EXPECT_EQ(snapshot(dm->ZConnection), before);
    // The highest exported keys are 9, 12, 2 and 1, so the next ones are 10, 13, 3 and 2. The
    // group added after the export had taken a number as well, but the restored rows alone decide
    // where the sequence goes on.
    EXPECT_EQ(scalar("SELECT nextval('partner_partner_kod_seq')"), "10");
    EXPECT_EQ(scalar("SELECT nextval('telephely_telephely_kod_seq')"), "13");
    EXPECT_EQ(scalar("SELECT nextval('biokockazat_biokockazat_kod_seq')"), "3");
    EXPECT_EQ(scalar("SELECT nextval('zenka_user_group_user_group_kod_seq')"), "2");
}
