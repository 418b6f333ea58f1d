// The baseline examination's printout: its sections, their order, the
// citizenship text, the sections and the window's printout.
#include "core/AppSettings.h"
#include "core/templates/PrintPanel.h"
#include "employees/CitizenshipText.h"
#include "employees/baseline/BaselinePrintSections.h"
#include "employees/baseline/BaselinePrintout.h"
#include "employees/baseline/BaselineSections.h"
#include "employees/baseline/LabSection.h"
#include "employees/vaccinations/VaccinationRules.h"
#include "platform/ui/DBGrid.h"
#include "tests/employees/BaselineWindowFixture.h"
#include "tests/employees/SheetFixture.h"

#include <QCheckBox>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zenka;

TEST(BaselinePrintSectionsTest, PanelAndPrintoutOrders)
{
    QStringList panel;
    // The panel uses the captions and the printout the titles, and the two texts differ for some
    // sections, such as "Labor eredmények" and "Laboradatok"; hence the two separate lists.
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        panel << s.caption;
    EXPECT_EQ(panel, (QStringList{"Felírt gyógyszerek", "Műtétek, betegségek", "Ismert allergiák",
                                  "Spirometriai vizsgálatok", "Audiometriai  vizsgálatok", "Panaszok",
                                  "Labor eredmények", "Ellátás", "Családi anamnézis", "Kapott oltások"}));
    // The printout puts family history before care and the laboratory after it.
    QStringList printed;
    for (BaselineSection s : BaselineCompositeOrder())
        printed << BaselineSectionOf(s).title;
    // From the seventh place on the orders part: the panel has laboratory, care, family history,
    // the printout has family history, care, laboratory.
    EXPECT_EQ(printed, (QStringList{"Felírt gyógyszerek", "Műtétek, betegségek", "Ismert allergiák", "Spirometria",
                                    "Audiometria", "Panaszok", "Családi anamnézis", "Ellátás", "Laboradatok",
                                    "Kapott oltások"}));
}

