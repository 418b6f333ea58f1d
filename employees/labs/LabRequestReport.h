#pragma once
// The laboratory request "ORVOSI BEUTALÓ" as one form page: the practice's
// header, the employee, the request's reason, payer and target surgery, the
// requested tests three to a row under "Vér:" and "Vizelet:", the place and
// date, and the signing doctor with the stamp number.
#include "platform/report/Report.h"

#include <QStringList>
#include <vector>

namespace zenka {

namespace db {
class Dataset;
}

class LabRequestReport {
public:
    LabRequestReport();
    LabRequestReport(const LabRequestReport &) = delete;
    LabRequestReport &operator=(const LabRequestReport &) = delete;

    report::Report Form;
    report::CompositeReport Printout;

    // Fills the page from the request row, the owner, the user and the
    // current employee, with the request's blood and urine test names.
    void Fill(db::Dataset &request, const QStringList &blood, const QStringList &urine);

    // The point size the last Fill set the tests in.
    double TestsFontSize() const { return testsSize_; }

private:
    // A value wrapping within its width; its rest continues under `caption`.
    report::Text &value(double x, double y, double width, bool bold, const QString &caption, int lines = 1);
    report::Text &captioned(double y, const QString &caption, int lines = 1);

    report::Band *page_ = nullptr;
    report::Text *ownerName_, *ownerAddress_, *antsz_, *identifier_, *journal_;
    report::Text *name_, *birthName_, *mother_, *birthPlace_, *birthDate_, *taj_, *reason_, *payer_, *target_;
    report::Text *kelt_, *signer_, *stamp_;
    std::vector<const report::Item *> tests_;
    double testsSize_ = 10;
};

} // namespace zenka
