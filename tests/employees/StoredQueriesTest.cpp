// The stored queries: the files of the Search folder, the NOW replacement,
// the run with its columns and find, the jumps within the user's group with
// the working keys restored, and the print.
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "core/users/CurrentUser.h"
#include "employees/EmployeeWindows.h"
#include "employees/queries/QueryResultReport.h"
#include "employees/queries/TFormDolgozok_Lekerdezes.h"
#include "employers/EmployerWindows.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FindPanel.h"
#include "tests/employees/EmployeeFixture.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"
#include "tests/support/PrintedOverlaps.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace zenka::test {

namespace {

// Drives the stored query window over query files written into the search folder, and checks its
// list, results, jumps and prints. The tests write their files first, then open the window, select
// a line and run it, and read the outcome from the window's ZQueryDolgozo. Dialogs that a click
// brings up are answered by handlers queued in advance, and messages are read back from the shared
// dialogs object. One window serves a whole test: it is hidden and shown again, not rebuilt.
class StoredQueries : public EmployeeFixture {
protected:
    // The base set-up comes first because the folder is made inside its programDir.
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        QDir(programDir).mkdir("search");   // the folder in another letter case
    }
    // The window is destroyed while everything the base fixture set up still stands; the reverse
    // order would leave it alive over a dismantled fixture.
    void TearDown() override
    {
        queries.reset();
        EmployeeFixture::TearDown();
    }
    // Info is written with a blank on both sides, so the expected list lines also show that it is
    // trimmed: " Egyszerű " in a.sql is listed as "a - Egyszerű". The four texts are filled in by
    // one arg call, so a percent sign with a digit inside the SQL is not taken for a placeholder.
    // A failed open leaves only this helper, not the test.
    void writeQuery(const QString &fileName, const QString &info, const QString &sql, const QString &srch = {},
                    const QString &target = {})
    {
        QFile f(programDir + "/search/" + fileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[Search]\nInfo= %1 \nSQL=%2\nSrch=%3\nGoto=%4\n").arg(info, sql, srch, target).toUtf8());
    }
    // Creates the window on the first call and merely shows it afterwards, so a test can hide it
    // and come back to the same object.
    TFormDolgozok_Lekerdezes &openWindow()
    {
        if (!queries)
            queries = std::make_unique<TFormDolgozok_Lekerdezes>();
        queries->show();
        return *queries;
    }
    // The line must match in full, file name and info together, and occur once. The assertion
    // returns from this helper only, so callers check the query's state themselves afterwards. The
    // selection has to precede the click, since the button runs the current line.
    void runLine(TFormDolgozok_Lekerdezes &w, const QString &line)
    {
        const QList<QListWidgetItem *> items = w.queryList->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << line.toStdString();
        w.queryList->setCurrentItem(items[0]);
        w.runButton->click();
    }
    // The employer and employee windows join the program's window table.
    void makeWindowTable()
    {
        registerEmployerWindows();
        registerEmployeeWindows();
    }
    // Builds the same text as the SQL concatenation in the jump test: partner 12 and site 34 give
    // "12/34".
    QString keysOf(int p, int s) { return QString::number(p) + "/" + QString::number(s); }

    std::unique_ptr<TFormDolgozok_Lekerdezes> queries;
};

} // namespace

TEST(StoredQueryText, NowBecomesTheQuotedIsoDateEverywhereAndTheStatementStaysWhole)
{
    const QDate day(2024, 1, 15);
    const struct {
        QString sql, expected;
    } cases[] = {
        {"select * from dolgozo_orvalk where datum_ervenyes < NOW", "select * from dolgozo_orvalk where datum_ervenyes < '2024-01-15'"},
        {"select 'KNOWN' as x", "select 'K'2024-01-15'N' as x"},
        {"select now(), Now", "select now(), Now"},
        {"NOW NOW", "'2024-01-15' '2024-01-15'"},
    };
    // The replacement is plain text and case-sensitive. It reaches inside words and quotes, so
    // KNOWN becomes K'2024-01-15'N, while now() and Now stay as they are.
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceNow(c.sql, day), c.expected);
    // A long statement keeps every character after the date.
    const QString tail = QString(2000, QLatin1Char('x'));
    const QString replaced = ReplaceNow("select NOW as d, '" + tail + "'", day);
    EXPECT_EQ(replaced, "select '2024-01-15' as d, '" + tail + "'");
}