TEST(CitizenshipTextTest, CodesOneToFiveAndNothingElse)
{
    // The last five codes have no text. "22" is there to show that the whole code is compared and
    // not just its first character.
    const std::pair<const char *, const char *> cases[] = {
        {"1", "Ismeretlen állampolgáságú"},
        {"2", "Magyar állampolgár (belföldi)"},
        {"3", "Nem belföldi, de EU-tagállamból való"},
        {"4", "Nem belföldi, és EU-tagállamon kívüli"},
        {"5", "Egyéb (pl.: kettős állampolgárság)"},
        {"", ""}, {"0", ""}, {"6", ""}, {"x", ""}, {"22", ""}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(CitizenshipText(QString::fromUtf8(code)), QString::fromUtf8(text)) << code;
}

namespace {
class BaselinePrintSchemaTest : public zenka::test::EmployeeFixture {};
} // namespace

// Every table and vaccine column the printout reads is on the schema.
TEST_F(BaselinePrintSchemaTest, SectionTablesAndVaccineColumnsExist)
{
    // Counts how many of the named columns the table has; the names are joined into one PostgreSQL
    // array literal. A missing or misspelt column lowers the count, so the callers compare it with
    // the number they asked for.
    auto columnCount = [&](const QString &table, const QStringList &columns) {
        return scalar(QStringLiteral("SELECT count(*) FROM information_schema.columns"
                                     " WHERE table_name = '%1' AND column_name = ANY('{%2}')")
                          .arg(table, columns.join(QLatin1Char(','))))
            .toInt();
    };
    // Each section's table must have the employee column, named after the table itself, and the
    // date, which makes two.
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        EXPECT_EQ(columnCount(s.table, {s.table + "_dkod", "datum_kelt"}), 2) << s.table.toStdString();
    QSet<QString> given;
    for (const oltas::VaccineKind &k : oltas::VaccineKinds()) {
        // For each kind the flag that it was given, the product's name and the serial number.
        QStringList columns{k.tick, k.product, k.serial};
        EXPECT_EQ(columnCount("dolgozo_oltas", columns), columns.size()) << k.caption.toStdString();
        given << k.tick;
    }
    EXPECT_EQ(columnCount("dolgozo_oltas", {"egyebtipus"}), 1);
    // A set, so two kinds sharing a flag by mistake would leave fewer than ten.
    EXPECT_EQ(given.size(), 10);
    // The underscore is a wildcard in LIKE and is escaped to stand for itself. With ten different
    // flags found above, a flag column added to the table without a vaccine kind would make this
    // count eleven.
    EXPECT_EQ(scalar("SELECT count(*) FROM information_schema.columns WHERE table_name = 'dolgozo_oltas'"
                     " AND column_name LIKE 'b\\_%'")
                  .toInt(),
              10);
}

namespace {
class BaselineSectionsTest : public zenka::test::SheetFixture {};
} // namespace

// Each vaccination record lists the vaccines its own flags give; a product
// of a kind not given does not print.
TEST_F(BaselineSectionsTest, EachVaccinationRecordPrintsItsOwnVaccines)
{
    // The examination's key; both vaccination rows below refer to it.
    const int a = addBaseline("2024-01-05", "1", "Előzetes");
    // The influenza product is filled in without its flag, so "Vaxigrip" is the text that must not
    // print.
    addRow("dolgozo_oltas", "2024-01-05", ", dolgozo_oltas_akod, b_tetanusz, s_tetanusz, r_tetanusz, s_influenza",
           QStringLiteral(", %1, true, 'Tetavax', 'T-11', 'Vaxigrip'").arg(a));
    // The second record has its own flags, among them the free kind, whose name comes from a text
    // column instead of a fixed caption.
    addRow("dolgozo_oltas", "2024-03-01", ", dolgozo_oltas_akod, b_influenza, s_influenza, r_influenza, b_egyeb, s_egyeb, egyebtipus",
           QStringLiteral(", %1, true, 'Influvac', 'I-22', true, 'Rabipur', 'Veszettség elleni'").arg(a));
    const auto section = MakeBaselineSection(BaselineSection::Vaccinations);
    section->Load(employee);
    const QStringList lines = section->report.prepare().allLines();
    const QString text = lines.join('\n');
    // The two printed dates mark where each record's block begins; the text between them belongs
    // to the first record and the rest to the second.
    const qsizetype first = text.indexOf("2024. 01. 05."), second = text.indexOf("2024. 03. 01.");
    ASSERT_GE(first, 0);
    // Also guards the cut below, which needs the second date to come after the first.
    ASSERT_GT(second, first);
    const QString one = text.mid(first, second - first), two = text.mid(second);
    EXPECT_TRUE(one.contains("Tetavax") && one.contains("T-11") && one.contains("Tetanusz"));
    EXPECT_FALSE(one.contains("Vaxigrip")) << "a product whose flag is not set";
    EXPECT_FALSE(one.contains("Influenza"));
    EXPECT_TRUE(two.contains("Influvac") && two.contains("I-22") && two.contains("Veszettség elleni") &&
                two.contains("Rabipur"));
    EXPECT_FALSE(two.contains("Tetanusz"));
    // One table heading for each record, so the vaccines are not gathered into one table.
    EXPECT_EQ(lines.count("Vakcina neve"), 2);

    // An employee without records: the section's title alone.
    section->Load(secondEmployee);
    EXPECT_EQ(section->report.prepare().allLines(), QStringList{"Kapott oltások"});
}

// Each laboratory request prints its own blood and urine lines under it;
// one without urine lines has no urine block.
TEST_F(BaselineSectionsTest, EachLabRequestPrintsItsOwnLines)
{
    // Adds a request for the fixture's employee and returns its key, to which the result lines are
    // tied.
    auto request = [&](const char *date, const char *reason) {
        return scalar(QStringLiteral("INSERT INTO dolgozo_labor (dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod,"
                                     " datum_kelt, vizsgalat_oka) VALUES (%1, %2, %3, '%4', '%5') RETURNING dolgozo_labor_kod")
                          .arg(partner).arg(site).arg(employee).arg(date, QString::fromUtf8(reason)))
            .toInt();
    };
    auto line = [&](const char *table, int lkod, const char *name, const char *measured) {
        // arg() replaces every place with the same number, so the table's name fills the statement
        // and the prefix of its four key columns at once.
        database.exec(QStringLiteral("INSERT INTO %1 (%1_pkod, %1_tkod, %1_dkod, %1_lkod, megnevezes, mert)"
                                     " VALUES (%2, %3, %4, %5, '%6', '%7')")
                          .arg(table).arg(partner).arg(site).arg(employee).arg(lkod)
                          .arg(QString::fromUtf8(name), measured));
    };
    // The later request is inserted first, so an order by date cannot come about by the order of
    // insertion. The same goes for the first request's two lines, which are inserted against the
    // order of their names.
    const int later = request("2024-04-02", "Kontroll");
    const int first = request("2024-01-05", "Előzetes vizsgálat");
    line("dolgozo_labor_ver", first, "Koleszterin", "5,1");
    line("dolgozo_labor_ver", first, "Glükóz", "4,2");
    line("dolgozo_labor_ver", later, "Hemoglobin", "140");
    line("dolgozo_labor_vizelet", later, "Fehérje", "neg");

    LabSection section;
    section.Load(employee);
    const QString blood = section.BloodResults.prepare().allLines().join('\n');
    // The reason for each request is unique in this data, so its position marks the start of that
    // request's block.
    const qsizetype a = blood.indexOf("Előzetes vizsgálat"), b = blood.indexOf("Kontroll");
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a) << "requests oldest first";
    const QString one = blood.mid(a, b - a), two = blood.mid(b);
    EXPECT_TRUE(one.contains("Koleszterin") && one.contains("Glükóz"));
    EXPECT_LT(one.indexOf("Glükóz"), one.indexOf("Koleszterin")) << "lines by name";
    EXPECT_FALSE(one.contains("Hemoglobin"));
    EXPECT_TRUE(two.contains("Hemoglobin"));
    EXPECT_FALSE(two.contains("Koleszterin"));
    EXPECT_EQ(blood.count("Labor adatok rögzítése (Vér)"), 2);

    // The urine report leaves out the request without urine lines: no date
    // and reason over an empty table.
    const QString urine = section.UrineResults.prepare().allLines().join('\n');
    const qsizetype k = urine.indexOf("Kontroll");
    ASSERT_GE(k, 0);
    // The urine line must stand below its own request's reason.
    EXPECT_GT(urine.indexOf("Fehérje"), k);
    EXPECT_FALSE(urine.contains("Előzetes vizsgálat"));
    // One date means one request block: the request without urine lines leaves no empty heading
    // behind.
    EXPECT_EQ(urine.count("Dátum:"), 1);
    EXPECT_EQ(urine.count("Labor adatok rögzítése (Vizelet)"), 1);

    // Without urine lines the urine report prints nothing.
    database.exec("DELETE FROM dolgozo_labor_vizelet");
    // Loaded again so that the reports see the deleted lines.
    section.Load(employee);
    // Not even a title is left, unlike the other sections, which print theirs without records.
    EXPECT_EQ(section.UrineResults.prepare().allLines(), QStringList());
    EXPECT_EQ(section.BloodResults.prepare().allLines().join('\n').count("Dátum:"), 2);
}

