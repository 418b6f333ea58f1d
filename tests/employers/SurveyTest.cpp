// The workplace survey: matrix positions in storage and print, the item-list
// rules, copy with items and matrix (and a copy failing half-way), delete
// with items and its refusal, and the report's gates and computed texts.
#include "core/controls/TFormSelectData.h"
#include "employers/survey/SurveyItems.h"
#include "employers/survey/SurveyMatrix.h"
#include "employers/survey/TFormKockazat_Zenka.h"
#include "platform/report/Document.h"
#include "tests/employers/TextsFixture.h"
#include "tests/support/PrintedOverlaps.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <vector>

using namespace zenka;

namespace {

// Runs the survey window against a database: a test stores its surveys with insertSurvey() or
// plain SQL, opens the window over them, works its buttons and methods, and reads the tables back.
// The hazard matrix is one text of 54 digits, which the panel edits, the save compares with the
// stored text and the report prints, so many checks follow one digit through these three. Messages
// are collected in dialogs, and its modalHandlers must be queued before the click that opens a
// pick list. The last test needs none of this and examines the matrix panel alone.
class Survey : public test::TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        startWithSchema();
        AppSettings().LimitNum = 50;
        partner = addPartner("Kalap Kft.");
        site = siteOf(partner);
        addUser(partner, site, "Szeged");
        // A new survey takes its nev from this column, which the first test checks.
        database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Szabó Anna'");
    }
    void TearDown() override
    {
        // The window must be gone before the base class takes down what it was opened on.
        window.reset();
        TextsFixture::TearDown();
    }
    TFormKockazat_Zenka &open()
    {
        window = std::make_unique<TFormKockazat_Zenka>();
        window->show();
        return *window;
    }
    // extra is one more column as "column=value". The part before the first '=' joins the column
    // list and the rest joins the values as raw SQL, so a text needs its own quotes: "tev_nev='X'"
    // adds ", tev_nev" and ", 'X'". Just one pair fits. The matrix starts with the lowest value in
    // all 54 cells.
    int insertSurvey(const QString &name, const QString &extra = {})
    {
        return scalar(QStringLiteral("INSERT INTO kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod,"
                                     " technologia, tabla%1) VALUES (%2, %3, '%4', repeat('1', 54)%5)"
                                     " RETURNING kockazat_felmero_kod")
                          .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section('=', 0, 0))
                          .arg(partner)
                          .arg(site)
                          .arg(name)
                          .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra.section('=', 1)))
            .toInt();
    }
    int count(const QString &sql) { return scalar(sql).toInt(); }
    // One "code name" line per row, in the order of the dataset. A row with an empty name keeps
    // the space after its code, as in "9. ".
    QStringList names(db::Dataset &d)
    {
        QStringList n;
        d.forEachRow([&] { n << d.fieldByName("szuloszov").asString() + " " + d.fieldByName("nev").asString(); });
        return n;
    }
    // The add methods take the register row that is current, so this comes before them. A failed
    // ASSERT here ends this helper and not the calling test.
    void locateRegister(db::Dataset &d, const QString &code) { ASSERT_TRUE(d.locate("szuloszov", code)); }

    int partner = 0;
    int site = 0;
    std::unique_ptr<TFormKockazat_Zenka> window;
};

