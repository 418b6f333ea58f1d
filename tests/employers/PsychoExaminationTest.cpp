// The psychosocial examination window: examinations made from a template,
// copied from any site, numbered over the whole site, the harm-to-level
// rule, marking, the employee pick, refused saves and deletes, and the
// report's sections.
#include "employers/psycho/ExaminationReport.h"
#include "employers/psycho/RiskLevels.h"
#include "employers/psycho/TFormHelp8.h"
#include "employers/psycho/TFormKockazat_PszVizsgalat.h"
#include "platform/report/Document.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/NavigatorBar.h"
#include "tests/employers/PsychoFixture.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <vector>

using namespace zenka;

namespace {

// Works the window through keys, buttons and its datasets, then mostly checks the outcome with
// separate SQL, so a test sees what was stored and not just what the screen shows.
class PsychoExamination : public test::PsychoFixture {
protected:
    // The window goes first, so it does not outlive anything the base class takes down.
    void TearDown() override
    {
        window.reset();
        PsychoFixture::TearDown();
    }
    // The window is built at the first call and merely shown after that, so a test decides which
    // rows, settings and login are in place when it is made.
    TFormKockazat_PszVizsgalat &open()
    {
        if (!window)
            window = std::make_unique<TFormKockazat_PszVizsgalat>();
        window->show();
        return *window;
    }
    // Both datasets are reached through the window without a check, so open() has to come first.
    db::Query &exams() { return window->master().dataset(); }
    db::Query &points() { return window->points().dataset(); }
    // An examination laid down by hand with its points ("Pont <n>").
    int addExamination(const QString &name, int p, int s, const QStringList &numbers, const QString &more = {})
    {
        // Goes past the window, so none of its own steps run: the date, the place and the number
        // are left to the table unless the caller gives them. Both print choices start as false,
        // which the report tests build on.
        const QString kod = scalar(QStringLiteral("INSERT INTO kockazat_pszelemzes (kockazat_pszelemzes_pkod,"
                                                  " kockazat_pszelemzes_tkod, nev, printdolgozo, printszoveg) VALUES"
                                                  " (%1, %2, '%3', false, false) RETURNING kockazat_pszelemzes_kod")
                                       .arg(p)
                                       .arg(s)
                                       .arg(name));
        if (!numbers.isEmpty())
            database.exec("INSERT INTO kockazat_pszelemzespont (kockazat_pszelemzespont_tkod, szulo, ertek, melyseg,"
                          " sorszam, sorszamszov, szuloszov, szoveg, engedely) VALUES " + pointRows(kod, numbers));
        // The extra text is a ready SET list, such as "sorszam = 7", and is applied to this one
        // row by its key.
        if (!more.isEmpty())
            database.exec("UPDATE kockazat_pszelemzes SET " + more + " WHERE kockazat_pszelemzes_kod = " + kod);
        return kod.toInt();
    }
    // Marks one point and stores the level that belongs to the harm text, so "gyakori behatás" is
    // saved together with "Lényeges". A number the examination does not have changes no row and
    // raises no error.
    void rate(int exam, const QString &number, const QString &harm)
    {
        database.exec(QStringLiteral("UPDATE kockazat_pszelemzespont SET megallapitas = true, artalom = '%1',"
                                     " kockazat = '%2' WHERE kockazat_pszelemzespont_tkod = %3 AND ertek = '%4'")
                          .arg(harm, LevelOfHarm(harm))
                          .arg(exam)
                          .arg(number));
    }
    // The cast to text lets coalesce put "<null>" in place of a missing value whatever the
    // column's type, so null can be told from an empty string. The row is found by name, so the
    // name should be unique when this is called.
    QString examColumn(const QString &name, const QString &column)
    {
        return scalar("SELECT coalesce(" + column + "::text, '<null>') FROM kockazat_pszelemzes WHERE nev = '" +
                      name + "'");
    }
    // "name:sorszam" of the site's examinations in key order.
    QString numbering()
    {
        // A missing number is turned into "-" because joining a null would make the whole piece
        // null, and string_agg skips nulls: the unnumbered row would vanish from the result
        // instead of showing up.
        return scalar(QStringLiteral("SELECT string_agg(nev || ':' || coalesce(sorszam::text, '-'), ' ' ORDER BY"
                                     " kockazat_pszelemzes_kod) FROM kockazat_pszelemzes WHERE"
                                     " kockazat_pszelemzes_tkod = %1")
                          .arg(site));
    }

