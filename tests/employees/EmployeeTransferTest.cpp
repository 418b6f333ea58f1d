// The employee register's import from workbooks, and the copy and move of an
// employee, on the test cluster.
#include "core/startup/Startup.h"
#include "core/templates/TemplateTexts.h"
#include "core/startup/WindowTable.h"
#include "employees/EmployeeWindows.h"
#include "employees/register/EmployeeCopyWindow.h"
#include "employees/register/EmployeeMove.h"
#include "employees/register/EmployeeMoveWindow.h"
#include "employees/register/EmployeeTransfer.h"
#include "employees/register/TFormDolgozo_Excel.h"
#include "employers/EmployerWindows.h"
#include "platform/files/XlsxWriter.h"
#include "platform/system/Desktop.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/RowLimitBar.h"
#include "tests/employees/EmployeeFixture.h"
#include "tests/support/TypeText.h"
#include "platform/ui/LastFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>

namespace zenka::test {

namespace {

// Every test follows one pattern: it queues what the dialogs are to answer (a file name, handlers
// for the modal windows), clicks a button of the register's transfer part, then checks the
// messages, the database and the listed employees. A handler runs while its window is open, so it
// must be queued before the click that opens the window.
class EmployeeTransfer : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        registerEmployerWindows();
        registerEmployeeWindows();
    }
    // A workbook: the heading row, then the given rows from row 2 (cells A to K).
    QString workbook(const std::vector<QStringList> &rows)
    {
        // The counter gives each workbook of a test its own file name, so a later one does not
        // overwrite an earlier one. All lie in the same temporary folder.
        const QString path = dir.filePath(QStringLiteral("dolgozok%1.xlsx").arg(++workbooks));
        files::XlsxWriter x(path);
        x.addSheet("Munka1");
        x.writeText(0, 0, "Név");
        // The writer counts rows from 0 and the heading takes row 0, so rows[0] becomes sheet row
        // 2; the messages name rows by this sheet number. Values are written as text, dates too,
        // and an empty string leaves its cell unwritten, which is how the tests make an empty name
        // or a missing TAJ.
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    x.writeText(int(r) + 1, c, rows[r][c]);
        x.close();
        return path;
    }
    // The selection window's next showing: marks every row and copies them (`times` over).
    void copyEverythingWhenShown(int times = 1)
    {
        // The handler runs only after this helper has returned, so it holds its own copy of
        // `times`. The rows are copied by the insert clicks themselves; the Rejected result only
        // closes the window and takes nothing back.
        dialogs.modalHandlers.push_back([times](QDialog &d) {
            auto &sel = dynamic_cast<TFormDolgozo_Excel &>(d);
            sel.SpeedButton1Click();
            for (int i = 0; i < times; ++i)
                sel.SpeedButtonInsertClick();
            return int(QDialog::Rejected);
        });
    }
    // The condition goes into the SQL as it stands, so the caller does the quoting; "true" counts
    // the whole table.
    int count(const QString &where) { return scalar("SELECT count(*) FROM dolgozo WHERE " + where).toInt(); }

    QTemporaryDir dir;
    int workbooks = 0;
};

} // namespace