// A request's date, reason and table heading never stand alone at a page's
// foot: the first request's lines shift where the pages break, and on every
// page the last request heading has a result line under it.
TEST_F(BaselineSectionsTest, ALabRequestHeadingStaysWithItsFirstLines)
{
    // Adds a request on the given day of January with as many blood lines as asked for, all named
    // "Eredmény" and a number so that the page check can look for one word.
    const auto addRequest = [&](int day, int lines) {
        const int lkod = scalar(QStringLiteral("INSERT INTO dolgozo_labor (dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod,"
                                               " datum_kelt, vizsgalat_oka) VALUES (%1, %2, %3, '2024-01-%4', 'Kontroll')"
                                               " RETURNING dolgozo_labor_kod")
                                    .arg(partner).arg(site).arg(employee).arg(day))
                             .toInt();
        for (int n = 0; n < lines; ++n)
            database.exec(QStringLiteral("INSERT INTO dolgozo_labor_ver (dolgozo_labor_ver_pkod, dolgozo_labor_ver_tkod,"
                                         " dolgozo_labor_ver_dkod, dolgozo_labor_ver_lkod, megnevezes, mert)"
                                         " VALUES (%1, %2, %3, %4, 'Eredmény %5', '1')")
                              .arg(partner).arg(site).arg(employee).arg(lkod).arg(n));
    };
    // Each round gives the first request one more line, which moves all later requests down by a
    // line. Over seven rounds the page's foot falls at different places of a request block, so one
    // lucky layout cannot pass the test.
    for (int shift = 1; shift <= 7; ++shift) {
        // Every round starts from empty tables, the result lines being removed before the requests
        // they belong to.
        database.exec("DELETE FROM dolgozo_labor_ver; DELETE FROM dolgozo_labor");
        addRequest(1, shift);
        // Nine requests of one line each: many headings with little under them, enough to fill
        // more than a page.
        for (int day = 2; day <= 10; ++day)
            addRequest(day, 1);
        LabSection section;
        section.Load(employee);
        const report::Document doc = section.BloodResults.prepare();
        // Without a second page there would be no page break to test.
        ASSERT_GE(doc.pageCount(), 2) << shift;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QString page = doc.pageLines(p).join('\n');
            // The page's last heading is the one that could be cut off from its lines; an earlier
            // one is followed by the rest of its block. A page without any heading gives -1 and
            // passes.
            const qsizetype heading = page.lastIndexOf("Labor adatok rögzítése (Vér)");
            if (heading >= 0)
                EXPECT_TRUE(page.mid(heading).contains("Eredmény"))
                    << "page " << p + 1 << " ends with a heading, first request of " << shift << " lines";
        }
    }
}

