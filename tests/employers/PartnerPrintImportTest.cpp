// The partner register's printouts, prepared more than once, and the import
// of partners from the workbooks the practice fills.
#include "employers/partners/PartnerReports.h"
#include "employers/partners/TFormPartner_Excel.h"
#include "platform/files/XlsxWriter.h"
#include "platform/system/Desktop.h"
#include "tests/employers/PartnerRegisterFixture.h"
#include "tests/support/LongTexts.h"
#include "platform/ui/LastFolder.h"

#include <QTemporaryDir>
#include <QPushButton>
#include <QToolButton>
#include <QStandardPaths>
#include <QDir>
#include <QFileInfo>

using namespace zenka;
using namespace zenka::test;

namespace {

class PartnerPrintImportTest : public PartnerRegisterFixture {
protected:
    // A scope marked as admin, with the remaining members at their defaults, so no group narrows
    // the partners.
    PartnerScope adminScope() { return {.admin = true}; }
};

// Of the four partners two should be listed: one is not contracted and one belongs to another
// group. The two that remain differ in their number of sites, which decides how many rules are
// drawn.
TEST_F(PartnerPrintImportTest, TheListPrintsSitesWithTheirRulesAndTheSameNumbersEachTime)
{
    const int one = addPartner("Egy telep Kft.");
    const int three = addPartner("Három telep Kft.");
    addSite(three, "Második");
    addSite(three, "Harmadik");
    addPartner("Nem szerződéses Bt.", "csop1", false, /*contracted*/ false);
    addPartner("Más csoport Kft.", "csop2");
    TFormPartner &w = open();
    PartnerReports reports(w.ZQueryPartner());
    // Chooses the rows before the printout is prepared; the two preparations that follow work from
    // this one selection.
    reports.prepareList({.admin = false, .group = "csop1"}, /*onlyContracted*/ true);
    const report::Document first = reports.ListPrintout.prepare();
    const report::Document second = reports.ListPrintout.prepare();
    const QStringList lines = first.allLines();
    // The running numbers must start from 1 in each preparation. Carried over, the second document
    // would begin at 3 and its lines would differ.
    EXPECT_EQ(lines, second.allLines());
    EXPECT_TRUE(lines.contains("1.")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("2."));
    EXPECT_FALSE(lines.contains("3."));
    EXPECT_FALSE(lines.join('|').contains("Nem szerződéses"));
    EXPECT_FALSE(lines.join('|').contains("Más csoport"));
    // A site is printed as the partner's code, a slash and the site's code, so the expected text
    // is built from the codes the database gave.
    EXPECT_TRUE(lines.contains(QStringLiteral("%1/%2").arg(one).arg(value(QStringLiteral("select min(telephely_kod) from telephely where telephely_pkod=%1").arg(one)))));
    // The site rules: none for the partner with one site, three for the other.
    auto rules = [](const report::Document &d) {
        // Counts the drawn lines over all pages, so the result does not depend on where the pages
        // break.
        int n = 0;
        for (const auto &page : d.pages)
            for (const auto &op : page.ops)
                n += op.kind == report::DrawOp::Kind::Line ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rules(first), 2 + 3);   // a rule under each partner, and under each of the three sites
}

TEST_F(PartnerPrintImportTest, TheDataSheetPrintsALongNoteWhole)
{
    const int kod = addPartner("Kalap Kft.");
    // The long texts are written before the window opens, and the returned texts are what the
    // printed sheet is compared with.
    const QStringList memos = test::fillLongTexts(database, "partner", QStringLiteral("partner_kod = %1").arg(kod));
    TFormPartner &w = open();
    // The data sheet prints the partner the query stands on, so the row is located before
    // preparing.
    ASSERT_TRUE(w.ZQueryPartner().locate("partner_kod", kod));
    PartnerReports reports(w.ZQueryPartner());
    const report::Document doc = reports.DataSheetPrintout.prepare();
    ASSERT_GT(doc.pageCount(), 0);
    test::expectLongTextsWhole(doc, {QStringLiteral("partner.feljegyzes")}, memos);
}

// The first partner has three employees in class B and two without a class, the second has four in
// B. Seven and nine are the totals that show up if nothing is counted twice or lost.
TEST_F(PartnerPrintImportTest, HealthClassCountsTotalTheColumnsAndCountEmptyClassesAsUnclassed)
{
    const int p1 = addPartner("Első Kft.");
    const int p2 = addPartner("Második Kft.");
    const int s1 = value(QStringLiteral("select telephely_kod from telephely where telephely_pkod=%1").arg(p1)).toInt();
    const int s2 = value(QStringLiteral("select telephely_kod from telephely where telephely_pkod=%1").arg(p2)).toInt();
    for (int i = 0; i < 3; ++i)
        addEmployee(p1, s1, "B" + QString::number(i), "B", "Dolgozik");
    for (int i = 0; i < 4; ++i)
        addEmployee(p2, s2, "B" + QString::number(i), "B", "Dolgozik");
    // An empty class text and a class given as "<null>" must both land in the "Üres" column, which
    // makes 2 for the first partner.
    addEmployee(p1, s1, "Üres szöveg", "", "Dolgozik");
    addEmployee(p1, s1, "Null", "<null>", "<null>");
    // An employee who has left is not counted: the class A column stays 0 in the totals although
    // this one has class A.
    addEmployee(p2, s2, "Kilépett", "A", "Kilépett");
    TFormPartner &w = open();
    PartnerReports reports(w.ZQueryPartner());
    reports.countHealthClasses(adminScope(), false);
    const report::Document first = reports.HealthClassPrintout.prepare();
    const report::Document second = reports.HealthClassPrintout.prepare();
    // Totals have to start from zero in each preparation; added on top of the first run, class B
    // would read 14 the second time instead of 7.
    EXPECT_EQ(first.allLines(), second.allLines());
    // Joined this way each printed cell is a line of its own, so a partner's name and its six
    // numbers can be looked up as one piece of text.
    const QString text = first.pageTexts().join('\n');
    // Első: B 3, Üres 2, total 5; Második: B 4, total 4; totals A 0, B 7, Üres 2, all 9.
    EXPECT_TRUE(text.contains("Első Kft.\n0\n3\n0\n0\n2\n5")) << text.toStdString();
    EXPECT_TRUE(text.contains("Második Kft.\n0\n4\n0\n0\n0\n4"));
    // The bottom row adds up the partners: 3 + 4 = 7 in class B, 2 + 0 = 2 without a class, and 5
    // + 4 = 9 in all.
    EXPECT_TRUE(text.contains("Összesen:\n0\n7\n0\n0\n2\n9"));
}

// The workbook has one complete row, one without a town, one with texts that are too long, another
// complete one, then an empty row with a further row behind it. A missing required cell refuses
// its row, while a text that is too long is only cut.
TEST_F(PartnerPrintImportTest, AnImportCopiesTheGoodRowsWithHeadOfficesInOneStepAndNamesTheRefusedOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("partnerek.xlsx");
    {
        // The writer counts rows and columns from 0, the messages count rows from 1 and name
        // columns by letter. Row 2, column 2 here is therefore "3. sor, C oszlop" in the final
        // message.
        files::XlsxWriter x(path);
        x.addSheet("Munka1");
        const QStringList heads{"Név", "Isz", "Település", "Cím", "Telefon", "E-mail", "Vezető", "Adószám"};
        for (int c = 0; c < heads.size(); ++c)
            x.writeText(0, c, heads[c]);
        x.writeText(1, 0, "Jó Kft.");
        x.writeNumber(1, 1, 9021);   // a postcode typed as a number
        x.writeText(1, 2, "Győr");
        x.writeText(1, 3, "Fő u. 1.");
        x.writeText(1, 4, "+36 (96) 123-4567");   // 17 characters; the partner's column holds 15
        x.writeText(1, 6, "Kiss Anna");
        x.writeText(2, 0, "Nincs település Bt.");
        x.writeText(2, 1, "1011");
        x.writeText(2, 3, "Ág u. 2.");
        // A name of 88 characters and an address of 81: cut, the row is copied.
        x.writeText(3, 0, "Hosszú Kft." + QString(77, u'n'));
        x.writeText(3, 1, "1011");
        x.writeText(3, 2, "Budapest");
        x.writeText(3, 3, QString(81, u'x'));
        x.writeText(4, 0, "Másik jó Kft.");
        x.writeText(4, 1, "1011");
        x.writeText(4, 2, "Budapest");
        x.writeText(4, 3, "Vár u. 3.");
        // Row 5 is left empty, so this row lies behind the end of the data and must not be read.
        x.writeText(6, 0, "Üres sor után");
        x.close();
    }
    TFormPartner &w = open();
    ASSERT_TRUE(w.ReadWorkbook(path));
    EXPECT_EQ(w.ExcelMemoryTable.recordCount(), 4);   // reading ends at the empty row
    // The grid's "Sor" names a row as the messages do: the sheet's row.
    QStringList sheetRows;
    w.ExcelMemoryTable.forEachRow([&] { sheetRows << w.ExcelMemoryTable.fieldByName("_sor").asString(); });
    EXPECT_EQ(sheetRows, QStringList({"2", "3", "4", "5"}));
    w.ExcelMemoryTable.first();
    EXPECT_EQ(w.ExcelMemoryTable.fieldByName("_kod").asInteger(), 1) << "the running number from 1";
    // The numbers are positions in the buffer, counted from 0, not sheet rows. Position 1 is the
    // row without a town: it is refused and named while the other three are copied.
    w.CopyImportRows({0, 1, 2, 3});
    // The name is cut to 50 characters: the 11 of "Hosszú Kft." and 39 of the 77 letters that
    // follow.
    const QString cutName = "Hosszú Kft." + QString(39, u'n');
    EXPECT_EQ(value("select string_agg(p.nev||':'||p.isz||':'||length(p.cim), ',' order by p.nev) from partner p"),
              "Hosszú Kft." + QString(39, u'n') + ":1011:80,Jó Kft.:9021:8,Másik jó Kft.:1011:9");
    // Each copied partner gets one site under its own name, and that name is the cut one where the
    // partner's was cut.
    EXPECT_EQ(value("select string_agg(t.nev, ',' order by t.nev) from telephely t"),
              cutName + ",Jó Kft.,Másik jó Kft.");
    // The workbook has no column for the group or the contract; the import itself sets csop1 and
    // contracted.
    EXPECT_EQ(value("select vezeto||group_name||szerzodeses from partner where nev='Jó Kft.'"), "Kiss Annacsop1true");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, "Másolási folyamat befejeződött!\nÁtmásolt partnerek: 3\nVisszautasított sorok: 1\n\n"
                                         "3. sor, C oszlop: üres\n\nLevágott cellák:\n"
                                         "2. sor, E oszlop: 15 karakterre vágva\n"
                                         "4. sor, A oszlop: 50 karakterre vágva\n4. sor, D oszlop: 80 karakterre vágva");
    EXPECT_EQ(value("select telefon from partner where nev='Jó Kft.'"), "+36 (96) 123-45");
    // The window's own query shows the copied partners without being opened again by the test.
    EXPECT_EQ(w.ZQueryPartner().recordCount(), 3);

