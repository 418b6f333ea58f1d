// Every printout of an employee's records filled with long texts: a 25-line
// memo in every memo column and every tick ticked. The printed pages hold
// every line of every memo the printout prints, every ticked item of its
// lists, and the long default findings whole.
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "core/templates/PrintPanel.h"
#include "employees/EmployeeWindows.h"
#include "employees/sheets/TFormDolgozo_Allergia.h"
#include "employees/sheets/TFormDolgozo_Audio.h"
#include "employees/sheets/TFormDolgozo_Csalad.h"
#include "employees/sheets/TFormDolgozo_Ellatas.h"
#include "employees/sheets/TFormDolgozo_Gyogyszer.h"
#include "employees/sheets/TFormDolgozo_Panasz.h"
#include "employees/sheets/TFormDolgozo_Spirometria.h"
#include "employees/sheets/TFormDolgozok_Mutet.h"
#include "employees/accident/TFormMunkabaleset.h"
#include "employees/baseline/BaselineLists.h"
#include "employees/baseline/TFormDolgozo_Alapstatusz.h"
#include "employees/boatcrew/TFormDolgozo_Hajos.h"
#include "employees/employability/RestrictionItems.h"
#include "employees/employability/TFormDolgozo_Foglalkoz.h"
#include "employees/notifications/TFormDolgozo_Exp.h"
#include "employees/courses/TFormDolgozo_Tanfolyam.h"
#include "employees/labs/TFormDolgozo_Bakteriologia.h"
#include "employees/labs/TFormDolgozo_Labor.h"
#include "employees/opinions/TFormDolgozo_EgyebAlk.h"
#include "employees/opinions/TFormDolgozo_OrvAlk.h"
#include "employees/referrals/ReferralTypes.h"
#include "employees/referrals/TFormBeutalok.h"
#include "employers/EmployerWindows.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"

#include <QCheckBox>
#include <algorithm>
#include <QToolButton>
#include <string>

using namespace zenka;

namespace {

// Fixture for both printout tests. It adds the set-up the sheets are opened with, a way to create
// a row and fill its memos in one step, and one open, print and close cycle that leaves no sheet
// behind for the next case.
class LongTextPrintouts : public test::SheetFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the steps after it build on what the fixture
        // provides.
        SheetFixture::SetUp();
        setSigningDoctor();
        registerEmployeeWindows();
        makeWindowTable();
    }
    // A row of `table` for the employee, its memos filled; gives its memos.
    QStringList filledRow(const QString &table, const QString &columns = {}, const QString &values = {})
    {
        // The row has to exist before the fill, which works on rows already in the table.
        // `columns` and `values` are appended to the statement's own lists, so a caller's text
        // begins with a comma and both must name the same number of items.
        addRow(table, "2024-03-01", columns, values);
        return test::fillLongTexts(database, table);
    }
    // T must be named at the call, as in print<TFormDolgozo_Hajos>(...), because a lambda does not
    // let the compiler deduce it through std::function. `how` gets the opened sheet, and whatever
    // it prints becomes the returned document.
    template <class T>
    report::Document print(const std::function<void(T &)> &how)
    {
        T &w = openSheet<T>();
        // The refresh comes before the print, so the sheet works from rows that were added or
        // updated by plain SQL.
        w.RefreshAndLocate(false);
        const report::Document doc = printedDocument([&] { how(w); });
        // The document is held by value before the sheet is closed and released, so it outlives
        // the window. `w` refers to the opened sheet and must not be used after the reset.
        w.close();
        sheet.reset();
        return doc;
    }
};