TEST_F(Survey, NewSurveyDefaultsAndTheMatrixCellStoredAndPrintedByHazardAndConsequence)
{
    TFormKockazat_Zenka &w = open();
    w.SpeedButtonInsert->click();
    ASSERT_TRUE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Dr. Szabó Anna");
    EXPECT_EQ(w.dataset().fieldByName("datum_kelt").asDate(), QDate::currentDate());
    EXPECT_FALSE(w.dataset().fieldByName("bio_expozicio").isNull());
    // The panel's text is the matrix itself, one digit per cell.
    EXPECT_EQ(w.PanelTabla->text(), QString(54, '1'));
    QTest::keyClicks(w.editor("technologia"), "Festes");
    // "Zaj expozíció" × "Jelentéktelen sérülések" is character 38.
    const int zaj = int(SurveyHazardCaptions().indexOf("Zaj expozíció"));
    const int minor = int(SurveyConsequenceCaptions().indexOf("Jelentéktelen sérülések"));
    // Hazard 6 and consequence 1, with six consequences to a hazard, give index 6 × 6 + 1 = 37.
    // Indexes start at 0 and SQL positions at 1, so the digit is stored as character 38.
    w.PanelTabla->rememberCell(SurveyMatrixIndex(zaj, minor));
    // Choices are counted from 0 and stored from 1, so choice 3 is saved as '4'.
    w.PanelTabla->chooseValue(3);
    // The two neighbouring hazards get different values, '3' here and '2' below, because equal
    // ones would hide whether print swaps them.
    w.PanelTabla->rememberCell(SurveyMatrixIndex(3, 0));   // chemical
    w.PanelTabla->chooseValue(2);
    w.PanelTabla->rememberCell(SurveyMatrixIndex(4, 0));   // biological
    w.PanelTabla->chooseValue(1);
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(scalar("SELECT substr(tabla, 38, 1) FROM kockazat_felmero"), "4");
    EXPECT_EQ(scalar("SELECT length(tabla) FROM kockazat_felmero"), "54");
    // The evaluation sheet prints the biological row before the chemical one.
    EXPECT_EQ(w.report.MatrixCell(3, 0), "2");
    // Printed row 4 is stored hazard 3, and printed row 3 is stored hazard 4. The noise row, 6,
    // has the same place in both orders.
    EXPECT_EQ(w.report.MatrixCell(4, 0), "3");
    EXPECT_EQ(w.report.MatrixCell(6, 1), "4");
    EXPECT_EQ(SurveyPrintHazardCaptions()[3], "Biológiai expozíció");

    // Insert while editing is refused with the guard message.
    QTest::keyClicks(w.editor("technologia"), "x");
    w.routines().runInsert();
    EXPECT_TRUE(dialogs.texts().contains("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
    // Still Edit and not Insert: the refused command neither saved nor dropped the typed letter.
    EXPECT_EQ(w.dataset().state(), db::DatasetState::Edit);
}

TEST_F(Survey, AMissingOrShortStoredMatrixIsReadWithDefaultsAndSavedWholeInPlace)
{
    // Cell 38 is "Zaj expozíció" × "Jelentéktelen sérülések".
    const int cell = SurveyMatrixIndex(6, 1);
    // Three kinds of incomplete matrix: none, three cells, and an empty text. Cells that are
    // stored are shown as they are and the others read as '1', so "324" is followed by 51 ones.
    const struct {
        const char *stored;   // SQL value of tabla
        QString shownStart;   // what the first cells show
    } cases[] = {{"null", "111"}, {"'324'", "324"}, {"''", "111"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        // The old window goes before the rows under it are deleted.
        window.reset();
        // With a single survey left, the window opens on it and the queries below need no
        // condition.
        database.exec("DELETE FROM kockazat_felmero");
        const int key = insertSurvey("Festés");
        database.exec(QStringLiteral("UPDATE kockazat_felmero SET tabla = %1").arg(c.stored));
        TFormKockazat_Zenka &w = open();
        ASSERT_EQ(w.surveyKey(), key);
        EXPECT_EQ(w.PanelTabla->text().size(), kSurveyMatrixCells);
        EXPECT_EQ(w.PanelTabla->text().left(3), c.shownStart);
        w.PanelTabla->rememberCell(cell);
        w.PanelTabla->chooseValue(3);
        // Choosing a cell value is enough to start editing, and the save that follows has
        // something to store.
        ASSERT_TRUE(w.dataset().isEditing());
        w.SpeedButtonPost->click();
        ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
        // The save must write all 54 cells and not just the changed one. For "'324'" that is 324,
        // 51 ones, and then the '4' put in at index 37.
        QString expected = c.shownStart + QString(kSurveyMatrixCells - 3, '1');
        expected[cell] = QLatin1Char('4');
        EXPECT_EQ(scalar("SELECT tabla FROM kockazat_felmero"), expected);
    }
}

TEST_F(Survey, AnotherWorkstationsMatrixSurvivesATypedTechnologyAndAChangedCellIsRefusedAndReadAgain)
{
    insertSurvey("Festés");
    TFormKockazat_Zenka &w = open();
    const QString theirs = QString(kSurveyMatrixCells, '2');
    // The other workstation stores its matrix; here only the technology is typed.
    database.exec(QStringLiteral("UPDATE kockazat_felmero SET tabla = '%1'").arg(theirs));
    // This window read the matrix as all ones before the other one stored its twos, so its copy is
    // out of date when it saves.
    QTest::keyClicks(w.editor("technologia"), " kezi");
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    // The matrix was not touched here, so it is neither compared nor written back, and a save of
    // another column is no conflict.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(scalar("SELECT technologia FROM kockazat_felmero").contains("kezi"));
    EXPECT_EQ(scalar("SELECT tabla FROM kockazat_felmero"), theirs);

    // A cell changed here over the other workstation's newer matrix: refused
    // with the message, and the stored matrix is shown.
    window.reset();
    TFormKockazat_Zenka &again = open();
    database.exec(QStringLiteral("UPDATE kockazat_felmero SET tabla = repeat('3', 54)"));
    // Cell 0 was read as '2', is now stored as '3' and is to become '4'. Three different values
    // for one cell are what the save has to refuse.
    again.PanelTabla->rememberCell(0);
    again.PanelTabla->chooseValue(3);
    again.SpeedButtonPost->click();
    // No box was shown before this save, so the list holds exactly the one message.
    EXPECT_EQ(dialogs.texts(), QStringList{"Az adatot időközben egy másik munkaállomás módosította, ezért nem rögzíthető! "
                                           "Az adatok újra beolvasásra kerülnek."});
    // The refused edit is given up, not kept open: the cell chosen here is lost and has to be
    // chosen again.
    EXPECT_FALSE(again.dataset().isEditing());
    EXPECT_EQ(scalar("SELECT tabla FROM kockazat_felmero"), QString(kSurveyMatrixCells, '3'));
    EXPECT_EQ(again.PanelTabla->text(), QString(kSurveyMatrixCells, '3'));
}

TEST_F(Survey, TheMatrixIsComparedAndWrittenCellByCell)
{
    // Another workstation changes one cell while a cell is chosen here.
    const int key = insertSurvey("Festés");
    const auto stored = [&] { return scalar("SELECT tabla FROM kockazat_felmero"); };
    const struct {
        const char *label;
        int theirCell;
        char theirValue;
        int myCell;
        char myValue;
        bool kept;   // both stored; else refused and read again
    } cases[] = {
        {"two cells of one matrix", 5, '2', 40, '4', true},
        {"the same cell, another value", 7, '2', 7, '3', false},
        {"the same cell, the same value", 9, '4', 9, '4', true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Set back before the window opens, so that each case starts from a window that has read
        // all ones.
        database.exec(QStringLiteral("UPDATE kockazat_felmero SET tabla = repeat('1', 54)"));
        TFormKockazat_Zenka &w = open();
        ASSERT_EQ(w.surveyKey(), key);
        // A second changed column shows whether the save takes or refuses the row as a whole.
        QTest::keyClicks(w.editor("technologia"), " kezi");
        w.PanelTabla->rememberCell(c.myCell);
        // The digit is turned into the choice that produces it: '4' - '1' = 3.
        w.PanelTabla->chooseValue(c.myValue - '1');
        // A connection of its own stands for the other workstation. Its change is stored after
        // this window has read the row and before it saves.
        auto other = database.connect();
        // overlay() counts from 1 and the cells from 0, hence the + 1.
        other->exec(QStringLiteral("UPDATE kockazat_felmero SET tabla = overlay(tabla placing $1 from $2)"),
                    {QString(QLatin1Char(c.theirValue)), c.theirCell + 1});
        dialogs.shown.clear();
        w.SpeedButtonPost->click();
        EXPECT_FALSE(w.dataset().isEditing());
        QString theirs(kSurveyMatrixCells, '1');
        theirs[c.theirCell] = QLatin1Char(c.theirValue);
        if (c.kept) {
            EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
            QString both = theirs;
            // In the first case this gives '2' at cell 5 and '4' at cell 40, with ones elsewhere.
            // In the last case both sides wrote '4' to cell 9, so the line changes nothing.
            both[c.myCell] = QLatin1Char(c.myValue);
            EXPECT_EQ(stored(), both);
            EXPECT_EQ(w.PanelTabla->text(), both) << "the cells show what is stored";
            EXPECT_TRUE(scalar("SELECT technologia FROM kockazat_felmero").contains("kezi"));
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList{"Az adatot időközben egy másik munkaállomás módosította, ezért nem "
                                                   "rögzíthető! Az adatok újra beolvasásra kerülnek."});
            EXPECT_EQ(stored(), theirs);
            EXPECT_EQ(w.PanelTabla->text(), theirs) << "read again";
            EXPECT_FALSE(scalar("SELECT technologia FROM kockazat_felmero").contains("kezi")) << "nothing stored";
        }
        // The accepted saves leave "kezi" in the name, which would make the refused case's check
        // for its absence fail.
        database.exec("UPDATE kockazat_felmero SET technologia = 'Festés'");
        // open() builds the new window before it lets go of the old one, so without this two would
        // be alive for a moment.
        window.reset();
    }
}

TEST_F(Survey, AnItemAndItsGroupRowAreStoredTogetherOrNotAtAll)
{
    insertSurvey("Festés");
    // The server refuses group rows: the item added with one goes too.
    database.exec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'csoport tiltva'; END $$;"
                  "CREATE TRIGGER refuse BEFORE INSERT ON kockazat_felmeropszicho FOR EACH ROW WHEN (NEW.szulo = '1')"
                  " EXECUTE FUNCTION refuse()");
    TFormKockazat_Zenka &w = open();
    // Register item 01.01 belongs to group 01, which the survey does not have yet, so adding it
    // needs two rows: the item and its group. The trigger lets the first through and refuses the
    // second.
    locateRegister(w.ZQueryPszichoAlap, "01.01");
    w.AddPszichoItemClick();
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmeropszicho"), 0);
    // The list in the window must be empty too, not just the table, or it would show an item that
    // is not stored.
    EXPECT_TRUE(names(w.ZQueryPszicho).isEmpty());
    EXPECT_TRUE(dialogs.texts().join("|").contains("A mentés nem sikerült!\ncsoport tiltva"))
        << dialogs.texts().join("|").toStdString();

    database.exec("DROP TRIGGER refuse ON kockazat_felmeropszicho");
    // The register still stands on 01.01, so the same command is simply repeated. It stores both
    // rows this time.
    w.AddPszichoItemClick();
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmeropszicho"), 2);
}

TEST_F(Survey, ItemListsAddGroupsOnceRemoveThemWithTheLastItemAndCompareWholeCodes)
{
    const int key = insertSurvey("Festés");
    // A register item whose name begins another one's (a different code).
    database.exec("INSERT INTO fixdata_pszichoalap (szuloszov, nev, szulo) VALUES ('01.50', 'Monoton', '0')");
    // Group 3. has a heading of its own here. For 9.01. none is added, which leads to the group
    // with an empty name further down.
    database.exec("INSERT INTO fixdata_egyenivedelem (szuloszov, nev, szabvany, szulo) VALUES"
                  " ('3.', 'Légzésvédelem', '', true), ('3.01.', 'Porálarc', 'EN 149', false),"
                  " ('3.02.', 'Porálarc szeleppel', 'EN 149', false), ('9.01.', 'Mentőmellény', 'EN 12402', false),"
                  " ('4.01.', 'Füldugó', 'EN 352', false)");
    TFormKockazat_Zenka &w = open();
    ASSERT_EQ(w.surveyKey(), key);
    db::Query &alap = w.ZQueryPszichoAlap;

    locateRegister(alap, "01");   // a heading adds nothing
    w.AddPszichoItemClick();
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmeropszicho"), 0);
    locateRegister(alap, "01.01");
    w.AddPszichoItemClick();
    locateRegister(alap, "01.50");   // "Monoton" begins "Monoton, ismétlődő feladatok"
    // Items are matched by their code. A comparison by the beginning of the name would take
    // "Monoton" for the item already in the list and leave it out.
    w.AddPszichoItemClick();
    locateRegister(alap, "01.01");   // the same code again
    w.AddPszichoItemClick();
    // Three adds of real items give two item rows, since the repeated code is ignored, and a
    // single row for their group.
    EXPECT_EQ(names(w.ZQueryPszicho),
              QStringList({"01 Munkatartalom, munkakövetelmények", "01.01 Monoton, ismétlődő feladatok", "01.50 Monoton"}));
    ASSERT_TRUE(w.ZQueryPszicho.locate("szuloszov", "01.01"));
    w.DeletePszichoItemClick();
    EXPECT_EQ(names(w.ZQueryPszicho).size(), 2);   // the group stays with one item
    ASSERT_TRUE(w.ZQueryPszicho.locate("szuloszov", "01.50"));
    // 01.50 was the last item of group 01, so the group row goes with it and the list is empty.
    w.DeletePszichoItemClick();
    EXPECT_TRUE(names(w.ZQueryPszicho).isEmpty());

    db::Query &eve = w.ZQueryEvealap;
    for (const char *code : {"3.01.", "3.02.", "9.01."}) {
        locateRegister(eve, code);
        w.AddEveItemClick();
    }
    EXPECT_EQ(names(w.ZQueryEve), QStringList({"3. Légzésvédelem", "3.01. Porálarc", "3.02. Porálarc szeleppel",
                                               "9. ", "9.01. Mentőmellény"}));
    // The two are the groups 3. and 9.; the three items do not count as szulo.
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_felmeroeve WHERE szulo"), "2");
    // Code 9's group has an empty name: removing its item removes that group only.
    ASSERT_TRUE(w.ZQueryEve.locate("szuloszov", "9.01."));
    // An empty name must not be used to find the group's other rows, as text matching would find
    // it in all of them. Code 9. takes just its own group along.
    w.DeleteEveItemClick();
    EXPECT_EQ(names(w.ZQueryEve), QStringList({"3. Légzésvédelem", "3.01. Porálarc", "3.02. Porálarc szeleppel"}));
}

TEST_F(Survey, CopyTakesColumnsItemsAndMatrixAndAFailureHalfWayLeavesNothing)
{
    const int source = insertSurvey("Festés", "tev_nev='Szórópisztolyos festés'");
    // A single different digit at position 20 serves as a marker, which is looked for in the copy
    // below.
    database.exec(QStringLiteral("UPDATE kockazat_felmero SET tabla = overlay(repeat('1', 54) placing '3' from 20)"));
    database.exec(QStringLiteral("INSERT INTO kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov, nev, szulo)"
                                 " VALUES (%1, '01', 'Munkatartalom', '1'), (%1, '01.01', 'Monoton', '0');"
                                 "INSERT INTO kockazat_felmerovegyi (kockazat_felmerovegyi_tkod, nev, cas) VALUES (%1, 'Aceton', '67-64-1');"
                                 "INSERT INTO kockazat_felmeroeve (kockazat_felmeroeve_tkod, szuloszov, nev, szulo) VALUES (%1, '3.', 'Légzésvédelem', true)")
                      .arg(source));
    TFormKockazat_Zenka &w = open();
    // Queues one answer for the next pick list: take the row it stands on and return the dialog's
    // result. The cast is to a reference, so a dialog of another kind throws and is not silently
    // accepted.
    auto pickFirst = [&] {
        dialogs.modalHandlers.push_back([](QDialog &d) {
            auto &pick = dynamic_cast<TFormSelectData &>(d);
            pick.Pick();
            return pick.result();
        });
    };
    // Cancelling the pick list leaves no new survey.
    w.copySurveyButton->click();
    // No handler was queued for that click, so the pick list closed without a choice.
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmero"), 1);
    EXPECT_FALSE(w.dataset().isEditing());

    // A failure while the items are copied leaves no survey and no item.
    database.exec("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'nem'; END $$;"
                  "CREATE TRIGGER refuse BEFORE INSERT ON kockazat_felmeroeve FOR EACH ROW EXECUTE FUNCTION refuse()");
    pickFirst();
    w.copySurveyButton->click();
    // All three counts are those of the source alone. The items copied before the refused table
    // must have gone with the survey row.
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmero"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmeropszicho"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmerovegyi"), 1);
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_TRUE(dialogs.texts().join("|").contains("A mentés nem sikerült!"));

    // The same window is used on, so the failed copy must not have left it in a state where a new
    // one cannot start.
    database.exec("DROP TRIGGER refuse ON kockazat_felmeroeve");
    // The pick shows the surveys by their name alone.
    dialogs.modalHandlers.push_back([](QDialog &d) {
        auto &pick = dynamic_cast<TFormSelectData &>(d);
        QStringList shown;
        db::Dataset &list = *pick.settings().ListSource;
        for (int i = 0; i < list.fieldCount(); ++i)
            if (list.fieldAt(i).visible)
                shown << list.fieldAt(i).fieldName() + QStringLiteral(" ") + list.fieldAt(i).displayLabel();
        EXPECT_EQ(shown, QStringList{"technologia Vizsgálat neve"});
        pick.Pick();
        return pick.result();
    });
    w.copySurveyButton->click();
    ASSERT_EQ(count("SELECT count(*) FROM kockazat_felmero"), 2);
    const int copy = scalar("SELECT kockazat_felmero_kod FROM kockazat_felmero WHERE technologia = 'Festés - Duplikálva'").toInt();
    ASSERT_GT(copy, 0);
    // The window moves on to the copy, so the user goes on working in the new survey.
    EXPECT_EQ(w.surveyKey(), copy);
    // One line checks an ordinary column, the marker digit '3' of the matrix, and that the copy
    // belongs to the same partner and site.
    EXPECT_EQ(scalar(QStringLiteral("SELECT tev_nev || ' ' || substr(tabla, 20, 1) || ' ' || kockazat_felmero_pkod"
                                    " || ' ' || kockazat_felmero_tkod FROM kockazat_felmero WHERE kockazat_felmero_kod = %1")
                         .arg(copy)),
              QStringLiteral("Szórópisztolyos festés 3 %1 %2").arg(partner).arg(site));
    // The item tables name their owner column after themselves, so one query serves all three.
    // Expected are 2, 1 and 1 rows.
    for (const char *t : {"kockazat_felmeropszicho", "kockazat_felmerovegyi", "kockazat_felmeroeve"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %1_tkod = %2").arg(t).arg(copy)),
                  scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %1_tkod = %2").arg(t).arg(source)))
            << t;
}

// A copy of a name that fills its column keeps its mark whole and says the
// name was shortened.
TEST_F(Survey, ACopyOfALongNameKeepsItsMarkWhole)
{
    // The phrase is 36 characters long, so 199 characters are five whole ones and 19 more. The
    // name ends in a letter and is one short of the 200 the column allows.
    const QString name = QString("Szórópisztolyos festés a csarnokban ").repeated(6).left(199);
    insertSurvey(name);
    TFormKockazat_Zenka &w = open();
    dialogs.modalHandlers.push_back([](QDialog &d) {
        auto &pick = dynamic_cast<TFormSelectData &>(d);
        pick.Pick();
        return pick.result();
    });
    dialogs.shown.clear();
    w.copySurveyButton->click();
    // 187 characters of the name and the 13 of the mark fill the 200 exactly. The cut is inside a
    // word, so trimmed() changes nothing.
    const QString copy = name.left(187).trimmed() + " - Duplikálva";
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_felmero WHERE technologia = '" + copy + "'"), "1")
        << scalar("SELECT string_agg(technologia, '|') FROM kockazat_felmero").toStdString();
    // Exactly one message, the one about the shortened name, which shows that the copy went
    // through without a question or an error.
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].startsWith("A másolat neve legfeljebb 200 karakter lehet"));
}

// A copy is a new row: made by the copying user now, changed by nobody yet,
// whoever made and changed its source.
TEST_F(Survey, ACopyAndItsItemsAreStampedByTheCopyNotWithTheSourcesStamps)
{
    const int source = insertSurvey("Festés", "tev_nev='Szórópisztolyos festés'");
    database.exec(QStringLiteral("INSERT INTO kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov, nev, szulo)"
                                 " VALUES (%1, '01', 'Munkatartalom', '1');"
                                 "INSERT INTO kockazat_felmerovegyi (kockazat_felmerovegyi_tkod, nev) VALUES (%1, 'Aceton');"
                                 "INSERT INTO kockazat_felmeroeve (kockazat_felmeroeve_tkod, szuloszov, nev, szulo) VALUES (%1, '3.', 'Légzésvédelem', true)")
                      .arg(source));
    // Both pairs of stamps get another user and old dates in the survey and its three item tables.
    // A column copied along with the rest would then be seen at once.
    for (const char *t : {"kockazat_felmero", "kockazat_felmeropszicho", "kockazat_felmerovegyi", "kockazat_felmeroeve"})
        database.exec(QStringLiteral("UPDATE %1 SET c_userid = 'masik', c_date = '2020-01-02', c_time = '8:00:00',"
                                     " m_userid = 'masik', m_date = '2021-03-04', m_time = '9:00:00'")
                          .arg(t));
    TFormKockazat_Zenka &w = open();
    dialogs.modalHandlers.push_back([](QDialog &d) {
        auto &pick = dynamic_cast<TFormSelectData &>(d);
        pick.Pick();
        return pick.result();
    });
    w.copySurveyButton->click();
    const QString copy = scalar("SELECT kockazat_felmero_kod FROM kockazat_felmero WHERE technologia = 'Festés - Duplikálva'");
    ASSERT_FALSE(copy.isEmpty());
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Each entry is the end of a query, the table with the condition that picks the copy's rows,
    // so that the survey and its items go through the same check.
    const QStringList rows = {QStringLiteral("kockazat_felmero WHERE kockazat_felmero_kod = ") + copy,
                              QStringLiteral("kockazat_felmeropszicho WHERE kockazat_felmeropszicho_tkod = ") + copy,
                              QStringLiteral("kockazat_felmerovegyi WHERE kockazat_felmerovegyi_tkod = ") + copy,
                              QStringLiteral("kockazat_felmeroeve WHERE kockazat_felmeroeve_tkod = ") + copy};
    // For each table "1 admin <today> ---" is expected: one row, made by the logged-in user today,
    // and a dash for each of the three empty change stamps. Without coalesce a single null would
    // turn the whole joined text into null. The time of creation is left out of the check, as it
    // cannot be known beforehand.
    for (const QString &row : rows)
        EXPECT_EQ(scalar("SELECT count(*) || ' ' || string_agg(c_userid || ' ' || c_date || ' ' ||"
                         " coalesce(m_userid, '-') || coalesce(m_date::text, '-') || coalesce(m_time, '-'), ',') FROM " + row),
                  "1 admin " + today + " ---")
            << row.toStdString();
}

TEST_F(Survey, TheCopyListOffersOnlyTheSurveysOfTheLoginsGroup)
{
    // At this point there is just the login's own partner. The foreign one is added later and gets
    // a different group, so the two surveys are told apart by group alone.
    database.exec("UPDATE partner SET group_name = 'Orvosok'");
    insertSurvey("Saját");
    const int foreign = addPartner("Idegen Kft.");
    database.exec(QStringLiteral("UPDATE partner SET group_name = 'Máshol' WHERE partner_kod = %1;"
                                 "INSERT INTO kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia)"
                                 " VALUES (%1, %2, 'Idegen')")
                      .arg(foreign)
                      .arg(siteOf(foreign)));
    auto offered = [&] {
        QStringList listed;
        // Must come before the click: the click runs the pick list to its end, and listed is
        // filled by the time it returns.
        readNextPickList(listed, "technologia");
        window->copySurveyButton->click();
        return listed;
    };
    open();
    EXPECT_EQ(offered(), (QStringList{"Idegen", "Saját"})) << "admin sees every group";
    // The list is to be read by a window opened under the new login, so the admin's window is
    // closed first.
    window.reset();

    logInAsGroupMember();
    open();
    EXPECT_EQ(offered(), QStringList{"Saját"});
}

TEST_F(Survey, DeleteRemovesTheItemsWithTheSurveyAndIsRefusedWhileAnAssessmentRefersToIt)
{
    const int key = insertSurvey("Festés");
    database.exec(QStringLiteral("INSERT INTO kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov, nev, szulo)"
                                 " VALUES (%1, '01', 'Munkatartalom', '1');"
                                 "INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod, technologia)"
                                 " VALUES (%2, %3, %1, 'Festés')")
                      .arg(key)
                      .arg(partner)
                      .arg(site));
    TFormKockazat_Zenka &w = open();
    // The assessment refers to this survey through biokockazat_felm_kod, and that row is enough to
    // refuse the delete.
    w.SpeedButtonDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmero"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmeropszicho"), 1);   // rolled back with the survey
    EXPECT_TRUE(dialogs.texts().join("|").contains("A biokockazat táblában vannak adatok!"));

    // With the reference gone the same button works. The window still stands on the survey after
    // the refusal, so nothing has to be chosen again.
    database.exec("DELETE FROM biokockazat");
    w.SpeedButtonDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmero"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM kockazat_felmeropszicho"), 0);
}

