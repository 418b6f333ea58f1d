/*
 * Builds the printed section for one part of the baseline printout, pairing the table and title
 * from BaselineSectionOf with a function that lays out one record. Print functions that take a
 * start position go through `lines` and are wrapped at the end; the others set `layout` directly.
 */
#include "employees/baseline/BaselineSections.h"

#include "employees/RecordLayouts.h"

namespace zenka {

std::unique_ptr<RecordSection> MakeBaselineSection(BaselineSection section)
{
    using S = BaselineSection;
    using Lines = double (*)(report::Band &, db::Dataset &, double, double);
    Lines lines = nullptr;
    RecordSection::Layout layout;
    switch (section) {
    case S::Medicines: lines = &PrintMedicineLines; break;
    case S::Operations: lines = &PrintOperationLines; break;
    case S::Allergies: lines = &PrintAllergyLines; break;
    case S::Spirometry: lines = &PrintSpirometryLines; break;
    case S::Audiometry: lines = &PrintAudiometryLines; break;
    case S::Complaints: lines = &PrintComplaintLines; break;
    case S::FamilyHistory:
        layout = [](report::Band &b, db::Dataset &rows, double w) { PrintFamilyHistory(b, rows, w); };
        break;
    case S::Care:
        layout = [](report::Band &b, db::Dataset &rows, double w) {
            double y = PrintLine(b, rows, QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), 1, w);
            y = PrintMemoLine(b, rows, QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y, w);
            PrintCareGroups(b, rows, w, y);
        };
        break;
    case S::Vaccinations: layout = &PrintVaccinationLines; break;
    // The laboratory gets no RecordSection, so a caller must be ready for a null pointer.
    case S::Laboratory: return nullptr;
    }
    // Adapts the four-argument functions to the layout's three by starting each record at y = 1.
    // The pointer is captured by value because the layout is used after this call has returned.
    if (lines)
        layout = [lines](report::Band &b, db::Dataset &rows, double w) { lines(b, rows, w, 1); };
    const BaselineSectionInfo &info = BaselineSectionOf(section);
    return std::make_unique<RecordSection>(info.table, info.title, layout);
}

} // namespace zenka