TEST_F(EmployeeTransfer, AWorkbookFillsTheBufferUpToTheFirstEmptyNameAndABadDateStopsIt)
{
    TFormDolgozok &w = open();
    std::vector<QStringList> rows;
    // The ten names land in A2 to A11. The second row alone writes its date with dots, and it has
    // to give the same date as the hyphenated form.
    for (int i = 1; i <= 10; ++i)
        rows.push_back({QStringLiteral("Dolgozó %1").arg(i), "", "", "", i == 2 ? "1980.05.06" : "1980-05-06"});
    rows.push_back({});                                   // A12 empty
    rows.push_back({"Rejtett Richárd"});                  // never read
    ASSERT_TRUE(w.transfer->ReadWorkbook(workbook(rows)));
    // A reference to the one table that each reading fills again, so it stays usable through the
    // test and shows the rows of the latest workbook read.
    db::MemTable &b = w.transfer->ExcelMemoryTable;
    EXPECT_EQ(b.recordCount(), 10);
    b.last();
    // The rows are numbered from 1 in reading order, so the tenth row carries 10.
    EXPECT_EQ(b.fieldByName("_kod").asInteger(), 10);
    EXPECT_EQ(b.fieldByName("_nev").asString(), "Dolgozó 10");
    // Record numbers start at 1, so this is the row with the dotted date.
    b.setRecNo(2);
    EXPECT_EQ(b.fieldByName("_szul_ido").asDate(), QDate(1980, 5, 6));
    EXPECT_TRUE(b.fieldByName("_taj").asString().isEmpty());
    EXPECT_EQ(count("true"), 0);   // reading writes nothing

    // The shown form of an .xls date, a Budapest postcode with its town.
    ASSERT_TRUE(w.transfer->ReadWorkbook(QStringLiteral(ZENKA_SOURCE_DIR "/tests/employees/fixtures/dolgozok.xls")));
    // Two and not twelve: a successful reading replaces the ten rows of the one before.
    ASSERT_EQ(b.recordCount(), 2);
    b.first();
    EXPECT_EQ(b.fieldByName("_nev").asString(), "Kovács Péter");
    EXPECT_EQ(b.fieldByName("_szul_ido").asDate(), QDate(1980, 5, 6));
    EXPECT_EQ(b.fieldByName("_isz").asString(), "1117");
    EXPECT_EQ(b.fieldByName("_taj").asString(), "123-456-788");

    // Cells are taken as they stand, blanks and all; the date field's
    // conversion still reads a date with blanks around it.
    ASSERT_TRUE(w.transfer->ReadWorkbook(workbook({{" Kovács Péter ", "", "Nagy  Mária", "", " 1980.05.06 ", "", "",
                                                    "Fő utca 1. ", "", " 123-456-788 "}})));
    ASSERT_EQ(b.recordCount(), 1);
    EXPECT_EQ(b.fieldByName("_nev").asString(), " Kovács Péter ");
    EXPECT_EQ(b.fieldByName("_anyja").asString(), "Nagy  Mária");
    EXPECT_EQ(b.fieldByName("_szul_ido").asDate(), QDate(1980, 5, 6));
    EXPECT_EQ(b.fieldByName("_cim").asString(), "Fő utca 1. ");
    EXPECT_EQ(b.fieldByName("_taj").asString(), " 123-456-788 ");

    // The file dialog opens in the documents folder first, never in the program's.
    ui::programLastFolder().clear();
    dialogs.shown.clear();
    // With no file name the click ends after the open dialog, which is all that is needed to see
    // the folder it starts in.
    dialogs.nextOpenName.clear();
    w.transfer->importButton->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Where the machine has no documents folder, as a build machine may not, the home folder is
    // expected instead.
    EXPECT_EQ(dialogs.shown[0].dir, QFileInfo(documents).isDir() ? documents : QDir::homePath());

    // A date cell that is no date: the row's number is told and no selection window opens.
    dialogs.shown.clear();
    // The good row is sheet row 2 and the bad one sheet row 3; the date is the fifth cell, column
    // E. The message must name exactly that place, although the row before it was readable.
    dialogs.nextOpenName = workbook({{"Jó János", "", "", "", "1970-01-01"}, {"Rossz Rudolf", "", "", "", "tavaly"}});
    w.transfer->importButton->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"A(z) 3. sor E oszlopa nem dátum!"});
    EXPECT_EQ(dialogs.modalCount, 0);
    // The next dialog opens where that workbook was chosen.
    dialogs.shown.clear();
    dialogs.nextOpenName.clear();
    w.transfer->importButton->click();
    ASSERT_FALSE(dialogs.shown.empty());
    // The workbook was refused for its date, yet its folder is remembered: choosing the file is
    // enough.
    EXPECT_EQ(dialogs.shown[0].dir, QFileInfo(dir.path()).absoluteFilePath());
}

// Workbooks of other writers (tests/platform_files/fixtures/writers): each
// gives its two employees, and one the reader cannot take its own message.
TEST_F(EmployeeTransfer, TheWorkbooksOfOtherWritersGiveTheirEmployees)
{
    TFormDolgozok &w = open();
    db::MemTable &b = w.transfer->ExcelMemoryTable;
    const QString folder = QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/writers/");
    for (const char *writer : {"xlwt", "xlwt_dim_inclusive", "xlwt_no_dim", "writeexcel", "gnumeric", "libreoffice"}) {
        // The same checks run for six files, so the trace names the writer whose file failed.
        SCOPED_TRACE(writer);
        ASSERT_TRUE(w.transfer->ReadWorkbook(folder + QStringLiteral("dolgozok_%1.xls").arg(QLatin1String(writer))));
        ASSERT_EQ(b.recordCount(), 2);
        b.first();
        EXPECT_EQ(b.fieldByName("_nev").asString(), "Kovács Péter");
        EXPECT_EQ(b.fieldByName("_anyja").asString(), "Szabó Mária");
        EXPECT_EQ(b.fieldByName("_szul_ido").asDate(), QDate(1980, 5, 6));
        EXPECT_EQ(b.fieldByName("_isz").asString(), "1117");
        EXPECT_EQ(b.fieldByName("_taj").asString(), "123-456-788");
        EXPECT_EQ(b.fieldByName("_adoszam").asString(), "8123456789");
        b.next();
        EXPECT_EQ(b.fieldByName("_nev").asString(), "Őri Árpádné");
        EXPECT_EQ(b.fieldByName("_szul_ido").asDate(), QDate(1975, 12, 31));
        // The second employee has no TAJ in the workbook; the field must be empty and not keep the
        // number of the row before.
        EXPECT_TRUE(b.fieldByName("_taj").asString().isEmpty());
    }
    dialogs.shown.clear();
    // Both files are refused with a return value of false and one message each, in the order of
    // the calls. The messages carry the file's name without its folder.
    EXPECT_FALSE(w.transfer->ReadWorkbook(folder + "jelszavas_libreoffice.xls"));
    EXPECT_FALSE(w.transfer->ReadWorkbook(folder + "dolgozok_gnumeric_biff5.xls"));
    EXPECT_EQ(dialogs.messages(),
              QStringList({"A(z) jelszavas_libreoffice.xls munkafüzet jelszóval védett, így nem olvasható! Mentse el "
                           "jelszó nélkül, és azt válassza!",
                           "A(z) dolgozok_gnumeric_biff5.xls munkafüzet Excel 95 formátumát ez a program nem tudja "
                           "olvasni! Mentse el Excel 97-2003 (.xls) vagy Excel (.xlsx) formátumban, és azt válassza!"}));
    EXPECT_EQ(b.recordCount(), 2);   // the earlier rows stay
    EXPECT_EQ(count("true"), 0);     // reading writes nothing
}

