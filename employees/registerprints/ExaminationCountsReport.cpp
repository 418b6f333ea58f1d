#include "employees/registerprints/ExaminationCountsReport.h"

#include "core/TextRoutines.h"
#include "employees/registerprints/ExaminationCounts.h"
#include "employees/registerprints/RegisterReportParts.h"

#include <vector>

namespace zenka {

using namespace report;
using namespace registerprints;

ExaminationCountsReport::ExaminationCountsReport()
{
    DefineExaminationCountFields(MemoryTableVizsgalatok2);
    db::MemTable &rows = MemoryTableVizsgalatok2;
    Report &r = Counts;
    r.name = QStringLiteral("QuickRep6");
    r.dataset = &rows;
    AddTitle(r, [] { return QStringLiteral("Elvégzett vizsgálatok listázása"); });
    Band &yearBand = r.addBand(BandKind::Title, 8);
    Text &y = yearBand.addText(0, 0, r.bandWidth(), [this] { return QString::number(year) + QStringLiteral(". évre"); },
                               Font("Arial", 12, true));
    y.align = Qt::AlignHCenter;

    Band &detail = r.addBand(BandKind::Detail, 12);
    Text &month = detail.addField(0, 1, 28, rows, QStringLiteral("honap"), kBold);
    detail.beforePrint = [&rows](Band &b) {
        // A month's first row starts with a rule and its name.
        b.item<Line>(QStringLiteral("monthRule")).visible = !rows.fieldByName(QStringLiteral("honap")).isNull();
    };
    month.name = QStringLiteral("honap");
    detail.addHLine(0, 0.5, r.bandWidth()).name = QStringLiteral("monthRule");
    // Each value wraps within its own box and the row grows with it, the
    // birth line moving down under a long name.
    std::vector<Text *> values;
    detail.addLabel(30, 1, QStringLiteral("Dolgozó neve:"), kText);
    values.push_back(&detail.addField(55, 1, 70, rows, QStringLiteral("nev"), kBold));
    detail.addLabel(128, 1, QStringLiteral("Fajtája:"), kText);
    values.push_back(&detail.addField(143, 1, 40, rows, QStringLiteral("FAJTA"), kText));
    values.push_back(&detail.addField(185, 1, 5, rows, QStringLiteral("feosztaly"), kBold));
    detail.addLabel(30, 6, QStringLiteral("Anyja:"), kText);
    // The birth place's column holds a long town's name on one line
    // ("Hódmezővásárhely"); a longer place wraps between its words.
    values.push_back(&detail.addField(43, 6, 42, rows, QStringLiteral("anyn"), kText));
    values.push_back(&detail.addField(87, 6, 38, rows, QStringLiteral("szuletes_hely"), kText));
    detail.addLabel(126, 6, QStringLiteral("Szül:"), kText);
    values.push_back(&detail.addText(136, 6, 22, [&rows] {
        const db::Field &f = rows.fieldByName(QStringLiteral("datum_szuletes"));
        return f.isNull() ? QString() : DateToText(f.asDate());
    }, kText));
    detail.addLabel(159, 6, QStringLiteral("TAJ:"), kText);
    values.push_back(&detail.addField(167, 6, 23, rows, QStringLiteral("taj"), kText));
    for (Text *v : values)
        v->wordWrap = true;
    AddProgramFooter(r, false);
    Printout.add(r);
}

int ExaminationCountsReport::Collect(db::Connection &connection, int partnerKod, int year_, const QString &kind)
{
    year = year_;
    return CollectExaminationCounts(connection, partnerKod, year_, kind, MemoryTableVizsgalatok2);
}

} // namespace zenka
