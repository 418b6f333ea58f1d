// Field maps of the migration from the older edition and the copy of one old
// row through them: the line rules, the file found in any letter case, typed
// and null values, pairs that cannot be copied, and the owner step's stop.
#include "journals/migration/CopyMappedRow.h"
#include "journals/migration/CopyStopped.h"
#include "journals/migration/FieldMap.h"
#include "journals/ImportSequences.h"
#include "journals/migration/ImportOptions.h"
#include "journals/migration/OldDatabase.h"
#include "platform/db/Query.h"
#include "platform/files/ParadoxWriter.h"
#include "tests/core/DataModuleFixture.h"

using namespace zenka;
using files::ParadoxType;

namespace {

TEST(FieldMapRules, LinesBecomePairsAsWritten)
{
    // One character over the limit: 999 characters of a new name are kept and the last is dropped.
    const QString longName(1000, QLatin1Char('x'));
    // A line without the separator, a hyphen with a blank on each side, still becomes a pair, with
    // the whole line as oldName and separated false. That lets the copy report it by line number
    // instead of losing it.
    struct Case {
        QString line;
        bool pair;        // not a comment
        bool separated;
        QString oldName;
        QString newName;
    } cases[] = {
        {"; NEV - nev", false, false, {}, {}},
        {";", false, false, {}, {}},
        {"NEV - nev", true, true, "NEV", "nev"},
        {"NEV-nev", true, false, "NEV-nev", {}},
        {"", true, false, "", {}},
        {" NEV - nev ", true, true, " NEV", "nev "},            // nothing trimmed
        {"A - b - c", true, true, "A", "b - c"},                // the first separator splits
        {"X - " + longName, true, true, "X", longName.left(999)},
        {" ; comment only at the first character", true, false, " ; comment only at the first character", {}},
    };
    for (const Case &c : cases) {
        const FieldMap map = FieldMap::fromLines("m.imp", {c.line});
        // The assertion also guards front() below, which must not be called on an empty list.
        ASSERT_EQ(map.pairs().size(), c.pair ? 1u : 0u) << c.line.toStdString();
        if (!c.pair)
            continue;
        const FieldMap::Pair &p = map.pairs().front();
        EXPECT_EQ(p.separated, c.separated) << c.line.toStdString();
        EXPECT_EQ(p.oldName, c.oldName) << c.line.toStdString();
        EXPECT_EQ(p.newName, c.newName) << c.line.toStdString();
        // Line numbers count from 1, and each map here has a single line.
        EXPECT_EQ(p.line, 1);
    }
}

class CopyMappedRowTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        installSchema();
        start();
        // The columns are chosen for the edge cases: nev is narrower than the old value, alap has
        // a default to keep, darab takes no free text and kod fills itself.
        database.exec("CREATE TABLE celtabla (kod serial PRIMARY KEY, nev varchar(5), datum date,"
                      " jelzo boolean, ertek numeric(6,2), darab integer, alap varchar(10) DEFAULT 'alap')");
        target.setConnection(&dm->ZConnection);
        // The query selects the whole table so that the appended row has a field for each column a
        // map may name.
        target.sql = QStringList{"select *", "from celtabla"};
        target.open();
    }

    // NEV text, DATUM date, JELZO logical, ERTEK number, DARAB text, ALAP text;
    // the second row is all null.
    QString writeOld(const QString &file = "regi.DB")
    {
        files::ParadoxWriter w;
        const QString path = dir.filePath(file);
        // EXPECT is used because ASSERT returns without a value and so does not compile in a
        // function that returns a QString.
        EXPECT_TRUE(w.create(path,
                             {{"NEV", ParadoxType::Alpha, 20},
                              {"DATUM", ParadoxType::Date, 4},
                              {"JELZO", ParadoxType::Logical, 1},
                              {"ERTEK", ParadoxType::Number, 8},
                              {"DARAB", ParadoxType::Alpha, 10},
                              {"ALAP", ParadoxType::Alpha, 10}},
                             files::CodePage::Cp1250));
        // "sok" is no number, so it cannot go into the integer column darab, while the other
        // values suit the columns of the same name.
        w.addRow({QStringLiteral("Kovács Éva"), QDate(1999, 12, 31), true, 12.5, QStringLiteral("sok"),
                  QStringLiteral("régi")});
        w.addRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        EXPECT_TRUE(w.close());
        return path;
    }

    // Meant for a table with one row. The cast writes a boolean as true rather than t, and a null
    // comes back as the word NULL, distinct from an empty text.
    QString stored(const QString &column) { return scalar("select coalesce(" + column + "::text, 'NULL') from celtabla"); }

    db::Query target;
};

} // namespace