TEST_F(Survey, ReportGatesAndComputedTextsAreTheSameAtEveryPreparation)
{
    const int key = insertSurvey("Festés", "datum_kelt='2024-03-05'");
    database.exec(QStringLiteral("UPDATE kockazat_felmero SET bio_expozicio = true, bio_lehetoseg = 'előfordulnak',"
                                 " bio_virus = true, bio_gomba = true, veg_expozicio = 'van', veg_k_mangan = true,"
                                 " psz_pszicho = true, tev_fno = 2, tev_sferfi = 3, por_expozicio = false"
                                 " WHERE kockazat_felmero_kod = %1;"
                                 "INSERT INTO kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov, nev, szulo)"
                                 " VALUES (%1, '01', 'Munkatartalom', '1'), (%1, '01.01', 'Monoton', '0');"
                                 "INSERT INTO kockazat_felmerovegyi (kockazat_felmerovegyi_tkod, nev) VALUES (%1, 'Aceton'), (%1, 'Benzin')")
                      .arg(key));
    TFormKockazat_Zenka &w = open();
    SurveyReport &r = w.report;
    // The place comes from outside the survey row, and the date from its datum_kelt;
    // PlaceAndDate() joins the two.
    r.placeOfIssue = "Szeged";
    // The sentence takes its verb from bio_lehetoseg and then lists the agents that are marked
    // true, here two of them, with commas between.
    EXPECT_EQ(r.BioSentence(), "A vizsgált területen van biológiai kockázat, mert előfordulnak vírusok, gombák.");
    EXPECT_EQ(r.PlaceAndDate(), "Szeged, 2024. 03. 05.");
    // 2 + 3 = 5. The other head counts were never filled in and add nothing.
    EXPECT_EQ(r.WorkerTotal(), 5);
    // An exposure has three states. False gives "nincs", while a null, as in the noise column
    // below, means that nobody answered and is printed as missing data.
    EXPECT_EQ(r.ExposureAnswer("por_"), "nincs");
    EXPECT_EQ(r.ExposureAnswer("zaj_"), "Hiányzó adat");
    // The group's name stands on a line of its own and its items follow, indented and with a dash.
    EXPECT_EQ(r.PsychoItems(), "Munkatartalom\n    -Monoton");

    const report::Document printed = r.Survey.prepare();
    // The matrix heads, the part captions and their values: nothing over anything else.
    EXPECT_EQ(test::OverlappingTexts(printed).join('\n').toStdString(), "");
    const QString first = printed.pageTexts().join("\n");
    // A second run over the same data. Anything counted or collected during the first and not
    // reset would show up as a difference.
    const QString second = r.Survey.prepare().pageTexts().join("\n");
    EXPECT_EQ(first, second);   // the chemicals' running number starts again
    EXPECT_TRUE(first.contains("GHS02 Tűzveszély"));
    EXPECT_TRUE(first.contains("Mangán"));
    EXPECT_TRUE(first.contains("Benzin"));
    EXPECT_FALSE(first.contains("3\nBenzin"));

    // No chemical exposure, no factor, no biological answer, no date.
    database.exec(QStringLiteral("UPDATE kockazat_felmero SET veg_expozicio = 'nincs', veg_k_mangan = false,"
                                 " bio_expozicio = null, datum_kelt = null, psz_pszicho = false"));
    // The row was changed by SQL behind the window, so it has to be read again before the report
    // can see it.
    w.routines().Refresh();
    const QString bare = r.Survey.prepare().pageTexts().join("\n");
    EXPECT_TRUE(bare.contains("Hiányzó adat"));
    EXPECT_FALSE(bare.contains("Felhasznált, alkalmazott vegyi anyagok/készítmények"));
    EXPECT_FALSE(bare.contains("GHS02 Tűzveszély"));
    EXPECT_FALSE(bare.contains("Mangán"));
    // The item is still stored. It is left out because psz_pszicho is now false.
    EXPECT_FALSE(bare.contains("Monoton"));
    // Without a date the whole line is empty, even though the place is still set.
    EXPECT_TRUE(r.PlaceAndDate().isEmpty());
}