    std::unique_ptr<TFormKockazat_PszVizsgalat> window;
};

// Three levels deep and in outline order: 1, 2, 3 and 2.1 are headings, the other eight are end
// points. A copy that loses a parent or the order shows up against it.
QStringList twelvePoints()
{
    return {"1", "1.1", "1.2", "1.3", "2", "2.1", "2.1.1", "2.1.2", "2.2", "3", "3.1", "3.2"};
}

TEST_F(PsychoExamination, ANewExaminationCopiesThePickedTemplatesPoints)
{
    // No template exists yet, so the Insert key has to end in a message before any row is made.
    TFormKockazat_PszVizsgalat &w = open();
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Insert);
    EXPECT_EQ(dialogs.texts(), QStringList{"Nincsen felvéve mintajegyzőkönyv!"});
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzes"), "0");

    // Two templates of different size, twelve points and one, so taking the wrong one would show
    // in the point count.
    const int t = addTemplate("Irodai munka", twelvePoints());
    addTemplate("Raktári munka", {"1"});
    nextPick("");   // closed without a pick: nothing stored
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Insert);
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzes"), "0");

    QString caption;
    // The answer is set before the key press because the pick runs within it; the caption is
    // filled in by the time the key press returns.
    nextPick("Irodai", &caption);
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Insert);
    EXPECT_EQ(caption, "Kockázatelemzési minta kiválasztása");
    const QString exam = examColumn("Irodai munka", "kockazat_pszelemzes_kod");
    EXPECT_EQ(examColumn("Irodai munka", "kockazat_pszelemzes_pkod").toInt(), partner);
    EXPECT_EQ(examColumn("Irodai munka", "kockazat_pszelemzes_tkod").toInt(), site);
    EXPECT_EQ(examColumn("Irodai munka", "kelthely"), "Szeged");
    EXPECT_EQ(examColumn("Irodai munka", "datum_kelt"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(examColumn("Irodai munka", "sorszam"), "1");
    // The two outlines are read from different tables, so equality means the structure was carried
    // over from the template. The next check adds that a new examination starts with no point
    // marked.
    EXPECT_EQ(outline("kockazat_pszelemzespont", exam.toInt()), outline("kockazat_pszmintapont", t));
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzespont WHERE megallapitas"), "0");
    EXPECT_EQ(exams().recordCount(), 1);
    EXPECT_EQ(points().recordCount(), 12);

    nextPick("Raktári");
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Insert);
    EXPECT_EQ(examColumn("Raktári munka", "sorszam"), "2");
}

TEST_F(PsychoExamination, NumbersFollowCreationOverTheWholeSiteNotOnlyThePage)
{
    // A page of two against five examinations: renumbering just the rows loaded would miss C, D
    // and E.
    AppSettings().LimitNum = 2;
    // Names run against the order of creation. Numbering by name would give B the 1 after A is
    // deleted, while numbering by creation gives it to E.
    for (const char *name : {"E", "D", "C", "B", "A"})
        addExamination(QString::fromLatin1(name), partner, site, {"1"});
    const int other = addSite(partner, "Telep");
    // Already numbered 7 at another site. Renumbering without regard to the site would change it,
    // as it is the sole examination there.
    addExamination("Másik", partner, other, {"1"}, "sorszam = 7");
    TFormKockazat_PszVizsgalat &w = open();
    EXPECT_EQ(exams().recordCount(), 2) << "one page on screen";
    ASSERT_TRUE(exams().locate("nev", "A"));
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Delete);
    ASSERT_TRUE(exams().locate("nev", "B"));
    // The edit touches a column that has nothing to do with the number. After the delete and this
    // save the four remaining rows must be numbered 1 to 4, including the three that are not on
    // the page.
    w.master().routines().DoEdit();
    exams().fieldByName("munkakor").setValue("Raktáros");
    w.master().routines().DoPost();
    EXPECT_EQ(numbering(), "E:1 D:2 C:3 B:4");
    EXPECT_EQ(scalar("SELECT sorszam FROM kockazat_pszelemzes WHERE nev = 'Másik'"), "7") << "other sites untouched";
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzespont"), "5") << "A went with its point";

    // Sorting by the number column.
    w.SortBy(0);
    // E has number 1, so sorting by number brings it to the top although the page first held A and
    // B. The bold title marks the column sorted by.
    EXPECT_EQ(exams().fieldByName("nev").asString(), "E");
    EXPECT_TRUE(w.DBGridTorzs->tableModel().titleBold(0));
}

