#pragma once
// The printed forms of a referral (one A4 portrait page each): O1 and O2 of
// the occupational referral ("1"), S of the second-instance referral ("2"), P
// of the psychological referral for a firearm licence ("3"), E of the eye
// examination for screen work ("4"), G of the general referral ("5") and C of
// the medical certificate ("7"). Every text is read when the page prints:
// from the referral's row, the register's current employee, the partner list
// (positioned on the user's working partner), the owner row and the logged-in
// user (identifier, stamp number while pecsetszam_van).
#include "platform/report/Report.h"

#include <vector>

namespace zenka {

namespace db {
class Dataset;
}

namespace referral {

// The document line of page P: the identity card's number with
// " (személyi igazolvány)", else the driving licence's with " (vezetői engedély)".
QString IdentityDocument(const QString &szemigszam, const QString &vezengszam);
// Page G's destination: name, postcode, town and address joined by ", "
// (an empty part and its comma left out), with "Intézménykód: " and the code
// straight after the address when there is a code.
QString GeneralDestination(const QString &nev, const QString &isz, const QString &telepules, const QString &cim,
                           const QString &intezmenykod);
// Page P's request line.
QString PsychologicalRequest(const QString &tipus, const QString &fokozat, const QString &csoport);

class ReferralPrintouts {
public:
    ReferralPrintouts(db::Dataset &row, db::Dataset &employer);

    // The pages, each named for its form (objectName: the designer's QuickRep…).
    report::Report OccupationalReferralPage1, OccupationalReferralPage2;   // "1"
    report::Report SecondInstanceReferral;                                 // "2"
    report::Report PsychologicalReferral;                                  // "3"
    report::Report EyeExaminationReferral;                                 // "4"
    report::Report GeneralReferral;                                        // "5"
    report::Report MedicalCertificate;                                     // "7"
    report::CompositeReport Referral;   // the preview's caption: the window's

    // Puts the pages of the form type into the composite, in order; false
    // (and an empty composite) for a code that has no form.
    bool SelectPages(const QString &code);

private:
    void buildO1();
    void buildO2();
    void buildS();
    void buildP();
    void buildE();
    void buildC();
    void buildG();
    // A form page of `r`; `title` is the title the form prints.
    report::Band &page(report::Report &r, const QString &name, const QString &title);
    // A value wrapping within its width, in `lines` lines; a rest its place
    // cannot hold continues under `caption`.
    report::Text &value(report::Band &b, double x, double y, double width, const QString &caption,
                        std::function<QString()> text, bool bold = true, int lines = 1);
    // The caption at (x, y) and its value at valueX.
    report::Text &captioned(report::Band &b, double x, double y, const QString &caption, double valueX, double width,
                            std::function<QString()> text, bool bold = true, int lines = 1);
    report::Text &label(report::Band &b, double x, double y, const QString &text, double width = 0);
    QString row(const char *column) const;
    QString employee(const char *column) const;
    double ownerHeader(report::Band &b);
    double personBlock(report::Band &b, double y, bool reason);
    void employerLines(report::Band &b, double y);
    void kelt(report::Band &b, double x, double y);
    void signer(report::Band &b, double y, const QStringList &role);

    db::Dataset &row_;
    db::Dataset &employer_;
    std::vector<report::Text *> stampNumbers_;
};

} // namespace referral
} // namespace zenka