TEST_F(EmployeeTransfer, TheCopyAddsEveryMarkedRowHereKeepingTheGivenAddressAllOrNothing)
{
    TFormDolgozok &w = open();
    // The cells run from A: name, birth name (B), mother's name (C), birth date (E), postcode (F),
    // town (G), address (H), TAJ (J), tax number (K). The second row stops after B, so its other
    // cells do not exist.
    dialogs.nextOpenName = workbook({{"Kovács Péter", "Kovács Péter", "Nagy Mária", "Szeged", "1980-05-06", "1117",
                                      "Budapest", "Bartók Béla út 12.", "06-1-234-5678", "123-456-788", "8412345678"},
                                     {"Szabó Éva", "Tóth Éva"}});
    copyEverythingWhenShown(2);   // twice: a person with a TAJ only once, one without it twice
    w.transfer->importButton->click();
    EXPECT_EQ(dialogs.modalCount, 1);
    // The first copy adds both rows; the second adds only Szabó Éva again, because nothing
    // identifies her without a TAJ. That makes 2 + 1 = 3.
    EXPECT_EQ(count("true"), 3);
    EXPECT_EQ(count(QStringLiteral("dolgozo_pkod = %1 AND dolgozo_tkod = %2").arg(partner).arg(site)), 3);
    // The status and the creating user are in no cell of the workbook; the copy sets them itself.
    EXPECT_EQ(count("nev = 'Kovács Péter' AND isz = '1117' AND telepules = 'Budapest' AND taj = '123-456-788'"
                    " AND datum_szuletes = '1980-05-06' AND statusz = 'Munkában' AND c_userid = 'admin'"),
              1);
    // A missing TAJ is stored as NULL and not as an empty text.
    EXPECT_EQ(count("nev = 'Szabó Éva' AND taj IS NULL AND leanykorinev = 'Tóth Éva'"), 2);
    // Each press of the copy button gives its own report, so the last message but one belongs to
    // the first copy and the last to the second.
    EXPECT_EQ(dialogs.messages().at(dialogs.messages().size() - 2), "Másolási folyamat befejeződött!\nÁtmásolt dolgozók: 2");
    EXPECT_EQ(dialogs.messages().last(), "Másolási folyamat befejeződött!\nÁtmásolt dolgozók: 1\nVisszautasított sorok: 1\n\n"
                                         "2. sor, Kovács Péter, TAJ 123-456-788: A Dolgozó már létezik!");
    EXPECT_EQ(listed().size(), 3);

    // The same TAJ at another site of the partner is the same person; twice
    // in one workbook, the second row is refused.
    database.exec(QStringLiteral("INSERT INTO telephely (telephely_pkod, nev) VALUES (%1, 'Második telephely');"
                                 "UPDATE dolgozo SET dolgozo_tkod = (SELECT max(telephely_kod) FROM telephely)"
                                 " WHERE taj = '123-456-788'")
                      .arg(partner));
    // Sheet row 2 is copied, row 3 meets the person already in the database, and row 4 meets the
    // one copied from row 2 a moment before: one copied, two refused.
    dialogs.nextOpenName = workbook({{"Új Ödön", "", "", "", "", "", "", "", "", "987-654-322"},
                                     {"Kovács Péter", "", "", "", "", "", "", "", "", "123-456-788"},
                                     {"Új Ödön", "", "", "", "", "", "", "", "", "987-654-322"}});
    copyEverythingWhenShown();
    w.transfer->importButton->click();
    EXPECT_EQ(count("taj = '123-456-788'"), 1);
    EXPECT_EQ(count("taj = '987-654-322'"), 1);
    EXPECT_EQ(dialogs.messages().last(), "Másolási folyamat befejeződött!\nÁtmásolt dolgozók: 1\nVisszautasított sorok: 2\n\n"
                                         "3. sor, Kovács Péter, TAJ 123-456-788: A Dolgozó már létezik!\n"
                                         "4. sor, Új Ödön, TAJ 987-654-322: A Dolgozó már létezik!");

    // A TAJ with blanks around it is the same number.
    dialogs.nextOpenName = workbook({{"Kovács Péter", "", "", "", "", "", "", "", "", " 123-456-788 "}});
    copyEverythingWhenShown();
    w.transfer->importButton->click();
    // The wildcards would also find a copy stored with its blanks, so a count of 1 shows that no
    // second row was added in either form.
    EXPECT_EQ(count("taj LIKE '%123-456-788%'"), 1);
    // The report quotes the cell unchanged, hence the two blanks after the word TAJ and the one
    // before the colon.
    EXPECT_TRUE(dialogs.messages().last().endsWith("2. sor, Kovács Péter, TAJ  123-456-788 : A Dolgozó már létezik!"))
        << dialogs.messages().last().toStdString();

    // Within one workbook a number is the same however it is written, and a
    // document number the same in either letter case; one written otherwise is another.
    dialogs.nextOpenName = workbook({{"Első", "", "", "", "", "", "", "", "", "555 666 777"},
                                     {"Második", "", "", "", "", "", "", "", "", "555666777"},
                                     {"Harmadik", "", "", "", "", "", "", "", "", "ab-12"},
                                     {"Negyedik", "", "", "", "", "", "", "", "", "AB-12"},
                                     {"Ötödik", "", "", "", "", "", "", "", "", "AB12"}});
    copyEverythingWhenShown();
    w.transfer->importButton->click();
    // The document numbers are no TAJ numbers: copied, and named.
    EXPECT_EQ(dialogs.messages().last(), "Másolási folyamat befejeződött!\nÁtmásolt dolgozók: 3\nVisszautasított sorok: 2\n\n"
                                         "3. sor, Második, TAJ 555666777: A Dolgozó már létezik!\n"
                                         "5. sor, Negyedik, TAJ AB-12: A Dolgozó már létezik!\n\n"
                                         "Hibás TAJ számmal átmásolt sorok: 2\n\n"
                                         "4. sor, Harmadik, TAJ ab-12: A TAJ szám nem megfelelő!\n"
                                         "6. sor, Ötödik, TAJ AB12: A TAJ szám nem megfelelő!");
    EXPECT_EQ(count("nev IN ('Első', 'Harmadik', 'Ötödik')"), 3);

    // A row the server refuses: none of the marked rows stays, and the
    // register is on the employee it showed.
    locate("Első");
    // The constraint makes the server refuse the second of three rows, when Aladár has already
    // been written, so the test sees whether the earlier insert is taken back too.
    database.exec("ALTER TABLE dolgozo ADD CONSTRAINT nem_bela CHECK (nev <> 'Béla')");
    dialogs.nextOpenName = workbook({{"Aladár"}, {"Béla"}, {"Cecil"}});
    copyEverythingWhenShown();
    w.transfer->importButton->click();
    // The count is unchanged from before this import: 3 rows from the first workbook, 1 from the
    // second, none from the third and 3 from the fourth.
    EXPECT_EQ(count("true"), 7);
    EXPECT_TRUE(dialogs.messages().last().startsWith("A másolás nem sikerült, egyetlen dolgozó sem került át!\n"))
        << dialogs.messages().last().toStdString();
    // After the failure the register must be neither in an edit nor on another employee, since the
    // next command acts on its current row.
    EXPECT_FALSE(w.ZQueryDolgozo.isEditing());
    EXPECT_EQ(w.ZQueryDolgozo.fieldByName("nev").asString(), "Első");

    // A number the TAJ check calls invalid (its leading zero lost) is copied
    // as it stands and named in the report.
    database.exec("ALTER TABLE dolgozo DROP CONSTRAINT nem_bela");
    // The first number has eight digits and the second nine; only the first may appear in the
    // report, though both rows are copied.
    dialogs.nextOpenName = workbook({{"Nulla Nándor", "", "", "", "", "", "", "", "", "38123456"},
                                     {"Rendes Rita", "", "", "", "", "", "", "", "", "100000010"}});
    copyEverythingWhenShown();
    w.transfer->importButton->click();
    EXPECT_EQ(dialogs.messages().last(), "Másolási folyamat befejeződött!\nÁtmásolt dolgozók: 2\n"
                                         "Hibás TAJ számmal átmásolt sorok: 1\n\n"
                                         "2. sor, Nulla Nándor, TAJ 38123456: A TAJ szám nem megfelelő!");
    EXPECT_EQ(count("nev = 'Nulla Nándor' AND taj = '38123456'"), 1);

    // The template workbook opens through the desktop.
    system::RecordingDesktop desktop;
    // The program folder is pointed at the schema folder of the source tree before the click, so
    // the button works from there.
    AppSettings().ProgramDir = QStringLiteral(ZENKA_SOURCE_DIR "/schema/");
    w.transfer->templateWorkbookButton->click();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith("dolgozok_adatai.xls"));
}