// After a save, a new examination, a copy and a delete the list stands on
// the saved, the new, the copied and the next examination, on the page shown.
TEST_F(PsychoExamination, TheListStaysOnTheRowWorkedWithAfterEachRenumbering)
{
    // The list runs by name, three to a page: A, B, C on the first and D, E, F on the second. The
    // new names below are chosen to fall on the second page too.
    AppSettings().LimitNum = 3;
    for (const char *name : {"A", "B", "C", "D", "E", "F"})
        addExamination(QString::fromLatin1(name), partner, site, {"1"});
    addTemplate("Ea minta", {"1"});
    TFormKockazat_PszVizsgalat &w = open();
    w.master().routines().Page(RecordRoutines::PageMove::Next);
    ASSERT_EQ(exams().fieldByName("nev").asString(), "D");
    auto current = [&] { return exams().fieldByName("nev").asString(); };

    ASSERT_TRUE(exams().locate("nev", "E"));
    w.master().routines().DoEdit();
    exams().fieldByName("munkakor").setValue("Raktáros");
    w.master().routines().DoPost();
    // Runs whatever the save left in the event queue, so the check sees the row on which the list
    // finally settles.
    QCoreApplication::processEvents();
    EXPECT_EQ(current(), "E") << "saved";

    // "Ea minta" sorts right after E, so the second page becomes D, E, Ea minta and the new row
    // can be shown without a change of page.
    nextPick("Ea");
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Insert);
    EXPECT_EQ(current(), "Ea minta") << "new";

    // The copy sorts right after D, which makes the page D, D - Duplikálva, E.
    nextPick("D");
    w.copyExaminationButton->click();
    EXPECT_EQ(current(), "D - Duplikálva") << "copied";

    // With the copy gone, the row after it is E. Pages are counted from one, so the second page is
    // 2.
    QTest::keyClick(w.DBGridTorzs, Qt::Key_Delete);
    EXPECT_EQ(current(), "E") << "the next after the deleted";
    EXPECT_EQ(w.currentPage(), 2);
}

TEST_F(PsychoExamination, ACopyTakesMarksAndRatingsAndLeavesAnotherSitesEmployeeOut)
{
    // The source belongs to another partner, and so does its employee: a copy made for the open
    // site must not point to that person by key or by name.
    const int otherPartner = addPartner("Gyár Zrt.");
    const int otherSite = siteOf(otherPartner);
    const QString worker = scalar(QStringLiteral("INSERT INTO dolgozo (nev, dolgozo_pkod, dolgozo_tkod, feosztaly)"
                                                 " VALUES ('Kiss Ödön', %1, %2, 'A') RETURNING dolgozo_kod")
                                      .arg(otherPartner)
                                      .arg(otherSite));
    const int raktar = addExamination("Raktár", otherPartner, otherSite, {"1", "1.1", "2"},
                                      "kockazat_pszelemzes_dkod = " + worker +
                                          ", dolgozonev = 'Kiss Ödön', munkakor = 'Raktáros'");
    // One of the three points is marked, so the copy's list of marked points must hold exactly 1.1
    // with both its harm text and its level.
    rate(raktar, "1.1", "gyakori behatás");
    // The source and its points get a change stamp of another login and an old date. If the copy
    // simply took every column over, these values would turn up in it.
    database.exec("UPDATE kockazat_pszelemzes SET m_userid = 'masik', m_date = '2021-03-04', m_time = '9:00:00';"
                  "UPDATE kockazat_pszelemzespont SET m_userid = 'masik', m_date = '2021-03-04', m_time = '9:00:00'");
    TFormKockazat_PszVizsgalat &w = open();
    QString caption;
    nextPick("Rakt", &caption);
    w.copyExaminationButton->click();
    EXPECT_EQ(caption, "Pszichoszociális felmérő kiválasztása");
    const QString copy = "Raktár - Duplikálva";
    EXPECT_EQ(examColumn(copy, "kockazat_pszelemzes_tkod").toInt(), site);
    EXPECT_EQ(examColumn(copy, "munkakor"), "Raktáros");
    EXPECT_EQ(examColumn(copy, "kockazat_pszelemzes_dkod"), "<null>");
    EXPECT_EQ(examColumn(copy, "dolgozonev"), "<null>");
    EXPECT_EQ(examColumn(copy, "sorszam"), "1");
    const int copied = examColumn(copy, "kockazat_pszelemzes_kod").toInt();
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(ertek || ':' || coalesce(artalom, '') || ':' ||"
                                    " coalesce(kockazat, ''), ' ' ORDER BY sorszamszov) FROM kockazat_pszelemzespont"
                                    " WHERE kockazat_pszelemzespont_tkod = %1 AND megallapitas")
                         .arg(copied)),
              "1.1:gyakori behatás:Lényeges");
    // The copy and its points are new rows, stamped by the copy alone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM kockazat_pszelemzespont WHERE kockazat_pszelemzespont_tkod = %1"
                                    " AND c_date = current_date AND m_userid IS NULL AND m_date IS NULL AND m_time IS NULL")
                         .arg(copied)),
              scalar(QStringLiteral("SELECT count(*) FROM kockazat_pszelemzespont WHERE kockazat_pszelemzespont_tkod = %1")
                         .arg(raktar)));
    EXPECT_NE(examColumn(copy, "m_userid"), "masik");
    EXPECT_EQ(examColumn(copy, "c_date"), QDate::currentDate().toString(Qt::ISODate));

    // A copy within the site keeps the employee.
    database.exec("UPDATE kockazat_pszelemzes SET kockazat_pszelemzes_pkod = " + QString::number(partner) +
                  ", kockazat_pszelemzes_tkod = " + QString::number(site) + " WHERE kockazat_pszelemzes_kod = " +
                  QString::number(raktar));
    // The examination was moved to the open site just above; its employee has to follow, or the
    // two would still belong to different places.
    database.exec("UPDATE dolgozo SET dolgozo_pkod = " + QString::number(partner) +
                  ", dolgozo_tkod = " + QString::number(site));
    nextPick("Raktár");
    w.copyExaminationButton->click();
    // Two rows carry the employee: the source and the copy made just now. The first copy was
    // stored without one.
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzes WHERE kockazat_pszelemzes_dkod = " + worker), "2");

    nextPick("");
    w.copyExaminationButton->click();
    // The three are the source, the copy without the employee and the copy with him; closing the
    // pick adds no fourth.
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzes"), "3") << "no pick, no copy";
}

