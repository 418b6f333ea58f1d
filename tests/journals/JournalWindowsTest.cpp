// The two journal windows on the schema the program creates, driven as a
// user would: the day and period controls, the build from its button, the
// list's order and colours, a refused build, the journal and cover prints
// through the preview, and the vaccination list's paging.
#include "journals/daybooks/TFormNaplo_Forgalmi.h"
#include "journals/daybooks/TFormNaplo_Oltas.h"
#include "core/templates/PrintPanel.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBGrid.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/journals/JournalPractice.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"
#include "tests/support/PrintedOverlaps.h"

#include "core/TextRoutines.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zenka;

namespace {

// Read once when the program starts, so the records, their numbers and the expected texts agree on
// the day. kYesterday is derived from it and has to stay below it.
const QDate kToday = QDate::currentDate();
const QDate kYesterday = kToday.addDays(-1);

// SetUp writes a small practice and show() makes a window on first use and brings the same one
// back later, which lets a test check what a second showing resets. printedDocument() answers the
// preview's modal dialog and takes its pages, and printed() reduces these to text. The windows are
// held here so that TearDown can end them in time.
class JournalWindowsTest : public test::DataModuleFixture {
protected:
    // Today holds an examination numbered 4 and a vaccination numbered 2, and yesterday holds one
    // more vaccination. A day's traffic journal therefore has two entries and a total, and the
    // higher number is written first so that the right order cannot come from the insertion alone.
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        AppSettings().LimitNum = 50;
        AppSettings().CurrentUser = QStringLiteral("admin");
        database.exec("insert into zenka_user_group (group_name) values ('Orvosok')");
        database.exec("insert into zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, partner_kod,"
                      " telephely_kod) select user_group_kod, 'admin', 'x', 'Admin', 'Orvosok', true, 1, 11 "
                      "from zenka_user_group");
        // The forgalminaplo flag is on, which is what makes the owner block appear on the traffic
        // journal's cover.
        database.exec("insert into tulajdonos (nev, isz, telepules, cim, telefon, adoszam, bankszamla, cegjegyzek, "
                      "forgalminaplo) values ('Üzemorvos Bt.', '6720', 'Szeged', 'Tisza L. krt. 1', '62/123', "
                      "'1234', '1177-0000', 'Cg. 06-06', true)");
        // The constructor writes the partners and sites that the employees below are put on, so it
        // has to come before them.
        test::JournalPractice p(database);
        p.employee(101, 1, "Kovács Anna", QDate(1980, 1, 1));
        p.employee(102, 1, "Bárány Béla");
        p.baseline(1, 101, kToday, kToday.toString("yyyyMMdd") + "/4", "Időszakos munkaköri");
        p.record("dolgozo_orvalk", 1, kToday, kToday.toString("yyyyMMdd") + "/4", "fajta, alkalmas",
                 "'időszakos', 'alkalmas'");
        p.baseline(2, 102, kToday, kToday.toString("yyyyMMdd") + "/2", "Védőoltások");
        p.record("dolgozo_oltas", 2, kToday, kToday.toString("yyyyMMdd") + "/2", "b_influenza, s_influenza, r_influenza",
                 "true, 'Vaxigrip', 'VX-9'");
        // Lies outside today's journal and shows up once a period reaches back to yesterday. Its
        // vaccination record has no journal number: the null QString is written as SQL null.
        p.baseline(3, 101, kYesterday, kYesterday.toString("yyyyMMdd") + "/1", "Védőoltások");
        p.record("dolgozo_oltas", 3, kYesterday, QString(), "b_hepatitisb, s_hepatitisb, r_hepatitis_b",
                 "true, 'Engerix-B', 'HB-77'");
        // An open query goes on holding the rows it has read. Reopening makes the user and owner
        // inserted above visible to the windows.
        dm->ZQueryUser.close();
        dm->ZQueryTulajdonos.close();
        dm->ZQueryUser.open();
        dm->ZQueryTulajdonos.open();
    }
    void TearDown() override
    {
        // The windows work on the data module and its database, so they must be gone before the
        // base class takes those down.
        traffic.reset();
        vaccination.reset();
        DataModuleFixture::TearDown();
    }