// Each of the other sections prints one block per record, oldest first,
// with the lines its record window prints.
TEST_F(BaselineSectionsTest, RecordSectionsPrintEachRecordWithItsLines)
{
    struct Case {
        BaselineSection section;
        const char *columns, *older, *newer;   // a text column, its values in the two records
        QStringList expected;                  // printed texts of the older record
    };
    // Each section is tried with one text column of its table. The two values must not occur
    // elsewhere in the printed text, because their positions decide the order.
    const Case cases[] = {
        {BaselineSection::Medicines, "nev", "Algopyrin", "Cataflam", {"Gyógyszer:", "Dátum:", "2023. 02. 01."}},
        {BaselineSection::Operations, "nev", "Vakbélműtét", "Epeműtét", {"BNO:", "Műtét, betegség:", "Megjegyzés:"}},
        {BaselineSection::Allergies, "nev", "Pollen", "Penicillin", {"Allergia:", "Dátum:", "Megjegyzés:"}},
        {BaselineSection::Spirometry, "fvc_n", "4,1", "3,9", {"Oxigén saturáció:", "Normál", "Kóros", "FEV 1%", "25/75"}},
        {BaselineSection::Audiometry, "b3", "17", "33", {"Suttogó beszéd:", "Bal [dB]", "Jobb [dB]", "125 Hz", "8000 Hz"}},
        {BaselineSection::Complaints, "panasz", "Fejfájás", "Hátfájás", {"Dátum:", "Megjegyzés:"}},
        {BaselineSection::FamilyHistory, "apa_egyeb", "Asztma", "Köszvény",
         {"1. Családi anamnézis: ", "Apa", "Testvér", "2. Személyi anamnézis: ", "HBV vírushordozó", "3. Egyéb:"}},
        {BaselineSection::Care, "g_egyebszov", "Diéta", "Torna",
         {" Szűrővizsgálat ", " Gondozói tevékenység ", "Laborba utalás", "Megjegyzés:"}},
    };
    for (const Case &c : cases) {
        const auto section = MakeBaselineSection(c.section);
        ASSERT_TRUE(section);
        const QString table = BaselineSectionOf(c.section).table;
        // Leaves exactly the two records added below.
        database.exec(QStringLiteral("DELETE FROM %1").arg(table));
        // The newer record goes in first, so "oldest first" has to come from the report's own
        // order.
        addRow(table, "2024-05-01", QStringLiteral(", ") + c.columns, QStringLiteral(", '%1'").arg(QString::fromUtf8(c.newer)));
        addRow(table, "2023-02-01", QStringLiteral(", ") + c.columns, QStringLiteral(", '%1'").arg(QString::fromUtf8(c.older)));
        section->Load(employee);
        const QStringList lines = section->report.prepare().allLines();
        const QString text = lines.join('\n');
        const QString title = BaselineSectionOf(c.section).title;
        // The title is the first printed line, above the blocks of both records.
        EXPECT_EQ(lines.value(0), title);
        const qsizetype older = text.indexOf(QString::fromUtf8(c.older)), newer = text.indexOf(QString::fromUtf8(c.newer));
        EXPECT_GE(older, 0) << title.toStdString();
        EXPECT_GT(newer, older) << title.toStdString() << ": oldest first";
        // Compares whole printed lines, so the blanks around a text such as " Szűrővizsgálat "
        // count, while the two values above are searched for anywhere in the text.
        for (const QString &e : c.expected)
            EXPECT_TRUE(lines.contains(e)) << title.toStdString() << ": " << e.toStdString();
        // The same section object is loaded again for an employee without records; nothing of the
        // first employee may be left in it.
        section->Load(secondEmployee);
        EXPECT_EQ(section->report.prepare().allLines(), QStringList{title}) << "no records: the title alone";
    }
}