TEST_F(StoredQueries, EachListLineRunsItsOwnFileWhateverTheCaseOfFolderAndExtension)
{
    writeQuery("a.sql", "Egyszerű", "select 1 as egy");
    writeQuery("a b.sql", "Szóközös", "select 2 as ketto");
    // Only the last extension is dropped, in either letter case, so this file is listed as x.y and
    // stays distinct from x.
    writeQuery("x.y.SQL", "Kétpontos", "select 3 as harom");
    writeQuery("x.sql", "Pontos", "select 4 as negy");
    // A file with another extension in the same folder must not appear in the list.
    QFile other(programDir + "/search/olvass.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    TFormDolgozok_Lekerdezes &w = openWindow();
    QStringList lines;
    for (int i = 0; i < w.queryList->count(); ++i)
        lines << w.queryList->item(i)->text();
    // The order is that of the file names, not of the lines shown. "a b.sql" precedes "a.sql"
    // because a blank sorts before a dot; sorted as lines, "a - " would come before "a b".
    EXPECT_EQ(lines, (QStringList{"a b - Szóközös", "a - Egyszerű", "x - Pontos", "x.y - Kétpontos"}));
    // The four statements name their columns differently, so the column found tells which file
    // really ran.
    const std::pair<const char *, const char *> runs[] = {
        {"a b - Szóközös", "ketto"}, {"a - Egyszerű", "egy"}, {"x.y - Kétpontos", "harom"}, {"x - Pontos", "negy"}};
    for (const auto &[line, column] : runs) {
        runLine(w, QString::fromUtf8(line));
        ASSERT_TRUE(w.ZQueryDolgozo.active()) << line;
        EXPECT_NE(w.ZQueryDolgozo.findField(column), nullptr) << line;
    }
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(StoredQueries, TheResultHidesKeysNarrowsWideColumnsFindsByNameAndRefusalsAreTold)
{
    addEmployee("Aladár", partner, site);
    // The address of 70 characters gives the grid a column that would be wide without the limit of
    // 200 checked below.
    addEmployee("Béla", partner, site, ", cim", QStringLiteral(", '%1'").arg(QString(70, QLatin1Char('h'))));
    addEmployee("Cecil", partner, site);
    writeQuery("dolgozok.sql", "Dolgozók", "select dolgozo.dolgozo_kod, dolgozo.nev, dolgozo.cim from dolgozo order by nev",
               "dolgozo.nev", "dolgozo");
    writeQuery("rossz.sql", "Hibás", "select nincs_ilyen from dolgozo");
    writeQuery("ures.sql", "Üres", "");
    // With its returning clause this delete yields rows like a select, so it is the case that
    // shows a changing statement is refused even though it has a result.
    writeQuery("torles.sql", "Törlés", "delete from dolgozo returning nev");
    // Switched off beforehand, so that finding it on after opening proves the window did it.
    AppSettings().NoLimit = false;
    TFormDolgozok_Lekerdezes &w = openWindow();
    EXPECT_TRUE(w.Panel_SzuresSav->Label_maxlines->text().isEmpty());
    EXPECT_TRUE(AppSettings().NoLimit);
    runLine(w, "dolgozok - Dolgozók");
    ASSERT_TRUE(w.ZQueryDolgozo.active());
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "3");
    const auto columns = w.shownColumns();
    // The query has three fields but the grid shows two: the key dolgozo_kod is hidden, yet stays
    // readable in the query.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].first, "nev");
    EXPECT_EQ(columns[1].first, "cim");
    EXPECT_LE(columns[1].second, 200);
    ASSERT_NE(w.ZQueryDolgozo.findField("dolgozo_kod"), nullptr);   // kept for the jump

    // "dolgozo.nev" finds in the column the server names nev; the text is capitalised first.
    w.PanelFind->openWith("c");
    EXPECT_EQ(w.PanelFind->EditFind->text(), "C");
    EXPECT_EQ(w.ZQueryDolgozo.fieldByName("nev").asString(), "Cecil");

    for (const char *line : {"rossz - Hibás", "ures - Üres", "torles - Törlés"}) {
        // Cleared for each statement, so the count of one covers this run alone. After the loop
        // the list still holds the message of the delete, which is the one examined there.
        dialogs.shown.clear();
        runLine(w, QString::fromUtf8(line));
        EXPECT_FALSE(w.ZQueryDolgozo.active()) << line;
        ASSERT_EQ(dialogs.shown.size(), 1u) << line;
        EXPECT_TRUE(dialogs.shown[0].text.startsWith("A lekérdezés nem futtatható!\n")) << dialogs.shown[0].text.toStdString();
    }
    EXPECT_TRUE(dialogs.shown[0].text.size() > QString("A lekérdezés nem futtatható!\n").size());
    // An executed delete would have emptied the table; all three employees must still be there.
    EXPECT_EQ(scalar("SELECT count(*) FROM dolgozo"), "3") << "a stored statement runs read-only";
    w.hide();
    EXPECT_TRUE(AppSettings().NoLimit);   // paging stays off after the window
}

TEST_F(StoredQueries, JumpsReachOnlyTheUsersGroupAndTheWorkingKeysComeBackAtClose)
{
    makeWindowTable();
    // This employee belongs to the second site, so the keys read during the jump tell whether it
    // went to the row's own site and not to the first one.
    const int ours = addEmployee("Aladár", partner, secondSite);
    database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('Mások')");
    // The two partners are put in different groups. Jumps to the first must open a register, jumps
    // to the second must be refused.
    database.exec(QStringLiteral("UPDATE partner SET group_name = 'Orvosok' WHERE partner_kod = %1").arg(partner));
    database.exec(QStringLiteral("UPDATE partner SET group_name = 'Mások' WHERE partner_kod = %1").arg(other));
    const int theirs = addEmployee("Dénes", other, siteOf(other));
    // The patients' partner and site share the code 999999999, and the partner is inserted before
    // the site that refers to it. The partner query below leaves this code out.
    database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES (999999999, 'Páciensek', '-', '-', '-');"
                  "INSERT INTO telephely (telephely_kod, telephely_pkod, nev, isz, telepules, cim) VALUES"
                  " (999999999, 999999999, 'Páciensek', '-', '-', '-')");
    addEmployee("Páciens Pál", PaciensPartnerKod, PaciensTelephelyKod);
    writeQuery("dolgozo.sql", "Dolgozó", "select dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev from dolgozo order by nev",
               "nev", "dolgozo");
    // The target does not fit the result: it asks for partner, but the rows carry no partner_kod.
    // Such a jump must do nothing, neither opening a register nor showing a message. The other
    // mismatched file reverses the roles.
    writeQuery("dolgozo_partnerre.sql", "Rossz cél", "select dolgozo_kod, dolgozo_pkod, nev from dolgozo", "", "partner");
    writeQuery("partner.sql", "Partner", "select partner_kod, nev from partner where partner_kod <> 999999999 order by nev",
               "nev", "partner");
    writeQuery("partner_dolgozora.sql", "Rossz cél", "select partner_kod, nev from partner", "", "dolgozo");
    logInAsGroupMember();
    // Reads the working keys from the database each time it is called, so the same lambda serves
    // before, during and after a jump.
    auto userKeys = [this] {
        return scalar("SELECT partner_kod || '/' || telephely_kod FROM zenka_user WHERE felhasznalo = 'tesztelek'");
    };
    const QString ownKeys = userKeys();

    struct Case {
        const char *line;
        const char *row;          // the result row's nev
        const char *window;       // the register expected; nullptr: none opens
        const char *refusal;      // what the refusal says; nullptr: none
        bool patientsRight = false;
    };
    const char *outside = "A kijelölt sor partnere nem tartozik a felhasználó csoportjához!";
    const char *noRight = "A kijelölt sor páciens, a felhasználónak nincs joga a páciensek adataihoz!";
    // Two of the rows differ only in the patients' right, so the change from refusal to opened
    // register can come from that right alone.
    const Case cases[] = {
        {"dolgozo - Dolgozó", "Aladár", "FormDolgozok", nullptr},
        {"dolgozo - Dolgozó", "Dénes", nullptr, outside},
        {"dolgozo - Dolgozó", "Páciens Pál", nullptr, noRight},
        {"dolgozo - Dolgozó", "Páciens Pál", "FormDolgozok", nullptr, true},
        {"partner - Partner", "Kalap Kft.", "FormPartner", nullptr},
        {"partner - Partner", "Más Bt.", nullptr, outside},
        {"dolgozo_partnerre - Rossz cél", "Aladár", nullptr, nullptr},
        {"partner_dolgozora - Rossz cél", "Kalap Kft.", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line + std::string(" / ") + c.row);
        // The rights are written to the user's row first and the user is then reopened, so that
        // the window works with the rights of this case.
        database.exec(QStringLiteral("UPDATE zenka_user SET superuser = false, u_paciens = %1 WHERE felhasznalo = 'tesztelek'")
                          .arg(c.patientsRight ? "true" : "false"));
        ReopenCurrentUser();
        TFormDolgozok_Lekerdezes &w = openWindow();
        EXPECT_TRUE(programState().JumpMode);
        runLine(w, QString::fromUtf8(c.line));
        ASSERT_TRUE(w.ZQueryDolgozo.locate("nev", QString::fromUtf8(c.row)));
        QString opened, keysDuringJump;
        QStringList listed;
        dialogs.shown.clear();
        // The handler stands in for the opened register. It notes the keys before showing it, then
        // collects the listed names while it is shown, and hides it before answering.
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            opened = d.objectName();
            keysDuringJump = userKeys();
            d.show();
            if (auto *r = dynamic_cast<TFormDolgozok *>(&d))
                r->ZQueryDolgozo.forEachRow([&] { listed << r->ZQueryDolgozo.fieldByName("nev").asString(); });
            d.hide();
            return int(QDialog::Rejected);
        });
        w.jumpButton->click();
        if (c.window) {
            EXPECT_EQ(opened, c.window);
        } else {
            EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
            // No dialog used up the handler in this case. Left in the queue, it would answer a
            // dialog of the next one.
            dialogs.modalHandlers.clear();
        }
        EXPECT_EQ(dialogs.messages(), c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{})
            << dialogs.texts().join("|").toStdString();
        if (c.patientsRight)
            EXPECT_EQ(listed, QStringList{"Páciens Pál"});
        // For a case without a window, QString makes a null string of the nullptr, so the
        // comparison is simply false.
        if (QString(c.window) == "FormDolgozok" && QString::fromUtf8(c.row) == "Aladár") {
            EXPECT_EQ(keysDuringJump, keysOf(partner, secondSite));
            EXPECT_EQ(listed, QStringList{"Aladár"});
            EXPECT_EQ(programState().JumpDolgozoKod, ours);
        }
        // Hiding the window ends the jump mode and puts the working keys back, so both are checked
        // only after this line.
        w.hide();
        EXPECT_EQ(userKeys(), ownKeys);
        EXPECT_FALSE(programState().JumpMode);
    }
    EXPECT_NE(theirs, 0);
}