    template <class W>
    W &show(std::unique_ptr<W> &w)
    {
        // A second call keeps the existing window, so its state from before hide() is still there
        // to be reset or kept by the showing.
        if (!w)
            w = std::make_unique<W>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // Key presses sent by the tests need an active window. The check is an EXPECT because this
        // function returns a reference and cannot leave early without one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return *w;
    }
    // The document of the preview that `print` opens; no pages when none opened.
    report::Document printedDocument(const std::function<void()> &print)
    {
        report::Document doc;
        bool opened = false;
        // The handler writes to two local variables by reference, so it must not stay queued after
        // this function returns. A dialog of another class is turned away too, but leaves `opened`
        // false.
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d)) {
                doc = preview->document();
                opened = true;
            }
            return int(QDialog::Rejected);
        });
        print();
        // Nothing took the handler off the queue in this case. Left there, it would answer a later
        // dialog and write to variables that no longer exist.
        if (!opened)
            dialogs.modalHandlers.clear();
        return doc;
    }
    // The page texts of the preview that `print` opens; empty when none opened.
    QStringList printed(const std::function<void()> &print) { return printedDocument(print).pageTexts(); }
    // The list's partner codes and numbers in order ("code number").
    QStringList listed(JournalWindow &w)
    {
        // The total row has its label in the partner code field, so it reads "Összesen: 3" beside
        // entries such as "1/11 2".
        QStringList rows;
        w.dataset().forEachRow([&] {
            rows << w.dataset().fieldByName("vallalatikod").asString() + " " +
                        w.dataset().fieldByName("sorszam").asString();
        });
        return rows;
    }

    std::unique_ptr<TFormNaplo_Forgalmi> traffic;
    std::unique_ptr<TFormNaplo_Oltas> vaccination;
};

} // namespace

TEST_F(JournalWindowsTest, TrafficShowTurnsPagingOffAndReturnsToDayModeWhilePeriodModeResetsItsDates)
{
    // Set to the opposite of what the showing should produce, so that the check cannot pass on an
    // old value.
    AppSettings().NoLimit = false;
    TFormNaplo_Forgalmi &w = show(traffic);
    EXPECT_TRUE(AppSettings().NoLimit);
    EXPECT_TRUE(w.dayModeButton->isChecked());
    EXPECT_EQ(w.DateEditNap->date(), kToday);
    EXPECT_FALSE(w.periodGroup->isVisible());

    w.DateEditKezd->setDate(QDate(2020, 5, 5));
    QTest::mouseClick(w.periodModeButton, Qt::LeftButton);
    EXPECT_TRUE(w.periodGroup->isVisible());
    EXPECT_FALSE(w.dayGroup->isVisible());
    // Entering period mode replaces the 2020 date typed in while day mode was on: the period runs
    // from the first of January to today.
    EXPECT_EQ(w.DateEditKezd->date(), QDate(kToday.year(), 1, 1));
    EXPECT_EQ(w.DateEditVeg->date(), kToday);
    w.DateEditKezd->setDate(QDate(2020, 5, 5));
    QTest::mouseClick(w.dayModeButton, Qt::LeftButton);
    EXPECT_TRUE(w.dayGroup->isVisible());
    EXPECT_EQ(w.DateEditKezd->date(), QDate(2020, 5, 5)) << "day mode keeps the period's dates";

    // The window is hidden while in period mode and with paging back on, so the second showing has
    // both to put right.
    QTest::mouseClick(w.periodModeButton, Qt::LeftButton);
    w.hide();
    AppSettings().NoLimit = false;
    show(traffic);
    EXPECT_TRUE(w.dayModeButton->isChecked());
    EXPECT_TRUE(AppSettings().NoLimit);
}