namespace {
class BaselinePrintWindow : public zenka::test::BaselineWindowFixture {
protected:
    // The crosses drawn on the printed pages.
    int crosses(const report::Document &doc)
    {
        // The condition is added as 0 or 1: a rectangle counts when it is drawn with a cross, and
        // empty boxes do not.
        int n = 0;
        for (const report::Page &p : doc.pages)
            for (const report::DrawOp &op : p.ops)
                n += op.kind == report::DrawOp::Kind::Rect && op.cross;
        return n;
    }
    // Runs a print and returns the text of each page of the preview, or an empty list if no
    // preview opened; with `doc` the drawn pages are copied out too. The preview is modal and
    // would block the test, so the handler that reads and closes it has to be queued before the
    // print starts.
    QStringList printedBy(const std::function<void()> &print, report::Document *doc = nullptr)
    {
        QStringList texts;
        // The length of the queue before the print tells afterwards whether the handler was used.
        const size_t queued = dialogs.modalHandlers.size();
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            // For another kind of dialog the cast gives null; that dialog is closed as well, and
            // the texts stay empty.
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d)) {
                texts = preview->document().pageTexts();
                // Copied, because the preview and its document may be gone by the time the caller
                // looks at the pages.
                if (doc)
                    *doc = preview->document();
            }
            return int(QDialog::Rejected);
        });
        print();
        // A print that opened no window leaves its handler, which holds this
        // frame's locals, to no later one.
        if (dialogs.modalHandlers.size() > queued)
            dialogs.modalHandlers.pop_back();
        return texts;
    }
};
} // namespace

// The record sheet of the selected examination and the risk page; patient
// mode leaves the risk page out; the employee's texts, the citizenship by its
// code, the units only beside a value.
// Wherever the first page ends, the eye table's rows stand on the page of
// its headings: the sheet's title is made taller step by step, moving the
// table across the page's foot.
TEST_F(BaselinePrintWindow, TheEyeTablesRowsStayWithItsHeadings)
{
    // Both eyes get a value, so the table has a right and a left row to follow.
    addExamination("2024-02-10", "Időszakos munkaköri", ", szem_jobb, szem_bal", ", '1,0', '0,8'");
    TFormDolgozo_Alapstatusz &w = openBaseline();
    // One print through the window comes first; the loop then prepares the same printout directly,
    // without a preview.
    printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); });
    // A reference into the printout, so changing the height acts on the next prepare().
    report::Band &title = *w.printout().BaselineSheet.bands().front();
    const double height = title.height;
    int crossed = 0;
    // 41 layouts, the title growing from its own height by 0 to 120 in steps of 3.
    for (double extra = 0; extra <= 120; extra += 3) {
        title.height = height + extra;
        const report::Document doc = w.printout().Printout.prepare();
        int headings = -1, right = -1, left = -1;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QStringList lines = doc.pageLines(p);
            // Keeps the page on which the text was found, and -1 if it is on none. The headings
            // are then required to be found, so a missing row also fails the comparison with their
            // page.
            headings = lines.contains(QStringLiteral("Alap visus")) ? p : headings;
            right = lines.contains(QStringLiteral("Jobb szem")) ? p : right;
            left = lines.contains(QStringLiteral("Bal szem")) ? p : left;
        }
        ASSERT_GE(headings, 0);
        EXPECT_EQ(right, headings) << extra;
        EXPECT_EQ(left, headings) << extra;
        // Counts the layouts in which the table has moved past the first page.
        crossed += headings > 0;
    }
    title.height = height;
    // Without this check the loop would pass even if the table stayed on the first page throughout
    // and no break was ever met.
    EXPECT_GT(crossed, 0) << "the table never reached the second page";
}

