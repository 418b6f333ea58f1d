#pragma once
// The printed workplace survey: nine layouts in one composite, following the
// survey form part by part (1 to 10), the chemicals and the protective
// equipment, and the evaluation sheet with the likelihood matrix. Computed
// texts are asked from the current rows each time the report is prepared;
// the running number of the chemicals starts again at every preparation.
#include "platform/report/Report.h"

#include <QString>

namespace zenka {

namespace db {
class Dataset;
}

class SurveyReport {
public:
    // The survey, the working partner and the survey's three item lists, each
    // standing on or listing what is printed.
    SurveyReport(db::Dataset &survey, db::Dataset &partner, db::Dataset &pszicho, db::Dataset &vegyi,
                 db::Dataset &eve);

    // The place printed before the date (the user's place of issue).
    QString placeOfIssue;

    // The layouts in print order (their object names are the designer's).
    report::Report HeaderAndFirstParts;   // title, header, parts 1 and 2
    report::Report PartsThreeAndFour;
    report::Report ChemicalList;          // part 5: the chemicals
    report::Report HazardLegend;          // the hazard symbols and the rest of part 5
    report::Report ChemicalRiskFactors;   // printed when a factor is ticked
    report::Report PartsSixAndSeven;
    report::Report PartsEightAndNine;
    report::Report PartTenAndEquipment;   // part 10 and the protective equipment
    report::Report EvaluationSheet;       // with the likelihood matrix
    report::CompositeReport Survey;

    // The computed texts.
    QString PlaceAndDate() const;         // place + ", " + the date; empty without a date
    QString PartnerAddress() const;       // isz, telepules, cim
    int WorkerTotal() const;              // the six worker counts of part 1
    QString PsychoAnswer() const;         // "Igen", "Nem" or "Hiányzó adat"
    QString PsychoItems() const;          // the lines under "Pszichoszociális kockázatok:"
    bool ChemicalPartPrinted() const;     // exposure neither "nincs" nor empty
    bool ChemicalFactorsPrinted() const;  // a factor other than "Egyéb" ticked
    QString BioSentence() const;          // or "Hiányzó adat"
    QString ExposureAnswer(const QString &prefix) const;   // "van", "nincs", "Hiányzó adat"
    QString RadiationTypes() const;
    QString EveItems() const;
    // The character of `tabla` printed for a print row and consequence (0-based).
    QString MatrixCell(int printRow, int consequence) const;

private:
    QString text(const QString &field) const;
    QString yesNo(const QString &field) const;
    bool isTrue(const QString &field) const;
    bool isNull(const QString &field) const;
    void build();

    db::Dataset &survey_;
    db::Dataset &partner_;
    db::Dataset &pszicho_;
    db::Dataset &vegyi_;
    db::Dataset &eve_;
    int chemicalNumber_ = 0;
};

} // namespace zenka