TEST_F(JournalWindowsTest, TrafficBuildListsTheDayInOrderColoursTotalsAndPrintsJournalAndCover)
{
    TFormNaplo_Forgalmi &w = show(traffic);
    QTest::mouseClick(w.ButtonNaplo, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.empty());
    // Number 2 comes before 4 although it was stored later, the total closes the list, and
    // yesterday's vaccination is absent.
    EXPECT_EQ(listed(w), (QStringList{"1/11 2", "1/11 4", "Összesen: 3"}));
    EXPECT_EQ(w.printRowsLabel->text(), "3");
    w.hide();
    show(traffic);
    EXPECT_EQ(w.printRowsLabel->text(), "3") << "a showing counts the journal's rows";
    ui::DatasetTableModel &model = w.DBGrid->tableModel();
    // Rows count from 0, so row 2 is the total. An invalid colour on an ordinary row means that
    // the model asks for none.
    EXPECT_EQ(model.rowColor(2), ui::colorFromBgr(0x003D97F1));
    EXPECT_FALSE(model.rowColor(0).isValid());

    // F5 shows the print panel; F6 prints the journal, F7 the cover.
    QTest::keyClick(w.DBGrid, Qt::Key_F5);
    EXPECT_TRUE(w.PanelPrinterCenter->isVisible());
    w.PanelPrinterCenter->hide();
    // The pages are joined into one text, so the checks below find their words on whichever page
    // they were printed.
    const QString journal = printed([&] { QTest::keyClick(w.DBGrid, Qt::Key_F6); }).join('\n');
    for (const QString &text : {QStringLiteral("FORGALMI NAPLÓ"), QStringLiteral("Alkalmassági vizsgálat"),
                                QStringLiteral("Sűrgős"), QStringLiteral("Fiatalkorúak"), QStringLiteral("Kovács Anna"),
                                QStringLiteral("Összesen (") + DateToText(kToday) + "):",
                                QStringLiteral("Jelmagyarázat:  1 - Alkalmas, vagy vizsgálati tétel       2 - Nem")})
        EXPECT_TRUE(journal.contains(text)) << text.toStdString();
    // The printed total reads "Összesen (" with the day after it, which does not contain the
    // list's "Összesen:". Both checks can therefore hold together.
    EXPECT_FALSE(journal.contains("Összesen:")) << "the total label replaces the partner code";

    const QString cover = printed([&] { QTest::keyClick(w.DBGrid, Qt::Key_F7); }).join('\n');
    EXPECT_TRUE(cover.contains("Forgalmi napló"));
    EXPECT_TRUE(cover.contains(DateToText(kToday)));
    EXPECT_TRUE(cover.contains("Üzemorvos Bt.")) << "the owner block while forgalminaplo is set";
    EXPECT_TRUE(cover.contains("Cégjegyzék: Cg. 06-06"));
    EXPECT_TRUE(cover.contains("ZenkaNet"));

    // The cover's date text follows the mode chosen when printing.
    QTest::mouseClick(w.periodModeButton, Qt::LeftButton);
    // The owner query has to be reopened for the changed flag to count, as the cover would
    // otherwise still see the old value.
    database.exec("update tulajdonos set forgalminaplo = false");
    dm->ZQueryTulajdonos.close();
    dm->ZQueryTulajdonos.open();
    const QString periodCover = printed([&] { QTest::keyClick(w.DBGrid, Qt::Key_F7); }).join('\n');
    EXPECT_TRUE(periodCover.contains(DateToText(QDate(kToday.year(), 1, 1)) + " - " + DateToText(kToday)));
    EXPECT_FALSE(periodCover.contains("Üzemorvos Bt."));
}

