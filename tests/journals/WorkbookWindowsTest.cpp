// The export and import windows driven as a user would: the file dialogs of
// the dialogs seam, the buttons and the keys, on the program's schema.
#include "journals/exchange/DatabaseExport.h"
#include "platform/files/XlsxWriter.h"
#include "journals/exchange/TFormExcelToPostgres.h"
#include "journals/exchange/TFormPostgresToExcel.h"
#include "platform/system/Desktop.h"
#include "platform/ui/DBGrid.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

class WorkbookWindowsTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        test::useWindowTestSettings();
        // This single partner is what an export carries out and an import brings back, hence the
        // counts of 1 in the import tests.
        database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES"
                      " (7, 'Tölgyfa Bt.', '8200', 'Veszprém', 'Óváros tér 1')");
    }
    // A failed ASSERT in here returns from this helper and not from the calling test, which goes
    // on with an inactive window and a failure already recorded.
    template <class W>
    void open(W &w)
    {
        w.show();
        // Activation is asked for and then waited for, because the window system grants it later
        // and the key presses need an active window.
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    QString rows(const QString &table) { return scalar("SELECT count(*) FROM " + table); }
};

} // namespace

TEST_F(WorkbookWindowsTest, ExportSavesUnderTheChosenNameWithItsExtensionTellsTheEndAndOpensTheWorkbook)
{
    // The recorder stands before the export starts, so the finished workbook's address lands in
    // its list, where the test can read it.
    system::RecordingDesktop desktop;
    TFormPostgresToExcel w;
    open(w);
    EXPECT_EQ(w.LabelInfo->text(), "Az adatbázisban található táblák exportálása Excelbe.");

    dialogs.nextSaveName.clear();   // cancelled: nothing happens
    QTest::mouseClick(w.SpeedButtonCopy, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(w.isVisible());

    // The chosen name has no extension: mentes has to become mentes.xlsx both on the disk and in
    // the address handed to the desktop.
    dialogs.nextSaveName = dir.path() + "/mentes";
    QTest::mouseClick(w.SpeedButtonCopy, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList({"Az exportálásnak vége!"}));
    EXPECT_TRUE(QFile::exists(dir.path() + "/mentes.xlsx"));
    // A finished export closes the window by itself. The object still lives on the stack, so its
    // progress bar can be read below.
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), dir.path() + "/mentes.xlsx");
    EXPECT_EQ(w.tableBar->value(), w.tableBar->maximum());
}