TEST_F(StoredQueries, AWideResultPrintsOnWrappedLinesAndTwicePrintsAlike)
{
    addEmployee("Aladár", partner, site, ", cim, telepules, anyn, leanykorinev, szuletes_hely",
                ", 'Fő tér 2.', 'Szeged', 'Nagy Anna', 'Kis Aladár', 'Makó'");
    // Sixteen columns are more than one printed line takes, which is why the report must have
    // added lines.
    writeQuery("szeles.sql", "Széles lista",
               "select nev, leanykorinev, anyn, szuletes_hely, isz, telepules, cim, telefon, taj, adoszam, szemigszam,"
               " vezengszam, utlevel, kartonszam, eu_kartya, statusz from dolgozo");
    TFormDolgozok_Lekerdezes &w = openWindow();
    runLine(w, "szeles - Széles lista");
    ASSERT_TRUE(w.ZQueryDolgozo.active());
    // Header and detail heights of the two prints are kept as pairs. Were the lines added by the
    // first print to pile up in the second, the pairs would differ.
    std::vector<std::pair<double, double>> heights;
    QStringList firstPage;
    for (int i = 0; i < 2; ++i) {
        // One handler is queued per print; it keeps the first page's lines and closes the preview.
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
                firstPage = preview->document().pageLines(0);
            return int(QDialog::Rejected);
        });
        w.SpeedButtonPrint->click();
        ASSERT_NE(w.lastReport(), nullptr);
        heights.emplace_back(w.lastReport()->brHeader->height, w.lastReport()->brDetail->height);
        EXPECT_GT(w.lastReport()->addedLines, 0);
    }
    EXPECT_EQ(heights[0], heights[1]);
    EXPECT_TRUE(firstPage.contains("Lekérdezés")) << firstPage.join("|").toStdString();
    EXPECT_TRUE(firstPage.join("|").contains("Széles lista"));
    EXPECT_TRUE(firstPage.join("|").contains("Fő tér 2."));
}