// A copy of a name that fills its column keeps its mark whole: the source's
// part is shortened at the column's width, and the user is told so.
TEST_F(PsychoExamination, ACopyOfALongNameKeepsItsMarkWholeAndSaysTheNameWasShortened)
{
    // The pattern is 54 characters long, so two of them give 108, cut to 99. That fits a column of
    // 100 by itself but not with the mark added.
    const QString name = QString("Raktári anyagmozgatás és árukiadás éjszakai műszakban ").repeated(2).left(99);
    ASSERT_EQ(name.size(), 99);
    addExamination(name, partner, site, {"1"});
    TFormKockazat_PszVizsgalat &w = open();
    nextPick(name.left(20));
    // Cleared so that the count below covers just the messages of this copy.
    dialogs.shown.clear();
    w.copyExaminationButton->click();
    // " - Duplikálva" takes 13 characters, which leaves 100 - 13 = 87 for the source's name.
    // trimmed() would drop a space left at the cut; here the cut falls inside a word, so the
    // result is exactly 100 long.
    const QString copy = name.left(87).trimmed() + " - Duplikálva";
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzes WHERE nev = '" + copy + "'"), "1")
        << scalar("SELECT string_agg(nev, '|') FROM kockazat_pszelemzes").toStdString();
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
    EXPECT_TRUE(dialogs.messages()[0].startsWith("A másolat neve legfeljebb 100 karakter lehet")) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(copy));

    // A short name is copied whole, without a word.
    addExamination("Iroda", partner, site, {"1"});
    nextPick("Iroda");
    dialogs.shown.clear();
    w.copyExaminationButton->click();
    // 5 + 13 = 18 characters, well within the width, so the name stays whole and no message is
    // due.
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzes WHERE nev = 'Iroda - Duplikálva'"), "1");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().join('|').toStdString();
}

TEST_F(PsychoExamination, TheCopyListOffersOnlyTheExaminationsOfTheLoginsGroup)
{
    const int foreign = addPartner("Idegen Kft.");
    // One statement puts the foreign partner into 'Máshol' and every other partner into 'Orvosok',
    // so the two examinations end up on different sides of the group limit.
    database.exec(QStringLiteral("UPDATE partner SET group_name = CASE WHEN partner_kod = %1 THEN 'Máshol' ELSE 'Orvosok' END")
                      .arg(foreign));
    addExamination("Saját", partner, site, {"1"});
    addExamination("Idegen", foreign, siteOf(foreign), {"1"});
    // Logged in before the window is made, so the window is built under the group member's login.
    logInAsGroupMember();
    TFormKockazat_PszVizsgalat &w = open();
    QStringList listed;
    // Instead of choosing a row, the next pick hands over the names it offers; the list is filled
    // during the click, not here.
    readNextPickList(listed, "nev");
    w.copyExaminationButton->click();
    EXPECT_EQ(listed, QStringList{"Saját"});
}