TEST_F(CopyMappedRowTest, TypedValuesArriveAndPairsThatCannotBeCopiedAreSkipped)
{
    OldTable old(writeOld());
    const FieldMap map = FieldMap::fromLines(
        "celtabla.imp", {"; DARAB - darab", "NEV - nev", "DATUM - datum", "JELZO - jelzo", "ERTEK - ertek",
                         "DARAB - darab", "NINCS - nev", "NEV - nincs", "NEV-nev", "", "ALAP - kod"});
    // The copy fills the fields of the row that append opens, and post then stores it, so the
    // three calls must keep this order.
    target.append();
    const QStringList skipped = CopyMappedRow(old, 0, map, target);
    target.post();

    // The width counts characters: "Kovács Éva" keeps five of them, although á takes two bytes in
    // UTF-8.
    EXPECT_EQ(stored("nev"), "Kovác") << "cut to the column's width";
    EXPECT_EQ(stored("datum"), "1999-12-31");
    EXPECT_EQ(stored("jelzo"), "true");
    EXPECT_EQ(stored("ertek"), "12.50");
    EXPECT_EQ(stored("darab"), "NULL") << "a text that is no number skips its pair only";
    // The map sends ALAP to kod and names no source for alap, so the default stays.
    EXPECT_EQ(stored("alap"), "alap");
    // The line numbers name every pair left out, with its reason.
    ASSERT_EQ(skipped.size(), 6) << skipped.join('\n').toStdString();
    EXPECT_TRUE(skipped[0].startsWith("celtabla.imp, 7. sor")) << skipped[0].toStdString();
    EXPECT_TRUE(skipped[0].contains("NINCS"));
    EXPECT_TRUE(skipped[1].contains("nincs oszlop"));
    EXPECT_TRUE(skipped[2].contains("elválasztó"));
    EXPECT_TRUE(skipped[3].startsWith("celtabla.imp, 10. sor"));
    // Then the values this row's columns refused, in map order.
    EXPECT_TRUE(skipped[4].startsWith("celtabla.imp, 6. sor")) << skipped[4].toStdString();
    EXPECT_TRUE(skipped[5].startsWith("celtabla.imp, 11. sor")) << "a text into the serial key is refused by its type";
}

TEST_F(CopyMappedRowTest, NullsKeepTheDefaultsAndTheOwnerStepStops)
{
    OldTable old(writeOld());
    const FieldMap map = FieldMap::fromLines("m.imp", {"NEV - nev", "DATUM - datum", "ALAP - alap"});
    target.append();
    // Row 1 is all null. A null is not a failure, so nothing is reported as skipped.
    EXPECT_TRUE(CopyMappedRow(old, 1, map, target).isEmpty());
    target.post();
    EXPECT_EQ(stored("alap"), "alap") << "a null old value leaves the column's default";
    EXPECT_EQ(stored("nev"), "NULL");

    target.append();
    // The first pair is sound and the second names an old column that does not exist. With
    // PairFailure::Stop this throws CopyStopped, where the earlier call without that argument
    // listed the pair and went on. The row appended above is not posted.
    const FieldMap broken = FieldMap::fromLines("tulajdonos.imp", {"NEV - nev", "NINCS - datum"});
    try {
        CopyMappedRow(old, 0, broken, target, PairFailure::Stop);
        ADD_FAILURE() << "the owner step goes on";
    } catch (const CopyStopped &e) {
        EXPECT_TRUE(e.message().contains("tulajdonos.imp, 2. sor")) << e.message().toStdString();
    }
}