TEST_F(EmployeeTransfer, MarksFollowClickCtrlClickAndShiftClickAndTheCopyTakesExactlyThem)
{
    TFormDolgozok &w = open();
    std::vector<QStringList> rows;
    for (int i = 1; i <= 7; ++i)
        rows.push_back({QStringLiteral("Dolgozó %1").arg(i)});
    dialogs.nextOpenName = workbook(rows);
    QStringList afterUnmark;
    // The handler writes into afterUnmark by reference; that is fine because it runs inside the
    // click below, while the test's variables still exist.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &sel = dynamic_cast<TFormDolgozo_Excel &>(d);
        // Real mouse clicks need rows with a place on the screen, so the window is shown and
        // waited for before any position is computed.
        sel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&sel));
        ui::DBGrid *grid = sel.DBGrid;
        // Rows are given from 1 as in the names, while the model counts from 0: click(2) hits
        // model row 1, the row of Dolgozó 2.
        auto click = [grid](int row, Qt::KeyboardModifiers mods = {}) {
            const QRect r = grid->visualRect(grid->tableModel().index(row - 1, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, r.center());
        };
        click(2);
        click(4, Qt::ControlModifier);
        // The plain click marks model row 1, the Ctrl-click adds 3, and the Shift-click adds the
        // range from there to 5. Row 1 keeps its mark, so the result is 1, 3, 4 and 5.
        click(6, Qt::ShiftModifier);
        EXPECT_EQ(sel.selectedRows(), (QList<int>{1, 3, 4, 5}));
        // The copy has to come before all rows are marked below; nothing is copied after that, so
        // the register must end with just these four employees.
        sel.SpeedButtonInsertClick();

        // After every row is marked one Ctrl-click unmarks that row only.
        sel.SpeedButton1Click();
        click(3, Qt::ControlModifier);
        // selectedRows counts from 0, so one is added to get back the numbers in the names; only 3
        // is missing.
        for (int r : sel.selectedRows())
            afterUnmark << QString::number(r + 1);
        sel.hide();
        return int(QDialog::Rejected);
    });
    w.transfer->importButton->click();
    EXPECT_EQ(listed(), (QStringList{"Dolgozó 2", "Dolgozó 4", "Dolgozó 5", "Dolgozó 6"}));
    EXPECT_EQ(afterUnmark, (QStringList{"1", "2", "4", "5", "6", "7"}));
}