TEST_F(BaselinePrintWindow, RecordSheetAndRiskPageWithoutSections)
{
    database.exec(QStringLiteral("UPDATE dolgozo SET allampolgar = '2', isz = '6720', telepules = 'Szeged',"
                                 " cim = 'Fő u. 1.', telefon = '06-30-1234567', datum_szuletes = '1980-03-04'"
                                 " WHERE dolgozo_kod = %1").arg(employee));
    // The employee was changed directly in the database, so the window's own query has to read the
    // row again.
    window->ZQueryDolgozo.refresh();
    addExamination("2024-01-05", "Előzetes munkaköri");
    // The examination to be printed. The weight is empty and the blood pressure is not given, to
    // show that their units stay away, while pulse and height have values and print theirs. The
    // last flag is set too, but must not draw a cross.
    addExamination("2024-02-10", "Időszakos munkaköri",
                   ", alkalmas, bor, pulzus, testsuly, magassag, szem_jobb, szem_bal_uveg, egyeb, p_tudofibr, p_egyeb,"
                   " p_egyebszov, k_novenyv, k_novenyv_szov, b_virus, b_virus_szov, be_jarvany_01",
                   ", 'alkalmas', 'sápadt,', '72', '', '172', '1,0', '+1,5 D', 'Megjegyzés a vizsgálathoz', true, true,"
                   " 'Lisztpor', true, 'Glifozát', true, 'Hepatitis B vírus', true");
    TFormDolgozo_Alapstatusz &w = openBaseline();
    // Puts the list on the February examination; the sheet prints the current row, and the January
    // date must be missing from it.
    ASSERT_TRUE(w.dataset().locate("vizsgalatfajta", "Időszakos munkaköri"));
    report::Document doc;
    const QStringList pages = printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); }, &doc);
    // F5 prints at once; the panel with the section boxes belongs to the print button.
    EXPECT_FALSE(w.PanelPrinterCenter->isVisible());
    ASSERT_GE(pages.size(), 2);
    const QString sheet = pages.first(), all = pages.join('\n');
    for (const char *text : {"ALAPSTÁTUSZ", "Kiss Anna", "Magyar állampolgár (belföldi)", "6720, Szeged, Fő u. 1.",
                             "06-30-1234567", "1980. 03. 04.", "2024. 02. 10.", "Időszakos munkaköri", "alkalmas",
                             "Kalap Kft.", "Bőr:", "sápadt,", "EKG:", "72 /min", "172 cm", "Testsúly:", "BMI:",
                             "Látás (szem)", "Alap visus", "Korrekciós üveg adatai", "Korrigált visus", "Jobb szem",
                             "1,0", "+1,5 D", "Színlátás:", "Vizsg. tábla:", "Megjegyzés a vizsgálathoz"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(sheet.contains(" Kg")) << "an empty weight prints no unit";
    EXPECT_FALSE(sheet.contains("Hgmm"));
    EXPECT_FALSE(sheet.contains("2024. 01. 05.")) << "the other examination";
    // The risk factors are the last page, after the record sheet.
    EXPECT_TRUE(pages.last().contains("Kockázati tényezők"));
    for (const char *text : {" Fizikai megterhelés ", " Kémiai kóroki tényezők ", " Biológiai kóroki tényezők",
                             "Tüdőfibrózist okozó porok", "Fokozott pszichés terheléssel járó tevékenység",
                             "Ultraibolya, infravörös, egyéb nem ionizálós sugárzásnak kitett", "Lisztpor", "Glifozát",
                             "Hepatitis B vírus", "Baleseti veszéllyel járó kóroki tényezők hatásának kitett munkakör"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    // Four of the five flags set above draw a cross; the one for the epidemic area does not.
    EXPECT_EQ(crosses(doc), 4) << "the dust, the other dust, the pesticides and the viruses; not the area";
    // No box is ticked, so no section's title may appear on any page.
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        EXPECT_FALSE(all.contains(s.title)) << s.title.toStdString();

    // A program-wide switch, so it is turned off again before the last part of the test.
    programState().PaciensMod = true;
    const QStringList patient = printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); });
    ASSERT_FALSE(patient.isEmpty());
    EXPECT_FALSE(patient.join('\n').contains("Kockázati tényezők"));
    EXPECT_TRUE(patient.first().contains("ALAPSTÁTUSZ"));

    // An unknown citizenship code prints nothing.
    programState().PaciensMod = false;
    database.exec(QStringLiteral("UPDATE dolgozo SET allampolgar = '7' WHERE dolgozo_kod = %1").arg(employee));
    window->ZQueryDolgozo.refresh();
    // value(0) gives an empty text when nothing was printed, and the check of the label right
    // below then fails instead of reading past the list's end.
    const QString unknown = printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); }).value(0);
    EXPECT_TRUE(unknown.contains("Állampolgársága:"));
    // The comparison is case-sensitive, so the label "Állampolgársága:" does not match; the
    // lower-case word would come from one of the citizenship texts.
    EXPECT_FALSE(unknown.contains("állampolgár"));
}