// Works in two phases. First all rows are written and a list of printouts is built, each holding a
// closure that prints nothing yet. Then the loop runs the closures one by one. SQL placed anywhere
// before the loop therefore affects every printout, including those already listed.
TEST_F(LongTextPrintouts, EveryPrintoutOfTheEmployeesRecordsHoldsEveryLineTyped)
{
    const int boat = addBaseline("2024-03-01", "H-1", "Belvízi hajós");
    const int employability = addBaseline("2024-03-01", "F-1", "Foglalkoztathatóság");
    // Takes the first entry of the list, so the list for "has" must not be empty. The same text is
    // looked for later in the baseline printout.
    const QString hasDefault = FindingListOf("has")->items.first();
    QStringList memos = test::fillLongTexts(database, "dolgozo_alap");
    // Runs after the fill, so that the default finding is what the column finally holds. With no
    // WHERE clause it sets both baseline rows.
    database.exec(QStringLiteral("UPDATE dolgozo_alap SET has = '%1'").arg(hasDefault));
    // The sheet row is tied to the boat baseline twice, by its key and by the journal number H-1
    // that the baseline was created with.
    const QStringList sheetMemos = filledRow("dolgozo_hajos", ", dolgozo_hajos_akod, naploszam", QStringLiteral(", %1, 'H-1'").arg(boat));
    // Takes the sheet's key with a SELECT from dolgozo_hajos, so the sheet row must already be
    // there; an empty table would insert no declaration at all. The four arguments fill partner,
    // site, employee and baseline key, in that order.
    database.exec(QStringLiteral("INSERT INTO dolgozo_hajos_ny (dolgozo_hajos_ny_pkod, dolgozo_hajos_ny_tkod, dolgozo_hajos_ny_dkod,"
                                 " dolgozo_hajos_ny_hkod, dolgozo_hajos_ny_akod, datum_kelt)"
                                 " SELECT %1, %2, %3, dolgozo_hajos_kod, %4, '2024-03-01' FROM dolgozo_hajos")
                      .arg(partner).arg(site).arg(employee).arg(boat));
    const QStringList declarationMemos = test::fillLongTexts(database, "dolgozo_hajos_ny");
    // The returned memo names are dropped on purpose: the two opinion printouts are checked by
    // their job text, not by memos.
    filledRow("dolgozo_foglalkoz", ", dolgozo_foglalkoz_akod, naploszam", QStringLiteral(", %1, 'F-1'").arg(employability));
    // The opinion's longest typed text: its job, 150 characters.
    const QString job = QStringLiteral("Targoncavezető és raktári anyagmozgató gépkezelő, éjszakai műszakban, "
                                       "hűtőházi környezetben, emelőgépek kezelésével és karbantartásával járó munkakör")
                            .left(150);
    // Set after the row's fill, so the job is the column's final value and can be compared letter
    // for letter with the printed page.
    database.exec(QStringLiteral("UPDATE dolgozo_foglalkoz SET feorszoveg = '%1'").arg(job));
    const QStringList accidentMemos = filledRow("egyeb_baleset");
    const QStringList notificationMemos = filledRow("dolgozo_exp");
    // `memos` gathers the filled columns of all tables, and each check gets it beside the case's
    // own list. The clinical sheets add theirs further down.
    memos << sheetMemos << declarationMemos << accidentMemos << notificationMemos;

    // One case of the loop. Memos are named as table.column and checked by the long-text helper,
    // while `texts` holds literal strings that are searched for as they stand. A case must fill at
    // least one of the two.
    struct Printout {
        const char *name;
        std::function<report::Document()> print;
        QStringList whole;   // the memos it prints
        QStringList texts = {};   // other typed texts it prints
    };
    const auto memo = [](const char *m) { return QString::fromLatin1(m); };
    // A vector, because the clinical sheets and the baseline are appended later. The closures here
    // capture by reference, which holds because they run in this same function while its locals
    // are alive.
    std::vector<Printout> printouts = {
        {"boat-crew master sheet", [&] { return print<TFormDolgozo_Hajos>([](auto &w) { w.DoPrintSheet(); }); },
         {memo("dolgozo_hajos.megjegyzes")}},
        {"boat-crew certificate", [&] { return print<TFormDolgozo_Hajos>([](auto &w) { w.DoPrintCertificate(); }); },
         {memo("dolgozo_hajos.reszletes_eredmeny"), memo("dolgozo_hajos.betegsegek")}},
        {"boat-crew declaration",
         [&] {
             return print<TFormDolgozo_Hajos>([](auto &w) {
                 // Both boxes are ticked before the print call, so the declaration is printed with
                 // both options chosen.
                 w.CheckBoxDolgozo->setChecked(true);
                 w.CheckBoxKerdesek->setChecked(true);
                 w.DoPrintDeclaration();
             });
         },
         declarationMemos},
        {"employability opinion", [&] { return print<TFormDolgozo_Foglalkoz>([](auto &w) { w.DoPrintOpinion(); }); }, {},
         {job}},
        {"employability client copy", [&] { return print<TFormDolgozo_Foglalkoz>([](auto &w) { w.DoPrintClientCopy(); }); },
         {}, {job}},
        {"accident letter", [&] { return print<TFormMunkabaleset>([](auto &w) { w.DoPrint(); }); }, accidentMemos},
        {"notification", [&] { return print<TFormDolgozo_Exp>([](auto &w) { w.DoPrintNotification(); }); },
         {memo("dolgozo_exp.korabbimunkakor"), memo("dolgozo_exp.audiometria")}},
        {"investigation sheet", [&] { return print<TFormDolgozo_Exp>([](auto &w) { w.DoPrintInvestigationSheet(); }); },
         {memo("dolgozo_exp._8_intezkedes"), memo("dolgozo_exp._9_korulmenyek")}},
    };
    // The clinical sheets, each with its memos.
    const auto clinical = [&](const char *name, const char *table, auto open) {
        // The table's row is created when the case is listed, not when it is printed. By the time
        // the loop starts, the rows of all clinical sheets exist together.
        const QStringList own = filledRow(QString::fromLatin1(table));
        memos << own;
        // `open` is captured by value because it is a parameter of `clinical` and is gone once
        // that call returns. Capturing it by reference would leave the stored closure with a
        // dangling reference.
        printouts.push_back({name, [this, open] {
                                 EmployeeRecordWindow &w = open();
                                 w.RefreshAndLocate(false);
                                 const report::Document doc = printedDocument([&] { w.DoPrint(); });
                                 w.close();
                                 sheet.reset();
                                 return doc;
                             },
                             own});
    };
    // The return type is spelled out because a lambda without it would return by value, not a
    // reference to the opened sheet. The base class type lets one closure drive every clinical
    // sheet through DoPrint.
    clinical("operations", "dolgozo_mutet", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozok_Mutet>(); });
    // Pasted from another program before the long text: a TAB-separated line
    // of measurements and two lines parted by a lone CR. Both the sheet and
    // the baseline printout's operations section print it.
    const QString pasted = QStringLiteral("RR\t120/80\tP\t72\tT\t36,6\tSpO2\t98");
    // Puts the pasted lines in front of the filled memo, so it must follow the fill. The result is
    // the TAB line, a line feed, "sor egy", a CR, "sor ketto", a line feed and then the long text.
    database.exec(QStringLiteral("UPDATE dolgozo_mutet SET megjegyzes = '%1' || chr(10) || megjegyzes")
                      .arg(pasted + QStringLiteral("\nsor egy\rsor ketto")));
    // back() is the operations case only until the next `clinical` call appends another, so
    // additions to its texts have to stay here.
    printouts.back().texts << pasted;
    // A picked BNO name as long as the code list holds them.
    const QString operation = QStringLiteral("Máshová nem osztályozott egyéb meghatározott sérülések, ")
                                  .repeated(5)
                                  .left(250);
    // The phrase is 56 characters with its closing blank. Five copies make 280, and the cut to 250
    // ends one letter into "egyéb" in the fifth copy, so the expected text ends in the middle of a
    // word.
    database.exec(QStringLiteral("UPDATE dolgozo_mutet SET nev = '%1'").arg(operation));
    printouts.back().texts << operation;
    clinical("allergies", "dolgozo_allergia", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Allergia>(); });
    clinical("spirometry", "dolgozo_spirometria",
             [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Spirometria>(); });
    clinical("audiometry", "dolgozo_audio", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Audio>(); });
    clinical("medicines", "dolgozo_gyogyszer", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Gyogyszer>(); });
    clinical("complaints", "dolgozo_panasz", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Panasz>(); });
    clinical("care", "dolgozo_ellatas", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Ellatas>(); });
    clinical("family history", "dolgozo_csalad", [this]() -> EmployeeRecordWindow & { return openSheet<TFormDolgozo_Csalad>(); });
    // The baseline examination with every section after it.
    printouts.push_back({"baseline examination",
                         [&] {
                             // This case builds its own window instead of using print<T>, because
                             // it has to pick the boat row and work the print panel by its
                             // buttons. The window is released when the closure returns.
                             auto w = std::make_unique<TFormDolgozo_Alapstatusz>();
                             w->show();
                             EXPECT_TRUE(w->dataset().locate("dolgozo_alap_kod", boat));
                             w->SpeedButtonPrint->click();
                             // The ticks are set before the start button is pressed, so the
                             // sections that follow the examination are included. That is why the
                             // pasted operations text is expected here too.
                             w->PanelPrinterCenter->TickAllButton->click();
                             // Only the start click is inside printedDocument; opening the panel
                             // and ticking are preparation.
                             return printedDocument([&] { w->PanelPrinterCenter->StartButton->click(); });
                         },
                         {memo("dolgozo_alap.szem_egyeb"), memo("dolgozo_alap.egyeb")}, {pasted}});

    for (const Printout &p : printouts) {
        SCOPED_TRACE(p.name);
        // Created before the print, because the legibility check judges the document together with
        // what this object holds.
        const test::ReportWarnings told;
        const report::Document doc = p.print();
        // An empty document ends the whole test here, so later printouts are not tried. The checks
        // below use EXPECT and let the loop go on.
        ASSERT_GT(doc.pageCount(), 0);
        // Some lists come from the fill helper, not from literals. If a fill named no memo, the
        // case would otherwise pass without comparing anything.
        EXPECT_FALSE(p.whole.isEmpty() && p.texts.isEmpty()) << "the case names no text the printout prints";
        test::expectLegible(doc, told);
        test::expectLongTextsWhole(doc, p.whole, memos);
        const QString text = test::printedText(doc);
        for (const QString &t : p.texts)
            EXPECT_TRUE(test::printedWhole(doc.allLines(), t)) << t.toStdString() << " in " << text.toStdString();
        // The extra checks are chosen by the case's name. Renaming a case in the list without
        // changing it here would silently skip its block.
        if (QString::fromLatin1(p.name) == "employability opinion")
            for (const employability::RestrictionItem &item : employability::RestrictionItems())
                EXPECT_TRUE(text.contains(employability::DetailedCaption(item).simplified())) << item.code.toStdString();
        if (QString::fromLatin1(p.name) == "employability client copy") {
            // The predicate answers true for every item, which matches a record with every tick
            // ticked, so the lists hold all that the client copy can show.
            const employability::ClientLists lists = employability::ClientCopyLists([](const QString &) { return true; });
            // Without this an empty list would let the loop below pass with nothing compared.
            ASSERT_FALSE(lists.restrictions.isEmpty());
            for (const QString &item : lists.restrictions + lists.exclusions)
                EXPECT_TRUE(text.contains(item.simplified())) << item.toStdString();
        }
        if (QString::fromLatin1(p.name) == "baseline examination")
            EXPECT_TRUE(text.contains(hasDefault.simplified()));
        // True for the operations sheet and the baseline examination, the two cases that list the
        // pasted text.
        if (p.texts.contains(pasted)) {
            const QStringList lines = doc.allLines();
            // Looks for a line that starts with "sor ketto". If the CR were dropped or printed as
            // a blank, the words would follow "sor egy" on the same line and no line would start
            // with them.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
                return l.trimmed().startsWith(QLatin1String("sor ketto"));
            })) << "a CR breaks its line, in " << text.toStdString();
        }
    }
}