TEST_F(PsychoExamination, HarmTextsGiveTheirLevelAndAnyOtherTextClearsIt)
{
    addExamination("Iroda", partner, site, {"1", "1.1"});
    TFormKockazat_PszVizsgalat &w = open();
    w.PageControl->setCurrentIndex(1);
    // An end point has to be chosen, since the heading 1 cannot be put into editing.
    ASSERT_TRUE(points().locate("ertek", "1.1"));
    auto *box = qobject_cast<QComboBox *>(w.points().editor("artalom"));
    ASSERT_NE(box, nullptr);
    // Two texts for each of the five levels, then two that match none. "Gyakori behatás" differs
    // from a known text by its capital alone and must still clear the level.
    const std::pair<const char *, const char *> cases[] = {
        {"nincs ártalom", "Kis (triviális)"},
        {"nem befolyásoló tényező", "Kis (triviális)"},
        {"kisebb ártalom", "Elviselhető"},
        {"enyhén befolyásoló tényező", "Elviselhető"},
        {"időnként előforduló ártalom", "Mérsékelt"},
        {"bizonytalan hatás", "Mérsékelt"},
        {"jelentős ártalom", "Lényeges"},
        {"gyakori behatás", "Lényeges"},
        {"súlyos ártalom", "Elfogadhatatlan"},
        {"maradandó hatás", "Elfogadhatatlan"},
        {"Gyakori behatás", ""},   // compared exactly
        {"valami egészen más", ""},
    };
    QTest::keyClick(w.DBGridPont, Qt::Key_Return);
    ASSERT_EQ(points().state(), db::DatasetState::Edit);
    for (const auto &[harm, level] : cases) {
        points().fieldByName("kockazat").setValue("Lényeges");   // a level left from before
        // Selecting the old text makes the typing replace it; otherwise each case would be added
        // to the one before.
        box->lineEdit()->selectAll();
        test::typeText(box->lineEdit(), QString::fromUtf8(harm));
        EXPECT_EQ(points().fieldByName("kockazat").asString(), QString::fromUtf8(level)) << harm;
    }
    // Chosen from the list rather than typed.
    box->setCurrentIndex(HarmTexts().indexOf("kisebb ártalom"));
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the test sends it itself.
    emit box->activated(box->currentIndex());
    EXPECT_EQ(points().fieldByName("kockazat").asString(), "Elviselhető");
    EXPECT_EQ(HarmTexts().size(), 10);
}

TEST_F(PsychoExamination, OnlyEndPointsAreEditedAndMarkAllMarksHeadingsToo)
{
    const int exam = addExamination("Iroda", partner, site, {"1", "1.1", "1.2"});
    TFormKockazat_PszVizsgalat &w = open();
    w.PageControl->setCurrentIndex(1);
    ASSERT_TRUE(points().locate("ertek", "1"));
    EXPECT_FALSE(w.findingCheck->isVisible()) << "a heading has no mark";
    // The Enter key opens an end point for editing but must leave a heading in browsing.
    QTest::keyClick(w.DBGridPont, Qt::Key_Return);
    EXPECT_EQ(points().state(), db::DatasetState::Browse);

    ASSERT_TRUE(points().locate("ertek", "1.2"));
    EXPECT_TRUE(w.findingCheck->isVisible());
    EXPECT_FALSE(w.pointGroup->isVisible());
    QTest::keyClick(w.DBGridPont, Qt::Key_Return);
    ASSERT_EQ(points().state(), db::DatasetState::Edit);
    QToolButton *print = w.DBNavPanel_Pont->button("SpeedButtonPrint_Pont");
    ASSERT_TRUE(print && print->isVisible());
    EXPECT_FALSE(print->isEnabled()) << "no print while a point is edited";
    // The harm group has to appear at the tick, while the point is still being edited and nothing
    // has been posted.
    w.findingCheck->click();
    EXPECT_TRUE(w.pointGroup->isVisible()) << "ticking shows the harm group";
    w.points().routines().DoPost();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(scalar("SELECT string_agg(ertek, ' ' ORDER BY ertek) FROM kockazat_pszelemzespont WHERE megallapitas"),
              "1.2");

    // All three points are marked, the heading 1 included, although a heading cannot be marked by
    // hand.
    w.markAllButton->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM kockazat_pszelemzespont WHERE megallapitas AND"
                                    " kockazat_pszelemzespont_tkod = %1")
                         .arg(exam)),
              "3");
    // Marking all brings the list from 1.2 back to the first point, which is the heading; that is
    // why the harm group can be checked on it next.
    EXPECT_EQ(points().fieldByName("ertek").asString(), "1");
    EXPECT_TRUE(w.pointGroup->isVisible()) << "a marked heading shows the harm group";
    w.markNoneButton->click();
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzespont WHERE megallapitas"), "0");
}