    // A row the server refuses takes the whole copy back.
    database.exec("ALTER TABLE telephely ADD CONSTRAINT telephely_nev_check CHECK (nev <> 'Másik jó Kft.') NOT VALID");
    // Position 0 is acceptable and position 3 fails when its site is inserted. The count must stay
    // at 3, so the partner rows already inserted in this copy are undone too.
    w.CopyImportRows({0, 3});
    EXPECT_EQ(count("partner"), 3);
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("A másolás nem sikerült, egyetlen partner sem került át!\n"));
}

// Workbooks of other writers (tests/platform_files/fixtures/writers): each
// gives its two partners, and one the reader cannot take its own message.
TEST_F(PartnerPrintImportTest, TheWorkbooksOfOtherWritersGiveTheirPartners)
{
    TFormPartner &w = open();
    db::MemTable &b = w.ExcelMemoryTable;
    const QString folder = QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/writers/");
    // The expected cells stand in the same order as the field names below, and the two are
    // compared by position.
    const QStringList first{"Őrző-Védő Kft.", "1117", "Budapest", "Fehérvári út 12.", "+36 1 234 5678", "iroda@orzo.hu",
                            "Kiss Ödön", "12345678-2-43"};
    const QStringList second{"Árvíztűrő Bt.", "7621", "Pécs", "Király u. 2.", "", "", "Nagy Éva", ""};
    const char *fields[] = {"_nev", "_isz", "_telepules", "_cim", "_telefon", "_email", "_vezetoneve", "_adoszam"};
    for (const char *writer : {"xlwt", "xlwt_dim_inclusive", "xlwt_no_dim", "writeexcel", "gnumeric", "libreoffice"}) {
        SCOPED_TRACE(writer);
        ASSERT_TRUE(w.ReadWorkbook(folder + QStringLiteral("partnerek_%1.xls").arg(QLatin1String(writer))));
        // Two rows after each file, so reading a workbook replaces the rows of the one before and
        // does not add to them.
        ASSERT_EQ(b.recordCount(), 2);
        b.first();
        for (const QStringList &row : {first, second}) {
            // Cells without content, such as the second partner's phone and e-mail, are expected
            // as empty texts, and they do not mark the row as faulty.
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(b.fieldByName(fields[c]).asString(), row[c]) << fields[c];
            EXPECT_TRUE(b.fieldByName("_hiba").asString().isEmpty());
            b.next();
        }
    }
    dialogs.shown.clear();
    // Both files are refused with a return value of false and one box each, in this order: the
    // first is protected by a password, the second has the older Excel 95 format.
    EXPECT_FALSE(w.ReadWorkbook(folder + "jelszavas_libreoffice.xls"));
    EXPECT_FALSE(w.ReadWorkbook(folder + "partnerek_gnumeric_dsf.xls"));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "A(z) jelszavas_libreoffice.xls munkafüzet jelszóval védett, így nem olvasható! "
                                     "Mentse el jelszó nélkül, és azt válassza!");
    EXPECT_EQ(dialogs.shown[1].text, "A(z) partnerek_gnumeric_dsf.xls munkafüzet Excel 95 formátumát ez a program nem "
                                     "tudja olvasni! Mentse el Excel 97-2003 (.xls) vagy Excel (.xlsx) formátumban, és "
                                     "azt válassza!");
    EXPECT_EQ(b.recordCount(), 2);   // the earlier rows stay
    EXPECT_EQ(count("partner"), 0);  // reading writes nothing
}

