/*
 * Builds the printout's reports once, in the constructor, and fills them with data at each print.
 * The constructor lays out the bands and prepares the queries without opening them; Prepare then
 * binds the keys, opens the queries, loads the ticked sections and puts the composite together,
 * and Print shows the result. The record sheet and the risk page share one examination query, so a
 * single opening serves both. The employee's personal lines do not come from these queries but
 * from the register's current row.
 */
#include "employees/baseline/BaselinePrintout.h"

#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "employees/CitizenshipText.h"
#include "employees/FormTexts.h"
#include "employees/baseline/BaselineSections.h"
#include "employees/baseline/BaselineSheetLayouts.h"

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 9);
const report::Font kBold(QStringLiteral("Tahoma"), 9, true);
const report::Font kTitle(QStringLiteral("Tahoma"), 14, true);
// The room a section's title needs below it on its page: its first lines.
constexpr double kTitleWithLines = 12;

// Spans the caption over the whole band width, because centring works within the label's own box.
void titleBand(report::Report &r, const QString &title)
{
    report::Band &band = r.addBand(report::BandKind::Title, 12);
    report::Text &caption = band.addLabel(0, 1, title, kTitle);
    caption.width = r.bandWidth();
    caption.align = Qt::AlignHCenter;
}

// Only configures the query. Its parameters are still unbound at this point, so it must not be
// opened before Prepare has set them.
void readOnlyQuery(db::Query &q, const QString &name, const QStringList &sql)
{
    q.setObjectName(name);
    q.setConnection(&DM().ZConnection);
    q.readOnly = true;
    q.sql = sql;
}
} // namespace

BaselinePrintout::BaselinePrintout()
{
    // Both keys are in the condition, so an examination code that belongs to another employee
    // finds no row instead of printing that person's data.
    readOnlyQuery(ZQueryPrint_Alap, QStringLiteral("ZQueryPrint_Alap"),
                  {QStringLiteral("select *"), QStringLiteral("from dolgozo_alap"),
                   QStringLiteral("where (dolgozo_alap_dkod=:dkod) and (dolgozo_alap_kod=:akod)")});
    readOnlyQuery(ZQueryPartner, QStringLiteral("ZQueryPartner"),
                  {QStringLiteral("select nev"), QStringLiteral("from partner"), QStringLiteral("where (partner_kod=:pkod)")});
    // The sections follow one another below the record sheet; one that does
    // not fit the rest of a page breaks between its lines, its title kept
    // with its first lines.
    const auto flowing = [](report::Report &r) {
        // Works on the bands that exist at the moment of the call, so a report has to be fully
        // built before it is passed in; a band added later would keep its default page breaking.
        r.followsOnPage = true;
        for (const auto &band : r.bands()) {
            if (band->kind == report::BandKind::Title)
                band->keepWithNext = kTitleWithLines;
            else
                band->keepTogether = false;
        }
    };
    // MakeBaselineSection may return null, and such a section gets no entry in sections_. The
    // report is adjusted before the move, since `section` is empty afterwards.
    for (const BaselineSectionInfo &s : BaselinePanelSections())
        if (auto section = MakeBaselineSection(s.section)) {
            flowing(section->report);
            sections_.emplace(s.section, std::move(section));
        }
    flowing(Labor.BloodResults);
    flowing(Labor.UrineResults);
    buildRecordSheet();
    buildRiskPage();
}

// Throws std::out_of_range for a section that has no entry, which is why Prepare handles the
// laboratory in a branch of its own.
RecordSection &BaselinePrintout::Section(BaselineSection section)
{
    return *sections_.at(section);
}