TEST_F(PsychoExamination, TheEmployeePickStoresNameAndKeyAtOnce)
{
    const QString worker = scalar(QStringLiteral("INSERT INTO dolgozo (nev, anyn, dolgozo_pkod, dolgozo_tkod, feosztaly)"
                                                 " VALUES ('Nagy Ilona', 'Kis Éva', %1, %2, 'A') RETURNING dolgozo_kod")
                                      .arg(partner)
                                      .arg(site));
    // A namesake listed at the same site but under another partner. The key check below fails if
    // this one is taken, though the name would look right.
    database.exec(QStringLiteral("INSERT INTO dolgozo (nev, dolgozo_pkod, dolgozo_tkod, feosztaly) VALUES"
                                 " ('Nagy Ilona', %1, %2, 'A')")
                      .arg(addPartner("Más Kft."))
                      .arg(site));
    addExamination("Iroda", partner, site, {"1"});
    TFormKockazat_PszVizsgalat &w = open();
    QString caption;
    // The pick is asked for in lower case, while the stored name must have the employee row's own
    // spelling.
    nextPick("nagy ilona", &caption);
    w.SpeedButtonDolgozo->click();
    EXPECT_EQ(caption, "Vizsgálati minták");
    // Browse state together with values already in the table means the pick saved itself, with no
    // separate post by the user.
    EXPECT_EQ(exams().state(), db::DatasetState::Browse);
    EXPECT_EQ(examColumn("Iroda", "dolgozonev"), "Nagy Ilona");
    EXPECT_EQ(examColumn("Iroda", "kockazat_pszelemzes_dkod"), worker);
}

TEST_F(PsychoExamination, ARefusedSaveStaysInEditingAndAFailedDeleteKeepsThePoints)
{
    addExamination("Iroda", partner, site, {"1", "2"});
    database.exec("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'tiltva'; END $$"
                  " LANGUAGE plpgsql");
    // The trigger stands on the examinations alone, so deleting points would still succeed. That
    // makes it possible to see whether a refused delete of the examination keeps its points.
    database.exec("CREATE TRIGGER refuse_change BEFORE UPDATE OR DELETE ON kockazat_pszelemzes FOR EACH ROW"
                  " EXECUTE FUNCTION refuse()");
    TFormKockazat_PszVizsgalat &w = open();
    w.master().routines().DoEdit();
    exams().fieldByName("munkakor").setValue("Ügyintéző");
    w.master().routines().DoPost();
    // After a refused save both the editing state and the typed value must remain, so that the
    // user can correct it or cancel.
    EXPECT_EQ(exams().state(), db::DatasetState::Edit);
    EXPECT_TRUE(dialogs.texts().join("\n").contains("A mentés nem sikerült!\n"));
    EXPECT_EQ(exams().fieldByName("munkakor").asString(), "Ügyintéző");
    // Ends the refused edit, so the delete is tried from browsing and not in the middle of a
    // change.
    w.master().routines().DoCancel();

    QTest::keyClick(w.DBGridTorzs, Qt::Key_Delete);
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzespont"), "2") << "the points stay with it";
    EXPECT_EQ(scalar("SELECT count(*) FROM kockazat_pszelemzes"), "1");
}

// Checks the report by its prepared pages, with no preview or printer. The one examination is
// rated so that two of the five levels occur and three do not.
class PsychoReport : public PsychoExamination {
protected:
    // The base class must be set up first: the rows below need its database, partner and site, and
    // the copy needs its program folder.
    void SetUp() override
    {
        PsychoExamination::SetUp();
        // The report's texts are copied into the test's own program folder, so a test can remove
        // one without touching the source tree.
        test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/app/files/Minta"), programDir + "minta");
        exam = addExamination("Iroda", partner, site, {"1", "1.1", "1.1.1", "1.2", "2"},
                              "dolgozonev = 'Nagy Ilona', kelthely = 'Szeged', vegezte = 'Dr. Orvos',"
                              " beosztas = 'üzemorvos', javaslat = 'Szünetek beiktatása.'");
        // 1.1.1 becomes "Lényeges" and 1.2 "Kis (triviális)"; 1.1 is a heading marked without a
        // harm text. 1 and 2 stay unmarked.
        rate(exam, "1.1.1", "gyakori behatás");
        rate(exam, "1.2", "nincs ártalom");
        rate(exam, "1.1", "");
    }
    // Every printed line of the report.
    QStringList lines()
    {
        // Loads the report anew at each call, so changed rows are taken up between two calls. If
        // loading fails the list is empty, and checks for expected lines fail.
        if (!window->report->load())
            return {};
        const report::Document doc = window->report->composite().prepare();
        QStringList all;
        for (int i = 0; i < doc.pageCount(); ++i)
            all << doc.pageLines(i);
        return all;
    }
    int exam = 0;
};