TEST_F(EmployeeTransfer, CopyingAnEmployeeMakesANewRowHereWithHisPersonalDataOnly)
{
    // The source belongs to another partner and has a left status, entry and exit dates and
    // foreign creation and change stamps. None of these may reach the copy, while the personal
    // data must.
    const int source = addEmployee("Kovács Péter", other, siteOf(other),
                                   ", leanykorinev, anyn, taj, isz, telepules, cim, statusz, datum_belepdat, datum_kilepdat,"
                                   " c_userid, c_date, c_time, m_userid, m_date, m_time",
                                   ", 'Kovács Péter', 'Nagy Mária', '123-456-788', '1117', 'Budapest', 'Bartók Béla út 12.',"
                                   " 'Kilépett', '2020-01-01', '2023-06-30', 'valaki', '2020-01-02', '8:00:00', 'masvalaki',"
                                   " '2021-03-04', '9:00:00'");
    // A row hanging on the source employee, to show below that the copy starts without any.
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '7111', 'Kőműves')")
                      .arg(source));
    addEmployee("Aladár", partner, site);
    TFormDolgozok &w = open();

    // Over a pending edit the copy is refused with the editing guard.
    typeText(w.editor("nev"), "x");
    ASSERT_TRUE(w.ZQueryDolgozo.isEditing());
    w.transfer->copyEmployeeButton->click();
    // The guard comes before the first window, so nothing modal has opened by now.
    EXPECT_EQ(dialogs.modalCount, 0);
    EXPECT_TRUE(dialogs.sawText(kEditGuardText));
    w.ZQueryDolgozo.cancel();

    QStringList offered;
    // A copy passes two modal windows: first the notice named Panel10, then the copy window. The
    // handlers are taken in that order, and any other first window would get 0, which is Rejected,
    // and end the copy.
    dialogs.modalHandlers.push_back([](QDialog &d) { return d.objectName() == "Panel10" ? int(QDialog::Accepted) : 0; });
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &copy = dynamic_cast<EmployeeCopyWindow &>(d);
        // Without a filter the window offers the employees of both partners, in order of name. The
        // walk comes before the locate, which then sets the row to be copied.
        copy.ZQueryCopyDolgozo.forEachRow([&] { offered << copy.ZQueryCopyDolgozo.fieldByName("nev").asString(); });
        EXPECT_TRUE(copy.ZQueryCopyDolgozo.locate("nev", "Kovács Péter"));
        copy.copyButton->click();
        // The handler hands back what the button decided, so the register goes on just as after a
        // user's click.
        return copy.result();
    });
    w.transfer->copyEmployeeButton->click();
    EXPECT_EQ(offered, (QStringList{"Aladár", "Kovács Péter"}));
    // The source has the same name, so the copy is looked for under the current partner.
    const int copied = scalar(QStringLiteral("SELECT dolgozo_kod FROM dolgozo WHERE dolgozo_pkod = %1 AND nev = 'Kovács Péter'")
                                  .arg(partner))
                           .toInt();
    // With no such row the key would be 0 and the checks below would mean nothing, so the test
    // stops here and prints the messages seen.
    ASSERT_NE(copied, 0) << dialogs.texts().join("|").toStdString();
    // A nullptr stands for the current site, whose key is known only at run time; "<null>" is the
    // text that column gives for an SQL NULL.
    const std::pair<const char *, const char *> expected[] = {
        {"dolgozo_tkod", nullptr}, {"taj", "123-456-788"}, {"anyn", "Nagy Mária"}, {"isz", "1117"},
        {"telepules", "Budapest"}, {"statusz", "<null>"}, {"datum_belepdat", "<null>"}, {"datum_kilepdat", "<null>"},
        {"c_userid", "admin"}, {"m_userid", "<null>"}, {"m_date", "<null>"}, {"m_time", "<null>"}};
    for (const auto &[c, value] : expected)
        EXPECT_EQ(column(copied, c), value ? QString::fromUtf8(value) : QString::number(site)) << c;
    // The copy gets its own creation date and not the source's 2020-01-02.
    EXPECT_EQ(column(copied, "c_date"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM dolgozo_feor WHERE dolgozo_feor_dkod = %1").arg(copied)), "0");
    EXPECT_EQ(column(source, "statusz"), "Kilépett");
    EXPECT_EQ(listed(), (QStringList{"Aladár", "Kovács Péter"}));
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "2") << "the total counts the copy";
    EXPECT_EQ(w.ZQueryDolgozo.fieldByName("dolgozo_kod").asInteger(), copied) << "the copy is the current employee";

    // The site filter lists one site's employees.
    dialogs.modalHandlers.push_back([](QDialog &) { return int(QDialog::Accepted); });
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &copy = dynamic_cast<EmployeeCopyWindow &>(d);
        copy.bySiteChoice->click();
        // The keys move the partner list, and its sites and employees follow.
        copy.show();
        db::Query &partners = copy.ZQueryPartner;
        EXPECT_TRUE(partners.locate("partner_kod", other));
        // The order of the partners is not fixed by the test, so the record numbers of the two
        // decide whether Down or Up leads from one to the other.
        const int otherRow = partners.recNo();
        EXPECT_TRUE(partners.locate("partner_kod", partner));
        copy.SiteChanged();
        const int key = otherRow > partners.recNo() ? Qt::Key_Down : Qt::Key_Up;
        // At most five key presses: a grid that does not move the query then fails the check below
        // instead of looping for ever.
        for (int i = 0; i < 5 && partners.fieldByName("partner_kod").asInteger() != other; ++i)
            QTest::keyClick(copy.partnerGrid, key);
        EXPECT_EQ(copy.ZQueryPartner.fieldByName("partner_kod").asInteger(), other);
        offered.clear();
        copy.ZQueryCopyDolgozo.forEachRow([&] { offered << copy.ZQueryCopyDolgozo.fieldByName("nev").asString(); });
        copy.hide();
        return int(QDialog::Rejected);
    });
    w.transfer->copyEmployeeButton->click();
    EXPECT_EQ(offered, QStringList{"Kovács Péter"});

    // Copied once more, here where his TAJ is now: refused, and the same person
    // is not written twice; the register stays on the employee it showed.
    locate("Aladár");
    dialogs.shown.clear();
    dialogs.modalHandlers.push_back([](QDialog &) { return int(QDialog::Accepted); });
    bool stays = false;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &copy = dynamic_cast<EmployeeCopyWindow &>(d);
        // Two employees are called Kovács Péter by now, so the source is picked by its key.
        EXPECT_TRUE(copy.ZQueryCopyDolgozo.locate("dolgozo_kod", source));
        copy.copyButton->click();
        stays = copy.result() != QDialog::Accepted;
        return copy.result();
    });
    w.transfer->copyEmployeeButton->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"A Dolgozó már létezik! A másolás nem hajtható végre!"});
    EXPECT_TRUE(stays) << "the copy window stays for another choice";
    // The source and its first copy; the refused attempt added none.
    EXPECT_EQ(count("nev = 'Kovács Péter'"), 2);
    // The row in the query, its state and the text in the editor are checked apart, since an
    // insert given up halfway could leave any of them behind.
    EXPECT_EQ(w.ZQueryDolgozo.state(), db::DatasetState::Browse);
    EXPECT_EQ(w.ZQueryDolgozo.fieldByName("nev").asString(), "Aladár") << "the next command acts on him";
    EXPECT_EQ(w.editor("nev")->property("text").toString(), "Aladár");
    EXPECT_EQ(listed(), (QStringList{"Aladár", "Kovács Péter"}));

    // A copy the server refuses stays in the register as a new row being edited, and says why.
    database.exec(QStringLiteral("UPDATE dolgozo SET taj = NULL WHERE dolgozo_kod = %1").arg(copied));
    // Adding a constraint checks the rows already there, so the two existing ones are let through
    // by their keys; a new row gets a higher key and is refused.
    database.exec("ALTER TABLE dolgozo ADD CONSTRAINT egy_kovacs CHECK (nev <> 'Kovács Péter' OR dolgozo_kod <= "
                  + QString::number(copied) + ")");
    dialogs.modalHandlers.push_back([](QDialog &) { return int(QDialog::Accepted); });
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &copy = dynamic_cast<EmployeeCopyWindow &>(d);
        EXPECT_TRUE(copy.ZQueryCopyDolgozo.locate("dolgozo_kod", source));
        copy.copyButton->click();
        return copy.result();
    });
    w.transfer->copyEmployeeButton->click();
    EXPECT_EQ(w.ZQueryDolgozo.state(), db::DatasetState::Insert);
    EXPECT_TRUE(dialogs.messages().last().startsWith("A mentés nem sikerült!\n")) << dialogs.messages().last().toStdString();
    EXPECT_EQ(count("nev = 'Kovács Péter'"), 2);
    // Given up, the register is back on the employee it showed before the copy.
    w.ZQueryDolgozo.cancel();
    EXPECT_EQ(w.ZQueryDolgozo.fieldByName("nev").asString(), "Aladár");
}

