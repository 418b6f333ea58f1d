#pragma once
// The laboratory request "ORVOSI BEUTALÓ" as one form page: the practice's
// header, the employee, the request's reason, payer and target surgery, the
// requested tests three to a row under "Vér:" and "Vizelet:", the place and
// date, and the signing doctor with the stamp number.
//
// The page is laid out when it is filled: every value wraps in place and
// what stands below it moves down; when the page cannot hold it all, the
// whole page takes a smaller font (down to 7 pt), so every name, identifier
// and test stands whole on the signed page.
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

    // The point size the last Fill laid the page out in.
    double FontSize() const { return size_; }

private:
    struct Values {
        QString ownerName, ownerAddress, antsz, identifier, journal;
        QString name, birthName, mother, birthPlace, birthDate, taj, reason, payer, target;
        QString kelt, signer, stamp;
        std::vector<QStringList> tests;
    };
    // Lays the page out in `size` points; returns the bottom (mm) of its last line.
    double layOut(const Values &v, double size);

    report::Band *page_ = nullptr;
    double size_ = 10;
};

} // namespace zenka