// The dust factors' names each end before the next factor's box, whatever
// the survey holds: a check of texts against texts does not see a name
// running under a box.
TEST_F(Survey, EachDustFactorsNameEndsBeforeTheNextFactorsBox)
{
    insertSurvey("Csiszolás", "por_expozicio=true");
    TFormKockazat_Zenka &w = open();
    const report::Document printed = w.report.Survey.prepare();
    const QStringList names = {"Azbeszt", "Üveggyapot", "Tüdőfibrózist okozó porok", "Egyéb"};
    for (const report::Page &page : printed.pages) {
        std::vector<QRectF> named, boxes;
        // The outer loop runs over the names, so named has them in the order of the list, not in
        // the order they were drawn. The comparison by index below needs this.
        for (const QString &n : names)
            for (const report::DrawOp &op : page.ops)
                if (op.kind == report::DrawOp::Kind::Text && op.text == n)
                    named.push_back(op.rect);
        // The factors are looked for page by page. A page that lacks one of them, or has one
        // twice, is passed over.
        if (named.size() != size_t(names.size()))
            continue;
        // A factor's box is recognised by its shape and place: a rectangle narrower than 5 whose
        // top is within 1 of the first name's top, so on the same line.
        for (const report::DrawOp &op : page.ops)
            if (op.kind == report::DrawOp::Kind::Rect && std::abs(op.rect.top() - named[0].top()) < 1 &&
                op.rect.width() < 5)
                boxes.push_back(op.rect);
        // As many boxes as names, or the pairs below would not belong together and an index could
        // run past the end.
        ASSERT_EQ(boxes.size(), named.size());
        // Name i is compared with box i + 1, so the last name has nothing to be compared with and
        // the loop stops one earlier.
        for (size_t i = 0; i + 1 < named.size(); ++i)
            EXPECT_LT(named[i].right(), boxes[i + 1].left()) << names[int(i)].toStdString();
        // The first page with all four names decides the test. The failure below is reached when
        // no page had them.
        return;
    }
    FAIL() << "the dust factors did not print on one line";
}

} // namespace