TEST_F(PsychoReport, SectionsFollowTheExaminationsChoicesAndFindings)
{
    open();
    QStringList printed = lines();
    QString all = printed.join("\n");
    for (const char *t : {"Pszichoszociális kockázatok értékelése", "Kalap Kft. központ", "6720, Szeged, Fő tér 1.",
                          "Kockázati szintek meghatározása", "Nincs szükség újabb intézkedésre, sem feljegyzésekre.",
                          "Kockázatértékelés vizsgálati pontjai", "1.1.1.  Pont 1.1.1", "gyakori behatás",
                          "Triviális kockázati szintbe sorolandók az alábbi megállapítások a vizsgálatunk szerint:",
                          "Lényeges kockázati szintbe sorolandók az alábbi megállapítások a vizsgálatunk szerint:",
                          "Szünetek beiktatása.", "Dr. Orvos", "P. H."})
        EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t;
    // The employee's name is stored but printdolgozo is false, and no point falls into the three
    // levels named, so none of these texts may appear.
    for (const char *t : {"Nagy Ilona", "Mérsékelt kockázati szintbe", "Elviselhető kockázati szintbe",
                          "Elfogadhatatlan kockázati szintbe"})
        EXPECT_FALSE(all.contains(QString::fromUtf8(t))) << t;
    // Only marked points, headings only when marked themselves.
    EXPECT_TRUE(printed.contains("1.1.  Pont 1.1"));
    // This looks for a whole line in the list. A search within the joined text would find "1.
    // Pont 1" inside "1.1.  Pont 1.1" and fail wrongly.
    EXPECT_FALSE(printed.contains("1.  Pont 1"));
    EXPECT_FALSE(printed.contains("2.  Pont 2"));
    // Signed with the place and the date, or with the place alone.
    auto signedLine = [&](const QStringList &printedLines) {
        // The place and date are expected on the line after "Kelt:". If the label is missing or
        // stands last, the text returned matches neither expected value, so the failure names the
        // cause.
        const qsizetype at = printedLines.indexOf("Kelt:");
        return at >= 0 && at + 1 < printedLines.size() ? printedLines[at + 1] : QString("<nincs Kelt:>");
    };
    ASSERT_EQ(scalar(QStringLiteral("SELECT coalesce(datum_kelt::text, '-') FROM kockazat_pszelemzes"
                                    " WHERE kockazat_pszelemzes_kod = %1").arg(exam)),
              "-");
    EXPECT_EQ(signedLine(printed), "Szeged") << "no date: the place alone, its separator left out with the date";
    database.exec("UPDATE kockazat_pszelemzes SET datum_kelt = '2024-03-05'");
    // The row was changed by SQL behind the window's back, so its dataset has to be read again
    // before the report is loaded.
    window->master().routines().Refresh();
    EXPECT_EQ(signedLine(lines()), "Szeged, 2024. 03. 05.");
    database.exec("UPDATE kockazat_pszelemzes SET datum_kelt = null");
    window->master().routines().Refresh();

    // The employee prints only when asked; the general text and level table go with printszoveg.
    database.exec("UPDATE kockazat_pszelemzes SET printdolgozo = true, printszoveg = true");
    window->master().routines().Refresh();
    all = lines().join("\n");
    EXPECT_TRUE(all.contains("Nagy Ilona"));
    // The two choices work in opposite ways: printdolgozo set to true adds the name, while
    // printszoveg set to true leaves out the level table that was printed with false.
    EXPECT_FALSE(all.contains("Kockázati szintek meghatározása"));
    EXPECT_TRUE(all.contains("Kockázatértékelés vizsgálati pontjai"));
}

// The cover's memo on the law prints its lines as the text has them: each
// starts a printed line (none joined to the one before), and the long one
// that runs on prints whole across the lines it wraps into.
TEST_F(PsychoReport, TheLawMemoPrintsItsLines)
{
    open();
    const QStringList printed = lines();
    const auto lineStarting = [&](const char *start, qsizetype from) {
        // simplified() reduces runs of spaces to one on both sides, so spacing does not matter.
        // Just the start is compared, since the end of a printed line depends on where it wraps.
        const QString s = QString::fromUtf8(start).simplified();
        for (qsizetype i = from; i < printed.size(); ++i)
            if (printed[i].simplified().startsWith(s))
                return i;
        return qsizetype(-1);
    };
    // Each search goes on from the last hit, so the lines must also come in this order. A line
    // joined to the one before it no longer starts a printed line, gives -1 and stops the test.
    qsizetype at = 0;
    std::vector<qsizetype> starts;
    for (const char *start : {"A  munkavédelemről  szóló", "tonsági és munkaegészségügyi", "87 § 1/H. Pszichoszociális",
                              "szervezés,  munkarend,", "(pszichoszomatikus) megbetegedés"}) {
        at = lineStarting(start, at);
        ASSERT_GE(at, 0) << start << "\n" << printed.join('\n').toStdString();
        starts.push_back(at);
    }
    // Takes the lines from the fourth start up to, but without, the fifth. Joined with spaces they
    // must give the full sentence, wherever it was broken.
    const QString runOn = printed.mid(starts[3], starts[4] - starts[3]).join(u' ').simplified();
    EXPECT_EQ(runOn, QString::fromUtf8("szervezés, munkarend, foglalkoztatási jogviszony bizonytalansága stb.) összessége,"
                                       " amelyek befolyásolják az e hatásokra adott válaszreakcióit, illetőleg ezzel"
                                       " összefüggésben stressz, munkabaleset, lelki eredetű szervi"));
}