TEST_F(CopyMappedRowTest, MapsAndOldTablesAreFoundInAnyCaseAndNamedWhenMissing)
{
    // Maps are looked up in the IMPORT folder under ProgramDir, so it must be set before the first
    // load.
    AppSettings().ProgramDir = programDir;
    test::writeFile(programDir + "IMPORT/Fixdata_Rendelo.IMP.imp", "; megjegyzés\r\nNEV - nev\r\nDATUM - datum\r\n");
    const FieldMap map = FieldMap::load("fixdata_rendelo.imp.imp");
    ASSERT_EQ(map.pairs().size(), 2u) << "a last line break starts no empty line";
    EXPECT_EQ(map.pairs()[1].newName, "datum") << "CR LF ends the line, it is not part of the name";
    // A map written in 1250 reads as well.
    test::writeFile(programDir + "IMPORT/ekezet.imp", QByteArray("NEV - n\xe9v\n"));
    // Byte E9 is é in code page 1250. In UTF-8 it would have to be followed by continuation bytes,
    // and v is not one, so the file cannot be read as UTF-8.
    EXPECT_EQ(FieldMap::load("ekezet.imp").pairs()[0].newName, QString::fromUtf8("név"));
    try {
        FieldMap::load("nincs.imp");
        ADD_FAILURE() << "a missing map is read";
    } catch (const CopyStopped &e) {
        EXPECT_TRUE(e.message().contains("nincs.imp")) << e.message().toStdString();
    }

    writeOld("DolgozoAlap.db");
    OldDatabase old;
    ASSERT_TRUE(old.connect(dir.path()));
    // The table is asked for without its extension and in lower case, though the file is
    // DolgozoAlap.db. The count of 2 includes the row that is all null.
    EXPECT_EQ(old.table("dolgozoalap").rowCount(), 2);
    try {
        old.table("dolgozomutet");
        ADD_FAILURE() << "a missing old table is read";
    } catch (const CopyStopped &e) {
        EXPECT_TRUE(e.message().contains("dolgozomutet.DB")) << e.message().toStdString();
    }
}

TEST_F(CopyMappedRowTest, AFolderThatCannotBeReachedWarnsAndSetsTheFlag)
{
    // The options are shared state that outlives the test, so they are reset here and again at the
    // end; otherwise the failure flag would carry over into other tests.
    ImportOptions() = {};
    OldDatabase old;
    EXPECT_FALSE(old.connect(dir.path() + "/nincs"));
    EXPECT_TRUE(ImportOptions().OldDataConnectFailed);
    // The warning is recorded in dialogs.shown, so its kind, text and title can be compared, and
    // the size check guards the index below.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, "warning");
    EXPECT_EQ(dialogs.shown[0].text, "Nem lehet a külső adattáblához csatlakozni!");
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak");
    ImportOptions() = {};
}

TEST_F(CopyMappedRowTest, SequencesRestartAtAValueOrPastTheHighestKey)
{
    db::Connection &c = dm->ZConnection;
    RestartSequenceAfterMax(c, "celtabla", "kod");
    EXPECT_EQ(scalar("select nextval('celtabla_kod_seq')"), "1") << "an empty table starts at 1";
    // An explicit key does not advance the sequence, which would go on with 2; the restart moves
    // it past 41 to 42.
    database.exec("insert into celtabla (kod) values (41)");
    RestartSequenceAfterMax(c, "celtabla", "kod");
    EXPECT_EQ(scalar("select nextval('celtabla_kod_seq')"), "42");
    // The value given is the next one handed out, 7 and not 8, and it may be lower than keys
    // already in the table.
    RestartSequence(c, "celtabla_kod_seq", 7);
    EXPECT_EQ(scalar("select nextval('celtabla_kod_seq')"), "7");
    // The whole text is taken as a sequence name, so it ends in a DbError; the count below shows
    // that the table and its row are still there.
    EXPECT_THROW(RestartSequence(c, "celtabla_kod_seq; drop table celtabla", 1), db::DbError);
    EXPECT_EQ(scalar("select count(*) from celtabla"), "1");
}
