#pragma once
// The boat-crew window's three documents: the two-page health master sheet
// ("Törzslap"), the one-page medical certificate ("Orvosi igazolás") and the
// employee's two-page health declaration ("Munkavállalói nyilatkozat"). They
// read the current employee, the current sheet, its baseline examination
// (the caller stands the baseline dataset on it), the current declaration
// and the logged-in user. The declaration prints the personal data and the
// answers only while the print panel's two boxes say so; unticked, the
// places stay empty for filling by hand.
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

class BoatCrewPrintouts {
public:
    enum class Document { Sheet, Certificate, Declaration };

    BoatCrewPrintouts(db::Dataset &sheet, db::Dataset &declaration, db::Dataset &baseline);
    ~BoatCrewPrintouts();

    // "Dolgozói adatok kitöltve" and "Kérdések kitöltve" of the print panel.
    std::function<bool()> personalDataShown = [] { return false; };
    std::function<bool()> answersShown = [] { return false; };

    report::Report MasterSheetFirstPage, MasterSheetSecondPage, CertificatePage, DeclarationFirstPage,
        DeclarationSecondPage;
    report::CompositeReport MasterSheetPrintout, CertificatePrintout, DeclarationPrintout;
    report::CompositeReport &composite(Document which);

    // Shows the document in the shared preview.
    void preview(Document which, QWidget *parent);

    // The computed lines.
    QString EmployeeAddress() const;
    QString JobLine() const;

private:
    void buildSheet();
    void buildCertificate();
    void buildDeclaration();
    // A caption with its value beside it; gives the y of the next line.
    double captioned(PrintedForm &f, double x, double y, const QString &caption, std::function<QString()> value,
                     double valueX, double width = 80);
    double personalData(PrintedForm &f, double y, const std::function<bool()> &shown);
    QString sheet(const char *field) const;
    QString employee(const char *field) const;

    db::Dataset &sheet_, &declaration_, &baseline_;
    std::vector<std::unique_ptr<PrintedForm>> forms_;
};

} // namespace zenka