TEST_F(EmployeeTransfer, AMoveOntoAPartnerWhereHisTajIsTakenIsRefusedAndMovesNothing)
{
    const int moved = addEmployee("Aladár", partner, site, ", taj", ", '123-456-788'");
    addEmployee("Béla", partner, site);
    const int target = siteOf(other);
    // The same number written with blanks instead of hyphens; the refusal must come from comparing
    // the number and not its spelling.
    addEmployee("Aladár Más", other, target, ", taj", ", '123 456 788'");
    // A row that belongs to the employee and carries partner and site keys as well; it shows
    // whether a move, or a refused one, touched his records.
    database.exec(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                 " vizsgalatfajta) VALUES (%1, %2, %3, 'Előzetes')")
                      .arg(partner)
                      .arg(site)
                      .arg(moved));
    TFormDolgozok &w = open();
    // It starts as true, so the false expected after the refusal can only come from the handler
    // having run.
    bool accepted = true;
    // Queues the answers for one move, the notice and then the move window, and clicks the button
    // itself. Partner and site are captured by value; the result goes out through `accepted`.
    auto moveTo = [&](int p, int s) {
        dialogs.modalHandlers.push_back([](QDialog &d) {
            dynamic_cast<TransferNotice &>(d).withRecordsCheck->setChecked(true);
            return int(QDialog::Accepted);
        });
        dialogs.modalHandlers.push_back([&, p, s](QDialog &d) {
            auto &move = dynamic_cast<EmployeeMoveWindow &>(d);
            move.pauseMs = 0;
            // The partner is set first because the sites offered are those of the chosen partner.
            EXPECT_TRUE(move.ZQueryPartner.locate("partner_kod", p));
            EXPECT_TRUE(move.ZQueryTelephely.locate("telephely_kod", s));
            move.SpeedButtonCsere->click();
            accepted = move.result() == QDialog::Accepted;
            return move.result();
        });
        w.transfer->moveEmployeeButton->click();
        // Handlers a move did not use would otherwise answer the windows of the next one.
        dialogs.modalHandlers.clear();
    };

    locate("Aladár");
    moveTo(other, target);
    EXPECT_EQ(dialogs.messages().last(), "A Dolgozó már létezik! Az áthelyezés nem hajtható végre!");
    EXPECT_FALSE(accepted) << "the move window stays for another choice";
    EXPECT_EQ(column(moved, "dolgozo_pkod") + "/" + column(moved, "dolgozo_tkod"),
              QString::number(partner) + "/" + QString::number(site));
    EXPECT_EQ(scalar(QStringLiteral("SELECT dolgozo_alap_pkod FROM dolgozo_alap WHERE dolgozo_alap_dkod = %1").arg(moved)),
              QString::number(partner));
    EXPECT_EQ(listed(), (QStringList{"Aladár", "Béla"}));
    EXPECT_EQ(w.ZQueryDolgozo.fieldByName("nev").asString(), "Aladár");

    // To another site of his own partner his own number is no obstacle.
    moveTo(partner, secondSite);
    EXPECT_TRUE(accepted) << dialogs.messages().join("|").toStdString();
    EXPECT_EQ(column(moved, "dolgozo_tkod"), QString::number(secondSite));
    EXPECT_EQ(scalar(QStringLiteral("SELECT dolgozo_alap_tkod FROM dolgozo_alap WHERE dolgozo_alap_dkod = %1").arg(moved)),
              QString::number(secondSite));
}