TEST_F(Survey, EveryCommandRefusedWhileTheSurveyIsEditedShowsOneBox)
{
    insertSurvey("Festés");
    TFormKockazat_Zenka &w = open();
    w.routines().DoEdit();
    // A value that is not saved yet. It is checked again at the end to prove that no refused
    // command stored, dropped or reread the row.
    w.dataset().fieldByName("technologia").setAsString("Mázolás");
    ASSERT_TRUE(w.dataset().isEditing());
    for (const auto &command : std::vector<std::function<void()>>{
             [&] { w.routines().runInsert(); }, [&] { w.routines().runPrint(); }, [&] { w.SpeedButton17Click(); },
             [&] { w.AddChemical(); }, [&] { w.AddPszichoItemClick(); }, [&] { w.DeletePszichoItemClick(); },
             [&] { w.AddEveItemClick(); }, [&] { w.DeleteEveItemClick(); }}) {
        // Each command starts with an empty list, so a command that shows the message twice fails
        // the comparison.
        dialogs.shown.clear();
        command();
        EXPECT_EQ(dialogs.texts(), QStringList{"Az adatok még szerkesztés alatt vannak. Először rögzítsük!"});
    }
    EXPECT_EQ(w.dataset().fieldByName("technologia").asString(), "Mázolás");
}