TEST_F(WorkbookWindowsTest, AnExportThatCannotBeWrittenSaysWhyAndLeavesNoFile)
{
    QStringList wide;
    // The index runs from 0 to 207, so columns o0 to o207 make 208, the number that the message
    // has to name together with the table.
    for (int i = 0; i < 208; ++i)
        wide << QStringLiteral("o%1 integer").arg(i);
    database.exec("CREATE TABLE szeles (" + wide.join(", ") + ")");
    system::RecordingDesktop desktop;
    TFormPostgresToExcel w;
    open(w);
    dialogs.nextSaveName = dir.path() + "/mentes.XLSX";
    QTest::mouseClick(w.SpeedButtonCopy, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Az exportálás nem sikerült!\nA(z) „szeles” táblának 208 oszlopa van"))
        << dialogs.messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/mentes.XLSX"));
    // Unlike after a good export, nothing is opened and the window stays, so the user can try
    // again.
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WorkbookWindowsTest, ImportLoadsTheWorkbookListsItsTablesTellsTheCountsAndRereadsTheSharedData)
{
    const QString path = dir.path() + "/adatbazis.xlsx";
    // Without a main window (no login shown) the session's own user row is
    // found again in the reread list, not its first row.
    database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('orvosok');"
                  "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser)"
                  " SELECT user_group_kod, login, '', login, group_name, false FROM zenka_user_group,"
                  " (VALUES ('aladar'), ('zoltan')) AS l(login)");
    // The workbook is written while the partner is still there, and the row is deleted afterwards.
    // Its return can therefore come from the workbook alone.
    ExportDatabaseToWorkbook(dm->ZConnection, path);
    database.exec("DELETE FROM partner");
    // The shared query is opened on the empty table before the import. The test never reopens it,
    // so the partner's name found in it at the end shows that the import read it again.
    dm->ZQueryPartner.open();
    ASSERT_TRUE(dm->ZQueryPartner.isEmpty());

    // The name differs from the stored login zoltan in the case of its first letter, so the search
    // for the session's own row has to ignore case.
    AppSettings().CurrentUser = "Zoltan";
    TFormExcelToPostgres w;
    open(w);
    EXPECT_EQ(w.windowTitle(), "FormExcelToPostgres");
    EXPECT_EQ(w.LabelInfo->text(), "Az adatbázisban található táblák exportálása Excelbe.");
    dialogs.nextOpenName = path;
    QTest::mouseClick(w.SpeedButtonCopy, Qt::LeftButton);

    ASSERT_EQ(dialogs.messages().size(), 1);
    // The tables are counted in the server's catalogue, so a table added to the schema needs no
    // change in this test.
    const QString tables = scalar("SELECT count(*) FROM pg_tables WHERE tablename NOT LIKE 'pg_%' AND tablename NOT LIKE 'sql_%'");
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Az importálásnak vége!\n")) << dialogs.messages()[0].toStdString();
    EXPECT_EQ(rows("partner"), "1");
    // The list and the grid over it hold one row for each table of the workbook, those without
    // rows included.
    EXPECT_EQ(w.MemoryTableName.recordCount(), tables.toInt());
    EXPECT_EQ(w.tableGrid->tableModel().rowCount(), tables.toInt());
    EXPECT_EQ(dm->ZQueryPartner.fieldByName("nev").asString(), "Tölgyfa Bt.");
    EXPECT_EQ(dm->ZQueryUser.fieldByName("felhasznalo").asString(), "zoltan");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WorkbookWindowsTest, ARefusedWorkbookChangesNothingAndSaysWhy)
{
    // Empty content marks the case where the test writes a real workbook whose sheet has another
    // name; other content goes into the file as raw bytes, so it fails earlier, as no workbook at
    // all.
    const struct {
        const char *name;
        QByteArray content;
        const char *said;
    } cases[] = {
        {"no workbook", "nem munkafüzet", "A(z) rossz.xlsx nem Excel munkafüzet!"},
        {"no index sheet", {}, "Az importálás nem történt meg, az adatbázis nem változott!\n"
                                "A(z) rossz.xlsx munkafüzetben nincs „Táblák” munkalap!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.path() + "/rossz.xlsx";
        if (c.content.isEmpty()) {
            files::XlsxWriter book(path);
            book.addSheet("Munka1");
            book.close();
        } else {
            test::writeFile(path, c.content);
        }
        TFormExcelToPostgres w;
        open(w);
        // The record of dialogs outlives a round of the loop. Without clearing it the second case
        // would be compared with the first case's message too.
        dialogs.shown.clear();
        dialogs.nextOpenName = path;
        QTest::mouseClick(w.SpeedButtonCopy, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({QString::fromUtf8(c.said)}));
        // The partner of SetUp is still there, so the refusal came before anything was emptied.
        EXPECT_EQ(rows("partner"), "1");
    }
}

TEST_F(WorkbookWindowsTest, LeavingByTheButtonCreatesAMissingAdministratorTheEscKeyDoesNot)
{
    // QFile::copy does not overwrite: it returns false when the target exists, and the assertion
    // then stops the test.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZENKA_SOURCE_DIR "/schema/defaults.ini"), programDir + "defaults.ini"));
    AppSettings().ProgramDir = programDir;   // the installation's initial password is read from there
    // The cases build on each other and their order matters. Esc leaves 0 administrators, the
    // button then creates 1, and the button again still finds 1, so no second one is made.
    const struct {
        const char *name;
        bool button;
        const char *admins;
    } cases[] = {{"Esc", false, "0"}, {"Kilépés <Esc>", true, "1"}, {"again", true, "1"}};
    // The schema starts without users; with an administrator already there the Esc case would
    // prove nothing.
    ASSERT_EQ(rows("zenka_user"), "0");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TFormExcelToPostgres w;
        open(w);
        if (c.button)
            QTest::mouseClick(w.SpeedButtonCancel, Qt::LeftButton);
        else
            QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        // On a failure the dialogs' texts are printed, since a refused creation may have been
        // reported there.
        EXPECT_EQ(scalar("SELECT count(*) FROM zenka_user WHERE felhasznalo = 'admin'"), QString::fromLatin1(c.admins))
            << dialogs.texts().join(" | ").toStdString();
    }
}