TEST_F(JournalWindowsTest, TheBuildsBarsRunToTheEndAndTheCloseBoxWaitsUntilItHasEnded)
{
    TFormNaplo_Forgalmi &w = show(traffic);
    // The maximum is noted together with the value, because it can change while the build runs and
    // a later reading would not fit the earlier value.
    std::vector<std::pair<int, int>> rows, writes;   // (value, maximum) as the bars moved
    QObject::connect(w.rowBar, &QProgressBar::valueChanged, &w, [&](int v) { rows.emplace_back(v, w.rowBar->maximum()); });
    QObject::connect(w.ProgressBarDelete, &QProgressBar::valueChanged, &w,
                     [&](int v) { writes.emplace_back(v, w.ProgressBarDelete->maximum()); });
    // Pressed while the build runs: queued before it starts.
    QCoreApplication::postEvent(&w, new QCloseEvent);
    // click() returns when the build is over, so the next line sees the window just after the
    // build and before the waiting close has been dealt with.
    w.ButtonNaplo->click();
    EXPECT_TRUE(w.isVisible()) << "the window closed inside the build's transaction";
    EXPECT_EQ(w.printRowsLabel->text(), "3");
    // The value must be above zero as well as equal to the maximum, or a bar standing at 0 of 0
    // would pass for one that ran to its end.
    const auto reachedEnd = [](const std::vector<std::pair<int, int>> &moves) {
        return std::any_of(moves.begin(), moves.end(), [](const auto &m) { return m.first > 0 && m.first == m.second; });
    };
    EXPECT_TRUE(reachedEnd(rows));
    EXPECT_TRUE(reachedEnd(writes));
    EXPECT_EQ(w.rowBar->value(), 0) << "the bars are reset after the build";
    EXPECT_EQ(w.ProgressBarDelete->value(), 0);
    // The close posted before the build gets its turn here. It must have been held back and not
    // lost, so the window has to disappear now.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible()) << "the close box acts once the build has ended";
}

TEST_F(JournalWindowsTest, AnEmptyJournalPrintsNothingAndARefusedBuildSaysSoAndKeepsTheJournal)
{
    TFormNaplo_Forgalmi &w = show(traffic);
    // An empty result means that no preview was opened at all, not that a blank page was printed.
    EXPECT_TRUE(printed([&] { w.PrintJournal(); }).isEmpty());
    EXPECT_TRUE(printed([&] { w.PrintJournalCover(); }).isEmpty());

    QTest::mouseClick(w.ButtonNaplo, Qt::LeftButton);
    ASSERT_EQ(w.dataset().recordCount(), 3);
    // The trigger fails every insert into the journal table, which stops the build in the middle
    // of its writing. The three old rows can then be kept only if the work done so far is undone.
    database.exec("create function refuse() returns trigger language plpgsql as $$ begin "
                  "raise exception 'a napló zárolva'; end $$");
    database.exec("create trigger refuse before insert on naplo_forgalmi for each row execute function refuse()");
    // Period mode asks for other days than the list shows, so an unchanged list is not just the
    // same journal built again.
    QTest::mouseClick(w.periodModeButton, Qt::LeftButton);
    QTest::mouseClick(w.ButtonNaplo, Qt::LeftButton);
    // The first message is read by index below, so the count has to stop the test when there is
    // none.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("A napló összeállítása nem sikerült!\n"));
    EXPECT_TRUE(dialogs.shown[0].text.contains("a napló zárolva"));
    EXPECT_EQ(listed(w), (QStringList{"1/11 2", "1/11 4", "Összesen: 3"}));

    // A period that ends before it starts is refused before anything is built.
    database.exec("drop trigger refuse on naplo_forgalmi");
    dialogs.shown.clear();
    // The trigger is gone by now, so a refusal can come only from the dates, which are the wrong
    // way round by a single day.
    w.DateEditKezd->setDate(kToday);
    w.DateEditVeg->setDate(kYesterday);
    QTest::mouseClick(w.ButtonNaplo, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{"Az időszak kezdete nem lehet későbbi a végénél!"});
    EXPECT_EQ(listed(w), (QStringList{"1/11 2", "1/11 4", "Összesen: 3"}));
}

