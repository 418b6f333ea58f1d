/*
 * Prepares a printed list of one employee's dolgozo_oltas rows, oldest datum_kelt first. The
 * constructor fixes the query text and lays out the bands once: a title, a record band with the
 * date, and one child band per entry of VaccineKinds(). Texts and flags are read through lambdas
 * from the record the query stands on, so Load() has to open the query for an employee before
 * there are rows to print.
 */
#include "employees/baseline/VaccinationSection.h"

#include "core/TDM.h"
#include "employees/FormTexts.h"
#include "employees/baseline/BaselinePrintSections.h"

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 9);
const report::Font kBold(QStringLiteral("Tahoma"), 9, true);
// Columns (mm): the kind, the product, the serial number.
constexpr double kKindX = 5, kNameX = 50, kSerialX = 130, kNameW = 78, kSerialW = 60;
} // namespace

VaccinationSection::VaccinationSection()
{
    ZQueryOltas.setObjectName(QStringLiteral("ZQueryPrint_Oltas"));
    ZQueryOltas.setConnection(&DM().ZConnection);
    ZQueryOltas.readOnly = true;
    ZQueryOltas.sql = {QStringLiteral("select *"), QStringLiteral("from dolgozo_oltas"),
                       QStringLiteral("where (dolgozo_oltas_dkod=:dkod)"), QStringLiteral("order by datum_kelt")};

    report::Report &r = QuickRepOltas;
    r.name = QStringLiteral("QuickRepOltas");
    r.title = BaselineSectionOf(BaselineSection::Vaccinations).title;
    r.dataset = &ZQueryOltas;
    report::Band &title = r.addBand(report::BandKind::Title, 10);
    report::Text &caption = title.addLabel(0, 1, r.title, report::Font(QStringLiteral("Tahoma"), 12, true));
    caption.width = r.bandWidth();
    caption.align = Qt::AlignHCenter;

    report::Band &record = r.addBand(report::BandKind::Detail, 13);
    record.addLabel(0, 1, QStringLiteral("Dátum:"), kPlain);
    record.addText(20, 1, 40, [this] { return RowText(ZQueryOltas, "datum_kelt"); }, kBold);
    record.addLabel(kNameX, 7, QStringLiteral("Vakcina neve"), kBold);
    record.addLabel(kSerialX, 7, QStringLiteral("Gyári száma"), kBold);
    record.addHLine(0, 12, r.bandWidth());

    for (const VaccineKind &k : VaccineKinds()) {
        // Each kind gets a child band of its own, so one can be skipped without touching the
        // others: a record with two flags set prints two rows under its date.
        report::Band &row = record.addChild(5);
        if (k.kindField.isEmpty())
            row.addLabel(kKindX, 0, k.caption, kPlain);
        else   // the other vaccine is named by its kind, when given
            row.addText(kKindX, 0, kNameX - kKindX - 2, [this, k] {
                const QString kind = RowText(ZQueryOltas, k.kindField);
                return kind.isEmpty() ? k.caption : kind;
            }, kPlain);
        row.addField(kNameX, 0, kNameW, ZQueryOltas, k.productField, kPlain);
        row.addField(kSerialX, 0, kSerialW, ZQueryOltas, k.serialField, kPlain);
        // The record's own flag decides whether the kind's row prints.
        row.beforePrint = [this, given = k.givenField](report::Band &b) {
            // The order of the tests matters: the flag is looked up only once the query is known
            // to be open and to hold a row.
            if (!ZQueryOltas.active() || ZQueryOltas.isEmpty() || !ZQueryOltas.fieldByName(given).asBoolean())
                b.skip();
        };
    }
}

void VaccinationSection::Load(int dkod)
{
    // Closing first makes open() run the query again with the new dkod.
    ZQueryOltas.close();
    ZQueryOltas.setParam(QStringLiteral("dkod"), dkod);
    ZQueryOltas.open();
}

} // namespace zenka