// Runs before any query is open, so the values are passed as functions to be read later, while
// only the captions are fixed now. The examination's functions capture `this`, which stays valid
// because the class cannot be copied.
void BaselinePrintout::buildRecordSheet()
{
    report::Report &r = BaselineSheet;
    r.name = QStringLiteral("QuickRepAlap");
    r.title = QStringLiteral("ALAPSTÁTUSZ");
    const double w = r.bandWidth();
    titleBand(r, r.title);

    // The employee, from the register's current row; the examination.
    report::Band &head = r.addBand(report::BandKind::Title, 10);
    struct Line {
        const char *caption;
        std::function<QString()> text;
    };
    const std::vector<Line> employee = {
        {"Dolgozó neve:", [] { return EmployeeText("nev"); }},
        {"Születési neve:", [] { return EmployeeText("leanykorinev"); }},
        {"Anyja neve:", [] { return EmployeeText("anyn"); }},
        {"Születés helye:", [] { return EmployeeText("szuletes_hely"); }},
        {"Születés ideje:", [] { return EmployeeText("datum_szuletes"); }},
        {"Állampolgársága:", [] { return CitizenshipText(EmployeeText("allampolgar")); }},
        {"Lakcíme:", [] { return EmployeeAddress(); }},
        {"Telefon:", [] { return EmployeeText("telefon"); }},
        {"TAJ szám:", [] { return EmployeeText("taj"); }},
    };
    const std::vector<Line> examination = {
        {"Vizsgálat ideje:", [this] { return RowText(ZQueryPrint_Alap, "datum_kelt"); }},
        {"Vizsgálat fajtája:", [this] { return RowText(ZQueryPrint_Alap, "vizsgalatfajta"); }},
        {"Vizsgálat minősítése:", [this] { return RowText(ZQueryPrint_Alap, "alkalmas"); }},
        {"Munkahelye:", [this] { return RowText(ZQueryPartner, "nev"); }},
    };
    double y = 1;
    // Goes through pointers to avoid copying the two vectors. Each line takes 5 and each block
    // ends with a rule and a gap: y runs from 1 to 46 over the nine employee lines, the rule falls
    // at 47 and the next block starts at 49; its four lines end at 69, with the rule at 70.
    for (const std::vector<Line> *block : {&employee, &examination}) {
        for (const Line &l : *block) {
            head.addLabel(0, y, QString::fromUtf8(l.caption), kPlain);
            head.addText(38, y, w - 38, l.text, kBold);
            y += 5;
        }
        head.addHLine(0, y + 1, w);
        y += 3;
    }
    // Replaces the provisional height of 10 once the lines are placed; with the present thirteen
    // lines y is 72 and the height 73. A line added to either block is therefore counted by
    // itself.
    head.height = y + 1;

    report::Band &findings = r.addBand(report::BandKind::Detail, 6);
    findings.keepTogether = false;   // the findings start on the first page, below the header
    PrintBaselineOrgans(findings, ZQueryPrint_Alap, w, 1);
    // The eye table goes to the next page whole, with its headings.
    PrintBaselineEyes(findings.addChild(1), ZQueryPrint_Alap, w, 0);
    report::Band &remarks = findings.addChild(1);
    remarks.keepTogether = false;
    PrintBaselineRemarks(remarks, ZQueryPrint_Alap, w, 0);
}

void BaselinePrintout::buildRiskPage()
{
    report::Report &r = RiskFactorsPage;
    r.name = QStringLiteral("QuickRepKockazat");
    r.title = QStringLiteral("Kockázati tényezők");
    titleBand(r, r.title);
    report::Band &marks = r.addBand(report::BandKind::Detail, 6);
    PrintRiskFactors(marks, ZQueryPrint_Alap, RiskPrintGroups(), r.bandWidth(), 1);
}

// The register has to stand on the employee `dkod` when the sheet is printed, because this method
// does not move it and the personal lines are read from there. With Laboratory and Care ticked
// outside patient mode, the composite becomes: record sheet, care, blood results, urine results if
// there are laboratory records, risk page.
void BaselinePrintout::Prepare(int akod, int dkod, int pkod, const std::set<BaselineSection> &ticked, bool patientMode)
{
    // Closed first so that the new keys take effect at the next opening and no row of the previous
    // examination remains.
    ZQueryPrint_Alap.close();
    ZQueryPrint_Alap.setParam(QStringLiteral("dkod"), dkod);
    ZQueryPrint_Alap.setParam(QStringLiteral("akod"), akod);
    ZQueryPrint_Alap.open();
    ZQueryPartner.close();
    ZQueryPartner.setParam(QStringLiteral("pkod"), pkod);
    ZQueryPartner.open();

    Printout.clear();
    Printout.add(BaselineSheet);
    for (BaselineSection s : BaselineCompositeOrder()) {
        if (!ticked.count(s))
            continue;
        // A section without records prints its title alone: the reader
        // tells "none" from "not asked".
        if (s == BaselineSection::Laboratory) {
            Labor.Load(dkod);
            Printout.add(Labor.BloodResults);
            // ZQueryLabor can be tested only after Labor.Load. Without laboratory records the
            // blood report alone stands for the section, so the empty laboratory is not announced
            // twice.
            if (!Labor.ZQueryLabor.isEmpty())
                Printout.add(Labor.UrineResults);
        } else {
            RecordSection &section = Section(s);
            section.Load(dkod);
            Printout.add(section.report);
        }
    }
    if (!patientMode)
        Printout.add(RiskFactorsPage);
}

void BaselinePrintout::Print(int akod, int dkod, int pkod, const std::set<BaselineSection> &ticked, bool patientMode,
                             QWidget *parent)
{
    Prepare(akod, dkod, pkod, ticked, patientMode);
    PreviewReport(Printout, parent);
}

} // namespace zenka