TEST_F(JournalWindowsTest, VaccinationListIsPagedButItsPrintHasEveryRow)
{
    AppSettings().NoLimit = false;
    // A page of two rows is smaller than the journal of five, so the list has to be cut: 2, 2 and
    // 1 rows make three pages.
    AppSettings().LimitNum = 2;
    TFormNaplo_Oltas &w = show(vaccination);
    EXPECT_FALSE(AppSettings().NoLimit) << "the vaccination journal leaves paging alone";
    QTest::mouseClick(w.periodModeButton, Qt::LeftButton);
    // Here the period opens with today at both ends, unlike the traffic journal, which goes back
    // to the first of January. The start is therefore moved to yesterday by hand.
    EXPECT_EQ(w.DateEditKezd->date(), kToday);
    EXPECT_EQ(w.DateEditVeg->date(), kToday);
    w.DateEditKezd->setDate(kYesterday);
    QTest::mouseClick(w.ButtonNaplo, Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(w.printRowsLabel->text(), "5");
    EXPECT_EQ(w.dataset().recordCount(), 2) << "the first page";
    EXPECT_EQ(w.TotalRows, 5);
    EXPECT_EQ(w.currentPage(), 1);

    // The words looked for come from the vaccinations of both days and from the grand total, so a
    // print limited to the two listed rows would not hold them together.
    const QString journal = printed([&] { QTest::keyClick(w.DBGrid, Qt::Key_F6); }).join('\n');
    for (const char *text : {"OLTÁSI NAPLÓ", "Kullancs encephalitis", "Gyáriszám", "Engerix-B", "HB-77", "Vaxigrip",
                             "VX-9", "Mindösszesen:"})
        EXPECT_TRUE(journal.contains(QString::fromUtf8(text))) << text;
    const QString cover = printed([&] { QTest::keyClick(w.DBGrid, Qt::Key_F7); }).join('\n');
    EXPECT_TRUE(cover.contains("Oltási napló"));
    EXPECT_TRUE(cover.contains(DateToText(kYesterday) + " - " + DateToText(kToday)));
    // The owner's flag is still on in this test, so the block is missing because of the kind of
    // cover and not because of the setting.
    EXPECT_FALSE(cover.contains("Üzemorvos Bt.")) << "no owner block on this cover";
    w.hide();
    show(vaccination);
    EXPECT_EQ(w.printRowsLabel->text(), "5");
    EXPECT_TRUE(w.dayModeButton->isChecked());
}

// Both journals and their covers with a 50-character name in wide accented
// letters, a patient (the pseudo-partner's code) and three vaccines in one
// record: every name printed whole, nothing over anything, no ink past its box.
TEST_F(JournalWindowsTest, BothJournalsAreLegibleWithTheLongestNameAndAPatient)
{
    const QString name = test::wideLetters(test::wideText("dolgozo.nev", 50));
    // Made from another key than the employee's name, so that the two can be looked for separately
    // in the print.
    const QString patient = test::wideLetters(test::wideText("paciens.nev", 50));
    database.exec(QStringLiteral("update dolgozo set nev = '%1' where dolgozo_kod = 101").arg(name));
    // False, because SetUp has already written the partners and sites, and a second insert would
    // break on their keys.
    test::JournalPractice p(database, false);
    p.employee(103, 999999999, patient, QDate(1990, 2, 3));
    p.baseline(4, 103, kToday, kToday.toString("yyyyMMdd") + "/100", "Védőoltások");
    // Three vaccines in one record, the third with neither a product name nor a batch number, so
    // the row has filled and empty cells side by side.
    p.record("dolgozo_oltas", 4, kToday, kToday.toString("yyyyMMdd") + "/100",
             "b_influenza, s_influenza, r_influenza, b_hepatitisb, s_hepatitisb, r_hepatitis_b, b_tetanusz",
             "true, 'Vaxigrip Tetra', 'VX-999999', true, 'Engerix-B 20', 'HB-777777', true");
    // The examination brings the patient into the traffic journal as well, beside the vaccination
    // in the other one.
    p.baseline(5, 103, kToday, kToday.toString("yyyyMMdd") + "/101", "Időszakos munkaköri");
    p.record("dolgozo_orvalk", 5, kToday, kToday.toString("yyyyMMdd") + "/101", "fajta, alkalmas", "'időszakos', 'alkalmas'");

    const auto check = [&](JournalWindow &w, const char *what) {
        SCOPED_TRACE(what);
        // Since yesterday: the renamed employee's vaccination is yesterday's.
        QTest::mouseClick(w.periodModeButton, Qt::LeftButton);
        // Has to follow the click on period mode, which resets both dates. The end keeps the today
        // set by that click.
        w.DateEditKezd->setDate(kYesterday);
        QTest::mouseClick(w.ButtonNaplo, Qt::LeftButton);
        for (const Qt::Key key : {Qt::Key_F6, Qt::Key_F7}) {
            // Created before the print, so that it is in place for what the report has to say
            // while the pages are made.
            const test::ReportWarnings told;
            const report::Document doc = printedDocument([&] { QTest::keyClick(w.DBGrid, key); });
            // Inside this lambda a failed ASSERT leaves the lambda and not the test, so the second
            // journal is still checked.
            ASSERT_GT(doc.pageCount(), 0);
            if (key == Qt::Key_F6)
                for (const QString &t : {name, patient})
                    EXPECT_TRUE(test::printedWhole(doc.allLines(), t)) << t.toStdString() << " in "
                                                                       << test::printedText(doc).toStdString();
            test::expectLegible(doc, told);
        }
        w.hide();
    };
    check(show(traffic), "traffic journal");
    check(show(vaccination), "vaccination journal");
}

// A 50-character name wraps within its column and its row grows, clear of
// the counts; a patient's partner code breaks after its "/" in its column.
TEST_F(JournalWindowsTest, LongNamesAndAPatientsCodeStayInTheirColumnsOfBothJournals)
{
    // Has both hyphens and blanks where a line may break. The length is checked because the test
    // depends on a full 50 characters.
    const QString name = QStringLiteral("Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilon");
    ASSERT_EQ(name.size(), 50);
    test::JournalPractice p(database, false);
    // Two employees share the long name. Number 5, at the ordinary partner, stands before number
    // 6, the patient, so the traffic journal meets the code 1/11 first. The vaccination journal
    // has the name only with the patient's code, as number 5 is an examination.
    p.employee(103, 1, name, QDate(1990, 2, 3));
    p.baseline(4, 103, kToday, kToday.toString("yyyyMMdd") + "/5", "Időszakos munkaköri");
    p.record("dolgozo_orvalk", 4, kToday, kToday.toString("yyyyMMdd") + "/5", "fajta, alkalmas",
             "'időszakos', 'alkalmas'");
    p.employee(104, 999999999, name, QDate(1990, 2, 3));
    p.baseline(5, 104, kToday, kToday.toString("yyyyMMdd") + "/6", "Védőoltások");
    p.record("dolgozo_oltas", 5, kToday, kToday.toString("yyyyMMdd") + "/6", "b_influenza, s_influenza, r_influenza",
             "true, 'Vaxigrip Tetra', 'VX-10'");
    const auto check = [&](JournalWindow &w, const QString &code) {
        QTest::mouseClick(w.ButtonNaplo, Qt::LeftButton);
        // Moves to the row of the long name, so that the code read next belongs to it.
        ASSERT_TRUE(w.dataset().locate("dolgozo_nev", name));
        EXPECT_EQ(w.dataset().fieldByName("vallalatikod").asString(), code);
        const report::Document doc = printedDocument([&] { QTest::keyClick(w.DBGrid, Qt::Key_F6); });
        ASSERT_GT(doc.pageCount(), 0);
        const QStringList overlaps = test::OverlappingTexts(doc);
        // Looks at pieces, since wrapped text is printed in several parts: a word from the middle
        // of the name, its last word, and the start of the code. For the patient left(9) gives
        // 999999999, the part before the slash, and for 1/11 the whole code.
        for (const QString &t : {QStringLiteral("Nagyváradi"), QStringLiteral("Ilon"), code.left(9)})
            EXPECT_EQ(overlaps.filter(t).join('\n').toStdString(), "") << t.toStdString();
        QStringList lines;
        // Lines of all pages are gathered first, as the row may stand on any of them. The name and
        // code are then looked for whole, however they were wrapped.
        for (int i = 0; i < doc.pageCount(); ++i)
            lines << doc.pageLines(i);
        EXPECT_TRUE(test::printedWhole(lines, name)) << lines.join('|').toStdString();
        EXPECT_TRUE(test::printedWhole(lines, code)) << lines.join('|').toStdString();
        w.hide();
    };
    {
        SCOPED_TRACE("traffic");
        check(show(traffic), "1/11");
    }
    {
        SCOPED_TRACE("vaccination");
        check(show(vaccination), "999999999/999999999");
    }
}