TEST_F(PartnerPrintImportTest, WorkbooksOfBothKindsAreReadAndABrokenOneIsRefusedWithAMessage)
{
    TFormPartner &w = open();
    // Written once with LibreOffice: a date in column D, a 300-character text in F, an empty A in row 4.
    for (const char *name : {"partnerek.xls", "partnerek.xlsx"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(w.ReadWorkbook(QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/") + name));
        // The two data rows are read from either format; row 4, with its empty first cell, adds
        // none.
        ASSERT_EQ(w.ExcelMemoryTable.recordCount(), 2);
        w.ExcelMemoryTable.first();
        EXPECT_EQ(w.ExcelMemoryTable.fieldByName("_isz").asString(), "1234");
        // A date cell arrives as text in the Hungarian form, since the address field it falls into
        // holds text.
        EXPECT_EQ(w.ExcelMemoryTable.fieldByName("_cim").asString(), "2024. 03. 15.");
        EXPECT_EQ(w.ExcelMemoryTable.fieldByName("_email").asString().size(), 100);
        EXPECT_TRUE(w.ExcelMemoryTable.fieldByName("_hiba").asString().isEmpty());
        // Cuts are noted in a field separate from the errors: the 300 characters became 100, yet
        // "_hiba" is empty and the row can still be copied.
        EXPECT_EQ(w.ExcelMemoryTable.fieldByName("_vagas").asString(), "2. sor, F oszlop: 100 karakterre vágva");
    }
    QTemporaryDir dir;
    const QString broken = dir.filePath("rossz.xlsx");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a zip archive, which is how an xlsx file begins,
    // so the file looks right at the start and fails only when its content is read.
    f.write("PK\x03\x04 nem munkafüzet");
    // Closing writes the buffered bytes out, so the reader meets the whole file.
    f.close();
    dialogs.shown.clear();
    EXPECT_FALSE(w.ReadWorkbook(broken));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("rossz.xlsx")) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(w.ExcelMemoryTable.recordCount(), 2);   // the earlier buffer stays whole

    // The import's file dialog opens in the documents folder first, then
    // where the last file was chosen; never in the program's folder.
    ui::programLastFolder().clear();
    dialogs.shown.clear();
    // An empty name plays a user who cancels the file dialog. The dialog's starting folder is
    // recorded all the same.
    dialogs.nextOpenName.clear();
    QTest::mouseClick(w.importButton, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder is expected where the machine has no documents folder.
    EXPECT_EQ(dialogs.shown[0].dir, QFileInfo(documents).isDir() ? documents : QDir::homePath());

    // The import button asks for the file and shows the selection; copying there adds the partners.
    dialogs.nextOpenName = QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/partnerek.xls");
    // Stands in for the user in the selection dialog: selects both rows, then copies them. The
    // copy is done by the insert click, so the partners stay even though the dialog is closed as
    // rejected.
    dialogs.modalHandlers.push_back([](QDialog &d) {
        auto &sel = static_cast<TFormPartner_Excel &>(d);
        sel.SpeedButton1Click();
        EXPECT_EQ(sel.selectedRows(), (QList<int>{0, 1}));
        sel.SpeedButtonInsertClick();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w.importButton, Qt::LeftButton);
    EXPECT_EQ(dialogs.modalCount, 1);
    EXPECT_EQ(count("partner"), 2);   // row 2's e-mail cut to 100 characters
    EXPECT_EQ(value("select max(length(email)) from partner"), "100");
    dialogs.shown.clear();
    dialogs.nextOpenName.clear();
    QTest::mouseClick(w.importButton, Qt::LeftButton);
    ASSERT_FALSE(dialogs.shown.empty());
    // The cancelled dialog now starts in the folder of the workbook chosen before it, no longer in
    // the documents folder.
    EXPECT_EQ(dialogs.shown[0].dir, QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures"));

    // The template workbook opens through the desktop.
    system::RecordingDesktop desktop;
    // The template is looked for under the program's folder, so this is pointed at the schema
    // folder. The recording desktop is created before the click and notes the address to be
    // opened.
    AppSettings().ProgramDir = QStringLiteral(ZENKA_SOURCE_DIR "/schema/");
    QTest::mouseClick(w.templateWorkbookButton, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].toLocalFile().endsWith("partneradatok.xls"));
}

} // namespace