TEST_F(EmployeeTransfer, TheMoveReKeysEveryCatalogueTableInOneTransaction)
{
    const int moved = addEmployee("Aladár", partner, site);
    addEmployee("Béla", partner, site);
    const int target = siteOf(other);
    // A row for the employee in every table that takes one with only its three keys.
    database.exec(QStringLiteral(
                      "DO $$ DECLARE t text; BEGIN"
                      " FOR t IN SELECT table_name FROM information_schema.columns WHERE column_name = table_name || '_dkod'"
                      " AND table_schema = current_schema() LOOP"
                      " BEGIN EXECUTE format('INSERT INTO %I (%I, %I, %I) VALUES (%1, %2, %3)', t, t || '_pkod',"
                      " t || '_tkod', t || '_dkod'); EXCEPTION WHEN others THEN NULL; END; END LOOP; END $$")
                      .arg(partner)
                      .arg(site)
                      .arg(moved));
    // This row is given its vizsgalatfajta and inserted outside the loop, so an error here is not
    // swallowed.
    database.exec(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                 " vizsgalatfajta) VALUES (%1, %2, %3, 'Előzetes')")
                      .arg(partner)
                      .arg(site)
                      .arg(moved));
    auto db = database.connect();
    const QStringList tables = EmployeeKeyedTables(*db);
    for (const char *t : {"dolgozo_alap", "dolgozo_egyebalk", "egyeb_nyilatkozat", "dolgozo_bakter"})
        EXPECT_TRUE(tables.contains(t)) << t;
    EXPECT_FALSE(tables.contains("kockazat_pszelemzes")) << "the site's own examinations stay with the site";
    // The employee's own row is not in the list; its partner and site are checked separately
    // below.
    EXPECT_FALSE(tables.contains("dolgozo"));
    EXPECT_FALSE(tables.contains("dolgozo_feor"));
    // Adds up, over all the listed tables, the employee's rows at one partner and site. Before and
    // after a move the same sum must appear at the old and the new place.
    auto rowsAt = [&](int p, int s) {
        int n = 0;
        for (const QString &t : tables)
            n += scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %1_dkod = %2 AND %1_pkod = %3 AND %1_tkod = %4")
                            .arg(t)
                            .arg(moved)
                            .arg(p)
                            .arg(s))
                     .toInt();
        return n;
    };
    const int rows = rowsAt(partner, site);
    // The loop above swallows its errors, so this makes sure that enough rows exist for the move
    // to be tested at all.
    ASSERT_GE(rows, 5);

    TFormDolgozok &w = open();
    locate("Aladár");
    bool barAtEnd = false;
    auto moveTo = [&](int p, int s, bool read = true) {
        dialogs.modalHandlers.push_back([read](QDialog &d) {
            auto &notice = dynamic_cast<TransferNotice &>(d);
            // The button for going on is disabled at first and follows the tick, so the move
            // cannot be reached without it.
            EXPECT_FALSE(notice.Next->isEnabled());
            notice.withRecordsCheck->setChecked(read);
            EXPECT_EQ(notice.Next->isEnabled(), read);
            return read ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // A notice that is turned down opens no move window, so no second handler is queued.
        if (!read)
            return;
        dialogs.modalHandlers.push_back([&, p, s](QDialog &d) {
            auto &move = dynamic_cast<EmployeeMoveWindow &>(d);
            move.pauseMs = 0;
            // This partner must not be among the targets offered, so locating it has to fail.
            EXPECT_FALSE(move.ZQueryPartner.locate("partner_kod", PaciensPartnerKod));
            EXPECT_TRUE(move.ZQueryPartner.locate("partner_kod", p));
            EXPECT_TRUE(move.ZQueryTelephely.locate("telephely_kod", s));
            move.SpeedButtonCsere->click();
            // The bar's maximum is compared with the rows counted before the move, so its range
            // has one step for each of them.
            barAtEnd = move.ProgressBar->maximum() == rows;
            return move.result();
        });
    };

    // The same place is refused.
    moveTo(partner, site);
    w.transfer->moveEmployeeButton->click();
    EXPECT_TRUE(dialogs.sawText("A művelet nem hajtható végre! Ugyanaz a Partner és Telephely!"));
    dialogs.modalHandlers.clear();

    // A refusal in the middle leaves every row where it was.
    database.exec(QStringLiteral("ALTER TABLE egyeb_nyilatkozat ADD CONSTRAINT nem_oda CHECK (egyeb_nyilatkozat_tkod <> %1)")
                      .arg(target));
    moveTo(other, target);
    w.transfer->moveEmployeeButton->click();
    dialogs.modalHandlers.clear();
    EXPECT_EQ(rowsAt(partner, site), rows);
    EXPECT_EQ(column(moved, "dolgozo_tkod"), QString::number(site));
    EXPECT_TRUE(dialogs.messages().last().startsWith("Az áthelyezés nem sikerült")) << dialogs.messages().last().toStdString();
    EXPECT_FALSE(w.ZQueryDolgozo.isEditing());

    // Then every row goes, the employee leaves the list, the bar is at its end.
    database.exec("ALTER TABLE egyeb_nyilatkozat DROP CONSTRAINT nem_oda");
    locate("Aladár");
    moveTo(other, target);
    w.transfer->moveEmployeeButton->click();
    EXPECT_EQ(rowsAt(other, target), rows);
    // The examination row made by the loop names the employee too, but it keeps the old partner
    // and site.
    EXPECT_EQ(scalar(QStringLiteral("SELECT kockazat_pszelemzes_pkod || '/' || kockazat_pszelemzes_tkod"
                                    " FROM kockazat_pszelemzes WHERE kockazat_pszelemzes_dkod = %1")
                         .arg(moved)),
              QString::number(partner) + "/" + QString::number(site));
    EXPECT_EQ(column(moved, "dolgozo_pkod") + "/" + column(moved, "dolgozo_tkod"),
              QString::number(other) + "/" + QString::number(target));
    // A NULL would read as "<null>", so any other beginning shows that the move stamped the user
    // who changed the row.
    EXPECT_FALSE(column(moved, "m_userid").startsWith("<"));
    EXPECT_EQ(listed(), QStringList{"Béla"});
    EXPECT_TRUE(barAtEnd);

    // Not ticking the warning moves nothing; an empty register has nothing to move.
    moveTo(0, 0, false);
    w.transfer->moveEmployeeButton->click();
    EXPECT_EQ(listed(), QStringList{"Béla"});
    database.exec("DELETE FROM dolgozo WHERE nev = 'Béla'");
    // The row was deleted directly in the database, so the register has to read again before it
    // can know that it is empty.
    w.routines().Refresh();
    moveTo(other, target);
    w.transfer->moveEmployeeButton->click();
    dialogs.modalHandlers.clear();
    EXPECT_EQ(dialogs.messages().last(), "Jelenleg nincsen mit mozgatni!");
}

} // namespace zenka::test