// Findings longer than the rest of the first page start below the header
// and break between their lines; a section that does not fit the rest of a
// page breaks the same way, its title kept with its first lines.
TEST_F(BaselinePrintWindow, LongFindingsAndSectionsBreakBetweenTheirLines)
{
    QStringList remark, operations;
    // Seventy numbered lines in each text, more than the rest of the first page holds, so both
    // have to break across pages, and the numbers show which line is lost.
    for (int i = 1; i <= 70; ++i) {
        remark << QString("Megjegyzés %1. sora").arg(i);
        operations << QString("Műtét %1. sora").arg(i);
    }
    addExamination("2024-02-10", "Időszakos munkaköri", ", egyeb", QStringLiteral(", '%1'").arg(remark.join('\n')));
    database.exec(QStringLiteral("INSERT INTO dolgozo_mutet (dolgozo_mutet_pkod, dolgozo_mutet_tkod,"
                                 " dolgozo_mutet_dkod, datum_kelt, megjegyzes) VALUES (%1, %2, %3, '2024-02-10', '%4')")
                      .arg(partner).arg(site).arg(employee).arg(operations.join('\n')));
    TFormDolgozo_Alapstatusz &w = openBaseline();
    // The print button opens the panel whose start button is pressed below.
    w.SpeedButtonPrint->click();
    // The boxes follow the panel's order, counted from 0, so index 1 is the operations.
    w.SectionBoxes.at(1)->setChecked(true);   // the operations, each with its remark
    const QStringList pages = printedBy([&] { w.PanelPrinterCenter->StartButton->click(); });
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Megjegyzés 1. sora")) << "the findings start on the first page";
    const QString all = pages.join('\n');
    // Each line must be followed by a line end, or close the whole text, which proves that it was
    // printed in full and that a page break did not cut it.
    for (const QStringList *text : {&remark, &operations})
        for (const QString &line : *text)
            EXPECT_TRUE(all.contains(line + '\n') || all.endsWith(line)) << line.toStdString();
    // The title stands on the page of the first remark line, and the
    // section does not leave its page's rest empty.
    const int titled = int(std::find_if(pages.begin(), pages.end(),
                                        [](const QString &p) { return p.contains("Műtétek, betegségek"); }) -
                           pages.begin());
    // The search gives the number of pages when no page has the title, so this keeps the index
    // below in range.
    ASSERT_LT(titled, pages.size());
    EXPECT_TRUE(pages[titled].contains("Műtét 1. sora"));
    // The last line of the findings and the section's title share a page, so a section that does
    // not fit is started there and not pushed to a new page.
    EXPECT_TRUE(pages[titled].contains("Megjegyzés 70. sora")) << "the section follows the findings on their page";
}

// The print button shows the panel: the ten boxes in panel order, unticked;
// ticking all prints every section after the sheet in the printout's order,
// one below the other (not a page each), and a second print gives the same
// pages. A section without records prints its title.
TEST_F(BaselinePrintWindow, AllSectionsInThePrintoutsOrderAndTheSamePagesTwice)
{
    addExamination("2024-02-10", "Időszakos munkaköri");
    for (const BaselineSectionInfo &s : BaselinePanelSections()) {
        // A vaccination row needs the key of an examination, so this one table gets an extra
        // column; max() picks the examination added just above, and the other tables get nothing
        // in both places.
        const bool baseline = s.table == "dolgozo_oltas";   // a vaccination names its examination
        database.exec(QStringLiteral("INSERT INTO %1 (%1_pkod, %1_tkod, %1_dkod, datum_kelt%5) VALUES (%2, %3, %4, '2024-02-10'%6)")
                          .arg(s.table).arg(partner).arg(site).arg(employee)
                          .arg(baseline ? QStringLiteral(", %1_akod").arg(s.table) : QString(),
                               baseline ? QStringLiteral(", (SELECT max(dolgozo_alap_kod) FROM dolgozo_alap)") : QString()));
    }
    TFormDolgozo_Alapstatusz &w = openBaseline();
    QStringList captions;
    for (QCheckBox *box : w.SectionBoxes) {
        // The captions are collected in the order of the boxes and compared below with the panel's
        // list, so a box in the wrong place fails as well as a missing one.
        captions << box->text();
        EXPECT_FALSE(box->isChecked());
    }
    QStringList panel;
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        panel << s.caption;
    EXPECT_EQ(captions, panel);
    w.SpeedButtonPrint->click();
    ASSERT_TRUE(w.PanelPrinterCenter->isVisible());
    // No preview has opened yet; the print starts with the panel's start button.
    EXPECT_EQ(dialogs.modalCount, 0) << "the print button only shows the panel";
    w.PanelPrinterCenter->TickAllButton->click();
    const QStringList first = printedBy([&] { w.PanelPrinterCenter->StartButton->click(); });
    EXPECT_FALSE(w.PanelPrinterCenter->isVisible());
    const QString text = first.join('\n');
    qsizetype at = text.indexOf("ALAPSTÁTUSZ");
    EXPECT_GE(at, 0);
    QStringList titles;
    for (BaselineSection s : BaselineCompositeOrder())
        titles << BaselineSectionOf(s).title;
    // The risk page has no box and is expected after the last section.
    titles << "Kockázati tényezők";
    for (const QString &t : titles) {
        // Each title is searched for from behind the one before it, so finding them all in turn
        // proves the order.
        const qsizetype next = text.indexOf(t, at + 1);
        EXPECT_GT(next, at) << t.toStdString();
        // A title that is not found gives -1; the larger value keeps the last good position, so
        // the titles after it are still checked in order.
        at = std::max(at, next);
    }
    // The request has no urine lines: no urine block repeats its date and reason.
    EXPECT_FALSE(text.contains("Labor adatok rögzítése (Vizelet)"));
    // The one laboratory request prints its reason once, in the blood block.
    EXPECT_EQ(text.count("Vizsgálat oka:"), 1);
    // The boxes keep their ticks after the panel has closed, so F5 prints the same sections; equal
    // pages show that preparing the printout twice leaves nothing behind from the first time.
    EXPECT_EQ(printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); }), first) << "prepared twice";
    // Ten sections on pages of their own, with the sheet and the risk page, would come to at least
    // twelve pages.
    EXPECT_LE(first.size(), 6) << "ten short sections share their pages";
    EXPECT_TRUE(first.first().contains("Felírt gyógyszerek")) << "the first section follows the sheet on its page";
    EXPECT_TRUE(first.last().contains("Kockázati tényezők"));
    EXPECT_FALSE(first.last().contains("Kapott oltások")) << "the risk page stands alone";

    // Without records of any section: every ticked section's title, following
    // on the page, and no page without a printed line.
    database.exec(QStringLiteral("DELETE FROM dolgozo_labor_ver; DELETE FROM dolgozo_labor_vizelet; DELETE FROM dolgozo_oltas_ny"));
    // Empties the tables of all the sections; the laboratory's result lines and the vaccinations
    // were removed just above, before the rows they belong to.
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        database.exec(QStringLiteral("DELETE FROM %1").arg(s.table));
    // The boxes are still ticked, so each section is printed although it has no record left.
    const QStringList empty = printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); });
    const QString none = empty.join('\n');
    // The search starts again at the sheet's heading, for the same titles in the same order.
    at = none.indexOf("ALAPSTÁTUSZ");
    for (const QString &t : titles) {
        const qsizetype next = none.indexOf(t, at + 1);
        EXPECT_GT(next, at) << t.toStdString();
        at = std::max(at, next);
    }
    EXPECT_FALSE(none.contains("Labor adatok rögzítése (Vizelet)"));
    EXPECT_LE(empty.size(), 3) << "the titles follow the sheet on its pages, then the risk page";
    // A section without records must not leave an empty page behind.
    for (const QString &page : empty)
        EXPECT_FALSE(page.trimmed().isEmpty());

    // Untick all: the sheet and the risk page again.
    w.PanelPrinterCenter->UntickAllButton->click();
    // F5 follows the boxes as they are now: no section, but the sheet and the risk page, which do
    // not depend on them.
    const QString unticked = printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); }).join('\n');
    EXPECT_FALSE(unticked.contains("Kapott oltások"));
    EXPECT_TRUE(unticked.contains("Kockázati tényezők"));
}