// The certificates, referral pages, laboratory sheets and the course
// certificate, for an employee and rows whose printed columns are filled to
// their widths in wide accented letters (a TAJ without dashes, a day's 100th
// examination): every typed text printed whole, nothing over anything, no
// ink past its box, every continued rest under the form's title and its own
// caption.
// The written lines of every page in the order the layout wrote them: each
// text's lines one after the other, wherever they stand.
QStringList linesAsWritten(const report::Document &doc)
{
    QStringList lines;
    // Walks pages and then drawing operations in stored order, without sorting by position.
    // Operations other than text and character boxes are skipped, and a text with line feeds gives
    // one entry for each of its lines.
    for (const report::Page &page : doc.pages)
        for (const report::DrawOp &op : page.ops)
            if (op.kind == report::DrawOp::Kind::Text || op.kind == report::DrawOp::Kind::CharBoxes)
                lines << op.text.split(QLatin1Char('\n'));
    return lines;
}

// Rows are filled first and the texts put into them are kept in `wide`, so each case can name the
// columns it prints and compare the page with exactly what was stored.
TEST_F(LongTextPrintouts, TheCertificatesReferralsAndLaboratorySheetsAreLegibleWithTheWidestTexts)
{
    QMap<QString, QString> wide = test::fillWideTexts(database, "dolgozo", QStringLiteral("dolgozo_kod = %1").arg(employee), 25, true);
    // Replaces whatever the fill left in taj by nine plain digits. The bacteriology case expects
    // this literal, not the value in `wide`.
    database.exec(QStringLiteral("UPDATE dolgozo SET taj = '123456788' WHERE dolgozo_kod = %1").arg(employee));
    // The window is closed and opened again after the updates, then placed on the employee, so the
    // sheets are not opened over the earlier values.
    window->close();
    open();
    ASSERT_TRUE(window->ZQueryDolgozo.locate("dolgozo_kod", employee));
    // Fills every row of the table, the condition being plain "true", and merges the texts into
    // `wide`. Call it after addRow, since it needs a row to fill. Keys carry the table name, so
    // equal column names in two tables do not overwrite each other.
    const auto fill = [&](const QString &table, int minWidth = 40) {
        const QMap<QString, QString> texts = test::fillWideTexts(database, table, QStringLiteral("true"), minWidth, true);
        for (auto it = texts.begin(); it != texts.end(); ++it)
            wide.insert(it.key(), it.value());
    };
    // The laboratory and bacteriology rows share this number. Without the slash it reads
    // 20240301100, and the bacteriology case looks for its first ten digits, 2024030110.
    const int request = addBaseline("2024-03-01", "20240301/100", "Vizsgálatkérés");
    const int opinion = addBaseline("2024-03-01", "20240301/101", "Előzetes munkaköri");
    addRow("dolgozo_orvalk", "2024-03-01", ", dolgozo_orvalk_akod, naploszam", QStringLiteral(", %1, '20240301/101'").arg(opinion));
    fill("dolgozo_orvalk");
    // Follows the fill, so these columns end with real choices in place of filler. A case must not
    // ask `col` for them, as `wide` is not updated here.
    database.exec("UPDATE dolgozo_orvalk SET fokozat = 'Elsőfokú', fajta = 'előzetes', tipus = 'munkaköri', alkalmas = 'alkalmas'");
    addRow("dolgozo_egyebalk", "2024-03-01", ", dolgozo_egyebalk_akod, naploszam", QStringLiteral(", %1, '20240301/101'").arg(opinion));
    fill("dolgozo_egyebalk", 30);
    database.exec("UPDATE dolgozo_egyebalk SET alkalmas = 'alkalmas'");
    addRow("dolgozo_labor", "2024-03-01", ", dolgozo_labor_akod, naploszam", QStringLiteral(", %1, '20240301/100'").arg(request));
    fill("dolgozo_labor", 20);
    addRow("dolgozo_bakter", "2024-03-01", ", dolgozo_bakter_akod, naploszam", QStringLiteral(", %1, '20240301/100'").arg(request));
    fill("dolgozo_bakter", 40);
    // This row is not filled, so the course certificate is checked against the employee's wide
    // name only.
    addRow("dolgozo_tanfolyam", "2024-03-01", ", kelthely, ido", ", 'Hódmezővásárhely', '100'");
    // An unknown key gives an empty string and no error, so the name must match a filled
    // table.column exactly.
    const auto col = [&](const char *c) { return wide.value(QString::fromLatin1(c)); };

    struct Printout {
        std::string name;
        std::function<report::Document()> print;
        QStringList texts;   // typed texts it prints
        // Its values stand in columns side by side: a value's lines are read
        // one under the other as the form wrote them, not across the columns.
        bool columns = false;
    };
    std::vector<Printout> printouts = {
        {"fitness certificate", [&] { return print<TFormDolgozo_OrvAlk>([](auto &w) { w.DoPrint(); }); },
         {col("dolgozo.nev"), col("dolgozo_orvalk.feorszoveg"), col("dolgozo_orvalk.feorszoveg1"),
          col("dolgozo_orvalk.feorszoveg2"), col("dolgozo_orvalk.korlatozas"), col("dolgozo_orvalk.vizsgalatoka"),
          col("dolgozo.szuletes_hely")}},
        {"machine-operator certificate", [&] { return print<TFormDolgozo_EgyebAlk>([](auto &w) { w.DoPrint(); }); },
         {col("dolgozo.nev"), col("dolgozo_egyebalk.engedely1"), col("dolgozo_egyebalk.engedely2"),
          col("dolgozo_egyebalk.engedely3"), col("dolgozo_egyebalk.engedely4"), col("dolgozo_egyebalk.engedely5"),
          col("dolgozo_egyebalk.engedelyszam")},
         true},
        {"laboratory request", [&] { return print<TFormDolgozo_Labor>([](auto &w) { w.PrintRequest(); }); },
         {col("dolgozo.nev"), col("dolgozo_labor.vizsgalat_oka"), col("dolgozo_labor.rendelo_nev")}},
        {"laboratory results", [&] { return print<TFormDolgozo_Labor>([](auto &w) { w.PrintResults(); }); },
         {col("dolgozo.nev"), col("dolgozo.szuletes_hely")}},
        {"bacteriology request", [&] { return print<TFormDolgozo_Bakteriologia>([](auto &w) { w.DoPrint(); }); },
         {QStringLiteral("123456788"), QStringLiteral("2024030110"), col("dolgozo_bakter.feorszoveg")}},
        {"course certificate", [&] { return print<TFormDolgozo_Tanfolyam>([](auto &w) { w.DoPrint(); }); },
         {col("dolgozo.nev")}},
    };
    // Every referral page, each type on a row of its own.
    for (const referral::FormType &type : referral::FormTypes())
        addRow("dolgozo_beutalo", "2024-03-01", ", nyomtatvany", QStringLiteral(", '%1'").arg(type.code));
    // One fill after the loop covers the rows of all types at once. The nyomtatvany codes must
    // survive it, because each referral case finds its row by that code.
    fill("dolgozo_beutalo", 30);
    for (const referral::FormType &type : referral::FormTypes()) {
        // A copy made for this turn of the loop. Both the outer and the inner closure capture it
        // by value, since they run long after the loop has ended.
        const QString code = type.code;
        printouts.push_back({"referral " + code.toStdString(), [this, code] {
                                 return print<TFormBeutalok>([code](TFormBeutalok &w) {
                                     // print<T> has already refreshed the sheet, so this move is
                                     // the last one before printing and decides which referral
                                     // type comes out.
                                     EXPECT_TRUE(w.dataset().locate("nyomtatvany", code)) << code.toStdString();
                                     w.DoPrint();
                                 });
                             },
                             {col("dolgozo.nev")}});
    }

    for (const Printout &p : printouts) {
        SCOPED_TRACE(p.name);
        const test::ReportWarnings told;
        const report::Document doc = p.print();
        ASSERT_GT(doc.pageCount(), 0);
        // With values side by side, allLines would mix neighbouring columns into one line and a
        // wrapped value would look broken. The order of writing keeps its lines together.
        const QStringList lines = p.columns ? linesAsWritten(doc) : doc.allLines();
        for (const QString &t : p.texts)
            EXPECT_TRUE(test::printedWhole(lines, t)) << t.toStdString() << " in " << test::printedText(doc).toStdString();
        test::expectLegible(doc, told);
    }
}

// The check itself: a text begun on the form and continued from the start of
// a later line is whole; a rest that is missing, or found only inside another
// line (a date's digits), is not.
TEST(PrintedWhole, ATextContinuedUnderItsCaptionIsWholeACutOneIsNot)
{
    // In the second case "Fő utca" ends one line and "1/A" starts a later one, so the text is
    // whole. In the third the "A" is nowhere. In the fourth the missing "5" occurs only within
    // "Kelt: 2025. 05.", not at a line's start, so it does not count.
    const struct {
        QStringList lines;
        const char *typed;
        bool whole;
    } cases[] = {
        {{"Lakcím: Fő utca 1/A", "Kelt: 2025."}, "Fő utca 1/A", true},
        {{"Lakcím: Fő utca", "Kelt: 2025.", "Lakcím:", "1/A"}, "Fő utca 1/A", true},
        {{"Lakcím: Fő utca 1/", "Kelt: 2025. 05."}, "Fő utca 1/A", false},
        {{"Lakcím: Fő utca 1/", "Kelt: 2025. 05."}, "Fő utca 1/5", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(test::printedWhole(c.lines, QString::fromUtf8(c.typed)), c.whole) << c.typed << " in " << c.lines.join('|').toStdString();
}

} // namespace