TEST_F(Survey, EscFromAnyPageBringsTheListForwardAndASecondEscCloses)
{
    insertSurvey("Festés");
    TFormKockazat_Zenka &w = open();
    // Page 0 is the list itself, from which Esc closes the window, so the round starts at page 1.
    for (int page = 1; page < w.PageControl->count(); ++page) {
        SCOPED_TRACE(page);
        // The second Esc of the previous round closed the window, so it has to be shown again. The
        // object itself is kept.
        w.show();
        // Qt gives the keyboard focus just to widgets of the active window, and the focus is what
        // this test is about.
        QApplication::setActiveWindow(&w);
        w.PageControl->setCurrentIndex(page);
        ASSERT_EQ(w.PageControl->currentIndex(), page);
        // The focus in a control of the page.
        QWidget *control = nullptr;
        // Takes the first control that can be reached with Tab, so the key starts from where a
        // user would really be on that page.
        for (QWidget *c : w.PageControl->currentWidget()->findChildren<QWidget *>())
            if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                control = c;
                break;
            }
        // A page without such a control (the matrix) has the focus itself.
        if (!control)
            control = w.PageControl->currentWidget();
        control->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_EQ(w.PageControl->currentIndex(), 0);
        // The first Esc brings the list forward and must not close the window as well.
        EXPECT_TRUE(w.isVisible());
        // The second key goes to the widget that has the focus after the change of page. Without
        // one there would be nothing to send it to.
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
}