// Nothing prints while the examination is edited or the list is empty.
TEST_F(BaselinePrintWindow, NothingWhileEditingOrOnAnEmptyList)
{
    // No examination has been added yet, so the window opens on an empty list and F5 has nothing
    // to print.
    TFormDolgozo_Alapstatusz &w = openBaseline();
    EXPECT_TRUE(printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); }).isEmpty());
    addExamination("2024-02-10", "Időszakos munkaköri");
    // The row was added behind the open window, so the list is read again before it can be edited.
    w.routines().RefreshAndLocate(true);
    w.DoEdit();
    ASSERT_TRUE(w.dataset().isEditing());
    // Counted from zero, so that a dialog opened by the refused print would show.
    dialogs.modalCount = 0;
    // Calls the routine itself, so the refusal is shown to come from DoPrint and not from the
    // handling of the key.
    EXPECT_TRUE(printedBy([&] { w.routines().DoPrint(); }).isEmpty());
    EXPECT_EQ(dialogs.modalCount, 0);
    w.dataset().cancel();
    // The same call prints once the edit is cancelled, so it was the edit state that held it back.
    EXPECT_FALSE(printedBy([&] { w.routines().DoPrint(); }).isEmpty());
}

// A printout that cannot be prepared is tried once more, then the user is
// told; the examination stays as it was.
TEST_F(BaselinePrintWindow, AFailedPrintIsTriedAgainThenReported)
{
    addExamination("2024-02-10", "Időszakos munkaköri");
    TFormDolgozo_Alapstatusz &w = openBaseline();
    // The statement keeps both parameters, so they can still be set as usual, and the failure
    // comes from the table that does not exist.
    w.printout().ZQueryPrint_Alap.sql = {QStringLiteral("select * from no_such_table where :dkod = :akod")};
    dialogs.shown.clear();
    EXPECT_TRUE(printedBy([&] { QTest::keyClick(w.DBGrid, Qt::Key_F5); }).isEmpty());
    // Two attempts, but one message: the first failure is not shown to the user.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown.back().text, "Hiba a nyomtatás során! Próbálja újra");
    // The failed print must leave the list in browse state, still on its examination.
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(field("vizsgalatfajta").asString(), "Időszakos munkaköri");
}
