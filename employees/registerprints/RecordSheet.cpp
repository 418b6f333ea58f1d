/*
 * Builds and fills the health record sheet of one employee. The constructor ties the parts to
 * datasets held by the same object and adds them to Printout in printing order, without opening a
 * query. After that only the data changes: LoadChoices fills the query behind the tick list, and
 * Load takes the ticked keys and rereads the rest. A printing needs a Load that returned true just
 * before it. InternalStatus and RiskFactors share ZQueryDolgozo_Alap_data_, so one opening of that
 * query feeds both.
 */
#include "employees/registerprints/RecordSheet.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employees/RecordLayouts.h"
#include "employees/baseline/BaselineSheetLayouts.h"
#include "employees/registerprints/CollectExaminations.h"
#include "employees/registerprints/EmployeeExaminationList.h"
#include "employees/registerprints/RegisterReportParts.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

namespace zenka {

using namespace report;
using namespace registerprints;

namespace {

// The register reads every record section newest first.
void newestFirst(RecordSection &section)
{
    // Overwrites the last line of the section's SQL, so that line has to be its order clause and
    // nothing else. Undated rows go to the end of the list.
    section.rows.sql.last() = QStringLiteral("order by datum_kelt desc nulls last");
}

// A section left out of the sheet when the employee has no rows in it.
void leftOutWhenEmpty(RecordSection &section)
{
    // Decided when printing starts, after Load has read the rows, and set both ways, so a part
    // left out for one employee returns for the next. The lambda keeps a reference to the section,
    // which is a member of the non-copyable RecordSheet and stays in place.
    section.report.beforePrint = [&section](Report &r) { r.enabled = !section.rows.isEmpty(); };
}

// The title band of a part of the sheet.
void addPartTitle(Report &r, const QString &title)
{
    Band &band = r.addBand(BandKind::Title, 10);
    Text &t = band.addLabel(0, 1, title, Font(QStringLiteral("Tahoma"), 12, true));
    t.width = r.bandWidth();
    t.align = Qt::AlignHCenter;
}

// "Vizsgálat dátuma:" and "Elvégzett vizsgálat:" of the examination printing.
double addExaminationHead(Band &band, db::Dataset &exam, double width)
{
    // The position returned by the first line is the top of the second, and the second's result is
    // returned so that callers can place their own block under both.
    double y = PrintLine(band, exam, QStringLiteral("Vizsgálat dátuma:"), QStringLiteral("datum_kelt"), 1, width, 40);
    return PrintLine(band, exam, QStringLiteral("Elvégzett vizsgálat:"), QStringLiteral("vizsgalatfajta"), y, width, 40);
}

// The risk groups in the record sheet's order: the strain items come before
// the dusts (the baseline printout has them the other way round).
const std::vector<RiskPrintGroup> &recordSheetRiskGroups()
{
    // Built once, on a local copy, so the order of the baseline printout is not touched. The swap
    // goes by position: indexes 2 and 3 must be the dusts and the strain items, and a change to
    // the order in RiskPrintGroups has to be followed here.
    static const std::vector<RiskPrintGroup> groups = [] {
        std::vector<RiskPrintGroup> g = RiskPrintGroups();   // physical, workplace, dusts, strain, ...
        std::swap(g[2], g[3]);
        return g;
    }();
    return groups;
}

} // namespace

// The section lambdas capture nothing; each printing function gets its band, rows and width from
// the section when it is called.
RecordSheet::RecordSheet(db::Dataset &employee)
    : ZQueryDolgozo_Alap_List_(&DM().ZConnection), ZQueryDolgozo_Alap_data_(&DM().ZConnection),
      anamnesis(QStringLiteral("dolgozo_csalad"), QStringLiteral("Anamnézis"),
                [](Band &b, db::Dataset &rows, double w) { PrintFamilyHistory(b, rows, w, 1, false, false); }),
      medicines(QStringLiteral("dolgozo_gyogyszer"), QStringLiteral("Felírt és szedett(állandó) gyógyszerek"),
                [](Band &b, db::Dataset &rows, double w) { PrintMedicineLines(b, rows, w); }),
      surgeries(QStringLiteral("dolgozo_mutet"), QStringLiteral("Műtétek, betegségek"),
                [](Band &b, db::Dataset &rows, double w) { PrintOperationLines(b, rows, w); }),
      allergies(QStringLiteral("dolgozo_allergia"), QStringLiteral("Ismert allergiák"),
                [](Band &b, db::Dataset &rows, double w) { PrintAllergyLines(b, rows, w); }),
      vaccinations(QStringLiteral("dolgozo_oltas"), QStringLiteral("Kapott oltások"),
                   [](Band &b, db::Dataset &rows, double w) { PrintVaccinationLines(b, rows, w); })
{
    ZQueryDolgozo_Alap_List_.setObjectName(QStringLiteral("ZQueryDolgozo_Alap_List_"));
    ZQueryDolgozo_Alap_List_.readOnly = true;
    // Selects just the key, date and kind, the three columns RecordSheetChoice::ShowChoices reads
    // by name.
    ZQueryDolgozo_Alap_List_.setSql({QStringLiteral("select dolgozo_alap_kod, datum_kelt, vizsgalatfajta"),
                                     QStringLiteral("from dolgozo_alap"), QStringLiteral("where (dolgozo_alap_dkod=:dkod)"),
                                     QStringLiteral("order by datum_kelt desc nulls last")});
    // The ticked keys arrive as one bound array.
    ZQueryDolgozo_Alap_data_.setObjectName(QStringLiteral("ZQueryDolgozo_Alap_data_"));
    ZQueryDolgozo_Alap_data_.readOnly = true;
    // The employee condition stands beside the key condition, so a key that belongs to another
    // employee brings no row.
    ZQueryDolgozo_Alap_data_.setSql({QStringLiteral("select * from dolgozo_alap"),
                                     QStringLiteral("where (dolgozo_alap_dkod=:dkod)"),
                                     QStringLiteral("  and (dolgozo_alap_kod = any(cast(:keys as integer[])))"),
                                     QStringLiteral("order by datum_kelt desc nulls last")});
    DefineExaminationFields(MemoryTableVizsgalatok);
    for (RecordSection *s : {&anamnesis, &medicines, &surgeries, &allergies, &vaccinations})
        newestFirst(*s);
    // The anamnesis and the vaccinations are not in this list, so their parts get no such hook and
    // stay in the sheet without rows.
    for (RecordSection *s : {&medicines, &surgeries, &allergies})
        leftOutWhenEmpty(*s);

    Report &head = Header;
    head.name = QStringLiteral("QuickRep7");
    AddOwnerHeader(head);
    AddTitle(head, [] { return QStringLiteral("A munkavállaló egészségügyi törzslapja"); });
    Band &person = head.addBand(BandKind::Title, 80);
    AddEmployeeBlock(person, 0, employee, {true, true});

    Report &list = ExaminationList;
    list.name = QStringLiteral("QuickRep15");
    list.dataset = &MemoryTableVizsgalatok;
    addPartTitle(list, QStringLiteral("Elvégzett vizsgálatok"));
    AddExaminationLines(list, MemoryTableVizsgalatok);

    db::Query &exams = ZQueryDolgozo_Alap_data_;
    Report &status = InternalStatus;
    status.name = QStringLiteral("QuickRep8");
    // The detail band repeats for each row of the dataset, which gives one block per ticked
    // examination.
    status.dataset = &exams;
    addPartTitle(status, QStringLiteral("Belszervi státus(ok)"));
    Band &statusBlock = status.addBand(BandKind::Detail, 10);
    const double w = status.bandWidth();
    // The call to addExaminationHead is an argument, so the date and kind lines are placed before
    // the findings, which begin 1 below the position it returns.
    PrintBaselineFindings(statusBlock, exams, w, addExaminationHead(statusBlock, exams, w) + 1);
    statusBlock.height += 3;

    Report &risks = RiskFactors;
    risks.name = QStringLiteral("QuickRep14");
    risks.dataset = &exams;
    addPartTitle(risks, QStringLiteral("Kockázati tényezők"));
    Band &riskBlock = risks.addBand(BandKind::Detail, 10);
    // Same pattern as the internal status: head first, then the groups in this sheet's own order.
    PrintRiskFactors(riskBlock, exams, recordSheetRiskGroups(), w, addExaminationHead(riskBlock, exams, w) + 1);
    riskBlock.height += 3;

    Signature.name = QStringLiteral("QuickRepAliras");
    // The doctor signs below the last part, on its page when it has room.
    Signature.followsOnPage = true;
    AddSignatureBlock(Signature);
    AddProgramFooter(Signature, false);

    // The order of this list is the order of the printed parts and differs from the order the
    // members are declared in. Signature has to be last, because it continues on the page of the
    // part before it.
    for (Report *r : {&Header, &anamnesis.report, &ExaminationList, &InternalStatus, &medicines.report, &surgeries.report,
                      &allergies.report, &vaccinations.report, &RiskFactors, &Signature})
        Printout.add(*r);
}

QString RecordSheet::NothingTickedMessage()
{
    return QStringLiteral("Legalább egy vizsgálatot ki kell választani!");
}

QString RecordSheet::KeyArray(const QList<int> &keys)
{
    // The texts are plain integers, so nothing needs quoting within the braces. An empty list
    // gives "{}", which matches no row, but Load returns before it gets that far.
    QStringList texts;
    for (int k : keys)
        texts << QString::number(k);
    return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
}

void RecordSheet::LoadChoices(int dkod)
{
    // Closed first, since the query may still be open for the employee chosen before; the new key
    // takes effect with open().
    ZQueryDolgozo_Alap_List_.close();
    ZQueryDolgozo_Alap_List_.setParam(QStringLiteral("dkod"), dkod);
    ZQueryDolgozo_Alap_List_.open();
}

bool RecordSheet::Load(int dkod, const QList<int> &keys)
{
    // Tested before anything is closed or reopened, so a refused Load leaves the earlier data as
    // it was.
    if (keys.isEmpty()) {
        ui::showMessage(NothingTickedMessage());
        return false;
    }
    db::Query &exams = ZQueryDolgozo_Alap_data_;
    // The parameters are set between close and open; rows of the previous printing would otherwise
    // remain in both the status and the risk part.
    exams.close();
    exams.setParam(QStringLiteral("dkod"), dkod);
    exams.setParam(QStringLiteral("keys"), KeyArray(keys));
    exams.open();
    // Takes the employee key but not the ticked keys: the ticks narrow only the status and risk
    // blocks, not the examination list or the record sections.
    CollectExaminations(DM().ZConnection, dkod, MemoryTableVizsgalatok);
    for (RecordSection *s : {&anamnesis, &medicines, &surgeries, &allergies, &vaccinations})
        s->Load(dkod);
    return true;
}

} // namespace zenka