namespace {

// The matrix page alone: the consequence heads stand apart, each line of a
// head inside its own column with a margin to the next one; a cell given a
// value through the menu loses the pointed colour once the mouse is elsewhere.
TEST(SurveyMatrixPage, HeadsStandApartAndAMenuChoiceLeavesNoPointedCell)
{
    SurveyMatrixPanel panel;
    panel.resize(panel.sizeHint());
    panel.show();
    // Sizes and positions are measured below, so the window must really be on the screen and laid
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    std::vector<QLabel *> heads;
    for (const QString &caption : SurveyConsequenceCaptions())
        for (QLabel *l : panel.findChildren<QLabel *>())
            if (l->text() == caption)
                heads.push_back(l);
    // One label for each caption. A caption found twice or not at all would shift the pairs of
    // neighbours compared below.
    ASSERT_EQ(heads.size(), size_t(kSurveyConsequences));
    for (size_t i = 0; i < heads.size(); ++i) {
        QLabel *h = heads[i];
        const QRect inside = h->contentsRect();
        // The space the wrapped text needs is worked out with the label's own font. A word too
        // wide for the column cannot be wrapped and makes this rectangle stick out of the label.
        const QRect text = h->fontMetrics().boundingRect(inside, int(Qt::TextWordWrap | Qt::AlignCenter), h->text());
        EXPECT_TRUE(inside.contains(text)) << h->text().toStdString();
        if (i > 0) {
            // Contents rectangles are relative to their own label. Moved by the label's position,
            // the two neighbours share one system and their distance can be taken.
            const QRect left = heads[i - 1]->contentsRect().translated(heads[i - 1]->pos());
            EXPECT_GE(inside.translated(h->pos()).left() - left.right(), 8) << h->text().toStdString();
        }
    }

    QLabel *cell = panel.cell(SurveyMatrixIndex(2, 3));
    // Kept from before the mouse comes, as the colour to which the cell has to return.
    const QColor plain = cell->palette().color(QPalette::Window);
    // The real pointer is put outside the panel, while the enter event below is sent by hand. The
    // cell is thus told it is pointed at, although the mouse is elsewhere.
    QCursor::setPos(panel.mapToGlobal(QPoint(-50, -50)));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(cell, &enter);
    EXPECT_NE(cell->palette().color(QPalette::Window), plain) << "the pointed colour";
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(2, 2), cell->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(cell, &menuAsked);
    ASSERT_TRUE(panel.valueMenu()->isVisible());
    // The third entry, counted from 0, gives the value "3", the same shift by one as with
    // chooseValue().
    panel.valueMenu()->actions()[2]->trigger();
    panel.valueMenu()->hide();
    EXPECT_EQ(cell->text(), "3");
    // The test sends no leave event, so the cell has to drop the pointed colour without one after
    // the choice in the menu.
    EXPECT_EQ(cell->palette().color(QPalette::Window), plain);
}

} // namespace
