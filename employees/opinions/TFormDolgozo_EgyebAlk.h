#pragma once
// "Gépkezelő alkalmasság": the fitness certificates that the current
// employee needs for a machine operator's licence, each on one baseline
// examination: the kind, the verdict, up to five licence types (machine
// groups, stored with their trailing tab), the licence number and the date of
// the next examination (one year at insert, "+2" and "+3"; nothing else moves
// it). Printed on the certificate frame with a two-label verdict row.
#include "employees/EmployeeRecordWindow.h"
#include "employees/opinions/FitnessCertificate.h"

namespace zenka {

class TFormDolgozo_EgyebAlk : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_EgyebAlk(QWidget *parent = nullptr);

    PlaceOfIssueEdit *DBEditKeltHely;
    QToolButton *SpeedButtonPlus2, *SpeedButtonPlus3, *SpeedButtonHelp18;
    FitnessCertificate Certificate;

    // datum_ervenyes := datum_kelt plus `years`, whatever the verdict (a
    // browsing row is saved at once; nothing while the list is empty).
    void SetValidity(int years, bool byUser = true);   // the "+2", "+3" buttons are the user's
    // Fills the certificate's labels from the current row.
    void PrepareCertificate();

protected:
    void newRowDefaults(db::Dataset &row) override;
    void newRowFinished(db::Dataset &row) override;

private:
    void buildCertificate();
    std::vector<report::Text *> licences_;
    report::Text *licenceNumber_ = nullptr;
};

} // namespace zenka
