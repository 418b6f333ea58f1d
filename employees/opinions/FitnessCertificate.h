#pragma once
// The printed frame that the fitness certificates share (one A4 page): the
// owner's header with the signing doctor's nine-digit identifier, the title,
// the name line, the workplace line (only while the row's `munkahely`), the
// employee's birth and TAJ lines, a verdict row whose labels each have a
// thick line under them (only the chosen one prints), the validity line, and
// the place and date of issue with the stamp, the signer and the stamp number
// (only while the user's `pecsetszam_van`). The member window adds its own
// lines between the employee lines and the verdict row, and fills every
// label in the report's before-print step (fillFrame, then its own texts),
// so nothing of a previous print remains.
#include "platform/report/Report.h"

#include <vector>

class QWidget;

namespace zenka {

namespace db {
class Dataset;
}

class FitnessCertificate {
public:
    // `euLine`: the date line carries the health class and the TAJ line the
    // EU identifier (the opinion); otherwise the health class stands beside
    // the TAJ number.
    FitnessCertificate(const QString &name, bool euLine);

    report::Report Form;
    report::CompositeReport Printout;
    report::Band &page() { return *page_; }

    // The top of the member's own lines (mm from the paper's top).
    static constexpr double BodyTop = 94;
    static constexpr double Left = 20;

    // A caption at (x, y) and its value beside it; gives the value's text.
    report::Text &addCaptioned(double x, double y, const QString &caption, double valueX, double width = 90);
    // The verdict row at y: one label (font size 12) with its line at each x.
    void addVerdictRow(double y, const std::vector<double> &xs);
    // The validity caption and its date at y (the date at ValidityX).
    void addValidity(double y, const QString &caption = {});
    static constexpr double ValidityX = 73;
    static constexpr double ValidityShiftedX = 137;

    // Fills the frame's labels: the owner row, the user, the current
    // employee, the row's date and place of issue and signer, and the
    // workplace line by the row's `munkahely`; every verdict line off.
    void fillFrame(db::Dataset &row, const QString &workplace);
    // Switches on the line under the verdict label at `index` (-1: none).
    void markVerdict(int index);

    report::Text *Title, *NameLine, *WorkplaceCaption, *Workplace;
    report::Text *OwnerName, *OwnerAddress, *OwnerPhone, *Antsz;
    report::Text *BirthPlace, *BirthDate, *Taj, *Feosztaly, *EuCard = nullptr;
    report::Text *Kelt, *Signer, *StampNumber;
    report::Text *ValidityCaption = nullptr, *Validity = nullptr;
    std::vector<report::Text *> VerdictLabels;
    std::vector<report::Line *> VerdictLines;

private:
    report::Band *page_;
};

} // namespace zenka