TEST_F(StoredQueries, LongMemoColumnsPrintEveryLine)
{
    const QStringList memos = fillLongTexts(database, "telephely", QStringLiteral("telephely_kod = %1").arg(site));
    ASSERT_FALSE(memos.isEmpty());
    QStringList columns;
    // The names come as table.column; section 1 after the dot leaves the bare column for the
    // select list.
    for (const QString &m : memos)
        columns << m.section(QLatin1Char('.'), 1);
    writeQuery("hosszu.sql", "Hosszú szövegek", "select " + columns.join(", ") + " from telephely");
    TFormDolgozok_Lekerdezes &w = openWindow();
    runLine(w, "hosszu - Hosszú szövegek");
    ASSERT_TRUE(w.ZQueryDolgozo.active());
    const ReportWarnings told;
    report::Document doc;
    // Copies the document out of the preview, so it can be examined after the dialog has closed.
    // Any other dialog leaves doc empty, and the page count check then fails.
    const auto keepPreview = [&](QDialog &d) {
        if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
            doc = preview->document();
        return int(QDialog::Rejected);
    };
    dialogs.modalHandlers.push_back(keepPreview);
    // A memo's lines wrap within its column as the grid shows it, nothing
    // over its neighbour; widened as far as the grid lets a column go, each
    // line prints whole on a line of its own.
    w.SpeedButtonPrint->click();
    ASSERT_GT(doc.pageCount(), 0);
    EXPECT_EQ(OverlappingTexts(doc).join('\n').toStdString(), "");
    // A word wider than its column breaks inside it: every line is still
    // printed whole, blanks and breaks aside.
    const QStringList lines = doc.allLines();
    for (const QString &m : memos)
        for (int n = 1; n <= kLongTextLines; ++n)
            EXPECT_TRUE(printedWhole(lines, longTextLine(m, n))) << longTextLine(m, n).toStdString();
    expectLegible(doc, told);
    // The query is not run again: only the grid's widths change between the prints, to 200, the
    // same limit the grid test checks.
    for (int c = 0; c < int(columns.size()); ++c)
        w.DBGrid->setColumnWidth(c, 200);
    // Emptied so that the next page count cannot pass on the pages of the first print.
    doc = {};
    dialogs.modalHandlers.push_back(keepPreview);
    w.SpeedButtonPrint->click();
    ASSERT_GT(doc.pageCount(), 0);
    // Stricter than the check after the first print, which let lines break within a narrow column.
    expectLongTextsWhole(doc, memos);
    EXPECT_EQ(OverlappingTexts(doc).join('\n').toStdString(), "");
}

} // namespace zenka::test

