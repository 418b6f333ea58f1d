#pragma once
// The vaccination window's two documents: the request and consent form for
// the vaccination (ConsentForm in ConsentPrintout) and the pre-vaccination
// questionnaire (Questionnaire in QuestionnairePrintout). They read the current
// employee, the current vaccination, its current declaration and the
// logged-in user. The questionnaire prints the personal data and the answers
// only while the print panel's two boxes say so; unticked, the places stay
// empty for filling by hand.
#include "employees/PrintedForm.h"
#include "platform/report/Report.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zenka {

namespace db {
class Dataset;
}

class VaccinationPrintouts {
public:
    enum class Document { Consent, Questionnaire };

    VaccinationPrintouts(db::Dataset &vaccination, db::Dataset &declaration);
    ~VaccinationPrintouts();

    // "Dolgozói adatok kitöltve" and "Kérdések kitöltve" of the print panel.
    std::function<bool()> personalDataShown = [] { return false; };
    std::function<bool()> answersShown = [] { return false; };

    report::Report ConsentForm, Questionnaire;
    report::CompositeReport ConsentPrintout, QuestionnairePrintout;
    report::CompositeReport &composite(Document which);

    // Shows the document in the shared preview.
    void preview(Document which, QWidget *parent);

    // The consent form's vaccine lines, one per ticked kind.
    QString VaccineLines() const;
    // The questionnaire's address: empty without the employee's postcode.
    QString QuestionnaireAddress() const;

private:
    void buildConsent();
    void buildQuestionnaire();

    db::Dataset &vaccination_, &declaration_;
    std::vector<std::unique_ptr<PrintedForm>> forms_;
};

} // namespace zenka
