#include "employees/baseline/LabSection.h"

#include "core/TDM.h"
#include "employees/FormTexts.h"
#include "employees/baseline/BaselinePrintSections.h"
#include "employees/labs/LabResultsReport.h"

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 9);
const report::Font kBold(QStringLiteral("Tahoma"), 9, true);
constexpr double kLineHeight = 5;   // a result line (mm)
} // namespace

LabSection::LabSection()
{
    for (db::Query *q : {&ZQueryLabor, &BloodRows, &UrineRows}) {
        q->setConnection(&DM().ZConnection);
        q->readOnly = true;
    }
    ZQueryLabor.setObjectName(QStringLiteral("ZQueryPrint_Labor"));
    ZQueryLabor.sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo_labor"),
                       QStringLiteral("where (dolgozo_labor_dkod=:dkod)"), QStringLiteral("order by datum_kelt")};
    BloodRows.setObjectName(QStringLiteral("ZQueryPrint_Labor_Ver"));
    BloodRows.sql = LabResultsReport::LinesSql(QStringLiteral("dolgozo_labor_ver"));
    UrineRows.setObjectName(QStringLiteral("ZQueryPrint_Labor_Vizelet"));
    UrineRows.sql = LabResultsReport::LinesSql(QStringLiteral("dolgozo_labor_vizelet"));

    build(BloodResults, QStringLiteral("Labor adatok rögzítése (Vér)"), BloodRows, true);
    build(UrineResults, QStringLiteral("Labor adatok rögzítése (Vizelet)"), UrineRows, false);
}

void LabSection::build(report::Report &r, const QString &heading, db::Query &lines, bool titled)
{
    const QString title = BaselineSectionOf(BaselineSection::Laboratory).title;
    r.name = titled ? QStringLiteral("QuickRepLaborVer") : QStringLiteral("QuickRepLaborVizelet");
    r.title = title;
    r.dataset = &ZQueryLabor;
    if (titled) {
        report::Band &band = r.addBand(report::BandKind::Title, 10);
        report::Text &caption = band.addLabel(0, 1, title, report::Font(QStringLiteral("Tahoma"), 12, true));
        caption.width = r.bandWidth();
        caption.align = Qt::AlignHCenter;
    }
    report::Band &request = r.addBand(report::BandKind::Detail, 12);
    request.addLabel(0, 1, QStringLiteral("Dátum:"), kPlain);
    request.addText(30, 1, 40, [this] { return RowText(ZQueryLabor, "datum_kelt"); }, kBold);
    request.addLabel(0, 6, QStringLiteral("Vizsgálat oka:"), kPlain);
    request.addText(30, 6, r.bandWidth() - 30, [this] { return RowText(ZQueryLabor, "vizsgalat_oka"); }, kBold);
    LabResultsReport::AddResultHeading(request, 12, r.bandWidth(), heading);
    // The date, reason and table heading stay with the table's first lines:
    // never alone at a page's foot with the lines on the next page.
    request.keepWithNext = 2 * kLineHeight;
    // The printing request's own lines, opened before its block prints. Every
    // request heads the blood lines; the urine report leaves out a request
    // without urine lines, so no date and reason stand over an empty table.
    request.beforePrint = [this, &lines, titled](report::Band &b) {
        lines.close();
        lines.setParam(QStringLiteral("lkod"), ZQueryLabor.fieldByName(QStringLiteral("dolgozo_labor_kod")).asInteger());
        lines.open();
        if (!titled && lines.isEmpty())
            b.skip();
    };
    report::Band &line = request.addSubDetail(lines, kLineHeight, {});
    LabResultsReport::AddResultLine(line, lines);
}

void LabSection::Load(int dkod)
{
    ZQueryLabor.close();
    ZQueryLabor.setParam(QStringLiteral("dkod"), dkod);
    ZQueryLabor.open();
}

} // namespace zenka