TEST_F(PsychoReport, ALongProposalAndEveryTickPrintTheProposalWhole)
{
    // Both tables are filled, but just the examination's texts are kept for the check; those of
    // the points make the report around them longer.
    const QStringList memos = test::fillLongTexts(database, "kockazat_pszelemzes");
    test::fillLongTexts(database, "kockazat_pszelemzespont");
    open();
    ASSERT_TRUE(window->report->load());
    const report::Document doc = window->report->composite().prepare();
    ASSERT_GT(doc.pageCount(), 0);
    test::expectLongTextsWhole(doc, memos);
}

// A site, its address and the signers as long as their columns hold wrap
// on the cover; "Készült:" keeps within the cover's frame, on its page.
TEST_F(PsychoReport, TheCoversLastLineStaysInItsFrameWhenTheLinesAboveWrap)
{
    const QString name = QStringLiteral("Dél-alföldi Mezőgazdasági Termelő, Feldolgozó és Szolgáltató Zrt. telephelye");
    const QString town = QStringLiteral("Hódmezővásárhely-Kishomok, Kertváros és Szőlőskert településrész");
    const QString street = QStringLiteral("Szentesi út 123/B. földszint 2., a régi vasútállomás melletti raktárépület");
    database.exec(QStringLiteral("UPDATE telephely SET nev = '%1', isz = '6800', telepules = '%2', cim = '%3'")
                      .arg(name, town, street));
    database.exec("UPDATE kockazat_pszelemzes SET vegeztemv = 'Dr. Szentgyörgyvári-Kovács Erzsébet Mari',"
                  " beosztasmv = 'munkavédelmi szakmérnök, kockázatelemző',"
                  " vegezte = 'Dr. Hódmezővásárhelyi Nagy Ferenc Tamás', beosztas = 'foglalkozás-egészségügyi szakorvos',"
                  " munkakor = 'Mezőgazdasági gépkezelő és raktárvezető'");
    open();
    ASSERT_TRUE(window->report->load());
    // Made before prepare(), so it is in place while the pages are laid out, and then handed to
    // the legibility check.
    const test::ReportWarnings told;
    const report::Document doc = window->report->composite().prepare();
    test::expectLegible(doc, told);
    const report::Page &cover = doc.pages.at(0);
    // The frame's lower edge is the lowest bottom among rectangles wider than 150, so narrower
    // boxes do not count. "made" starts at -1, so a cover without "Készült:" fails the assertion
    // instead of passing the comparison.
    double frameBottom = 0, made = -1;
    for (const report::DrawOp &op : cover.ops) {
        if (op.kind == report::DrawOp::Kind::Rect && op.rect.width() > 150)
            frameBottom = std::max(frameBottom, op.rect.bottom());
        if (op.text.startsWith(QStringLiteral("Készült:")))
            made = op.rect.bottom();
    }
    ASSERT_GT(made, 0) << cover.lines().join('|').toStdString();
    EXPECT_LT(made, frameBottom);
    EXPECT_TRUE(test::printedWhole(cover.lines(), name)) << cover.lines().join('|').toStdString();
}

TEST_F(PsychoReport, AMissingGeneralTextIsNamedAndNothingPrints)
{
    // Removed from the copy that SetUp made, and before the window is opened.
    QFile::remove(programDir + "minta/psz.rtf");
    TFormKockazat_PszVizsgalat &w = open();
    // F5 in the list starts the report. The missing text must give exactly one message, the one
    // naming the file, and stop before a preview opens.
    QTest::keyClick(w.DBGridTorzs, Qt::Key_F5);
    EXPECT_EQ(dialogs.texts(), QStringList{ExaminationReport::missingGeneralText()});
    EXPECT_TRUE(ExaminationReport::missingGeneralText().contains("psz.rtf"));
    EXPECT_EQ(dialogs.modalCount, 0) << "no preview";
}

TEST(PsychoLevelWindow, ShowsTheLevelsAndKeepsTheDefinitionsFromEditing)
{
    TFormHelp8 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Kockázati szintek meghatározása és a hozzájuk tartozó értékelés");
    // The five fields follow the order of RiskLevels(), so each definition must stand in the place
    // of its own level.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.LevelDefinitions[i]->toPlainText(), RiskLevels()[size_t(i)].definition);
    // A widget can have the focus only in the active window. Without this step the last check
    // would pass even if the field accepted the focus.
    QApplication::setActiveWindow(&w);
    w.LevelDefinitions[2]->setFocus();
    EXPECT_FALSE(w.LevelDefinitions[2]->hasFocus());
}

} // namespace