namespace zenka::test {

TEST_F(StoredQueries, TheShippedQueriesRunOnTheSchema)
{
    const QDir shipped(QStringLiteral(ZENKA_SOURCE_DIR "/app/files/Search"));
    const QStringList files = shipped.entryList({"*.sql"}, QDir::Files);
    // Guards against an empty or wrong folder, where the loops below would pass without running a
    // single query.
    ASSERT_GE(files.size(), 2);
    for (const QString &f : files)
        ASSERT_TRUE(QFile::copy(shipped.filePath(f), programDir + "/search/" + f));
    TFormDolgozok_Lekerdezes &w = openWindow();
    // One line per copied file is required, and the loop relies on it when it uses the row number
    // as index into queries().
    ASSERT_EQ(w.queryList->count(), files.size());
    for (int i = 0; i < w.queryList->count(); ++i) {
        SCOPED_TRACE(w.queryList->item(i)->text().toStdString());
        EXPECT_FALSE(w.queries()[size_t(i)].info.isEmpty());
        w.queryList->setCurrentRow(i);
        w.runButton->click();
        EXPECT_TRUE(w.ZQueryDolgozo.active()) << dialogs.texts().join("|").toStdString();
        // A shipped query must also be usable for a jump: its columns and its target together have
        // to give a kind other than None.
        EXPECT_NE(JumpOf(w.ZQueryDolgozo.findField("dolgozo_kod") != nullptr, w.current().target), QueryJump::None);
    }
}

} // namespace zenka::test
