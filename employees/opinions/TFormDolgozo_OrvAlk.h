#pragma once
// "Munkaköri/Szakmai alkalmassági orvosi vélemény": the doctor's
// occupational, vocational and student fitness opinions on the current
// employee, each on one baseline examination. The kind follows the baseline's
// kind, the reasons offered follow the kind (a user's kind change empties the
// reason), the verdicts offered follow the type, and the validity follows the
// verdict and the employee's age at the date of issue. Up to three jobs are
// copied from the employee's job list. Printed as the fitness certificate.
#include "employees/EmployeeRecordWindow.h"
#include "employees/opinions/FitnessCertificate.h"

#include <utility>
#include <vector>

namespace zenka {

namespace ui {
class DBSuggestComboBox;
}

class TFormDolgozo_OrvAlk : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_OrvAlk(QWidget *parent = nullptr);

    PlaceOfIssueEdit *DBEditKeltHely;
    QToolButton *SpeedButtonPlus1, *SpeedButtonPlus2, *SpeedButtonHelp5;
    FitnessCertificate Certificate;

    // The validity rule: the row's datum_ervenyes by its verdict and the
    // employee's age at datum_kelt (a browsing row is saved at once).
    void ApplyValidity();
    // "+1", "+2": datum_ervenyes := datum_kelt plus that many years.
    void AddValidityYears(int years);
    // Shows the reasons of the row's kind and the verdicts of its type.
    void ShowLists();
    // Fills the certificate's labels from the current row (its before-print step).
    void PrepareCertificate();

    void FormShow() override;

protected:
    void newRowDefaults(db::Dataset &row) override;
    void newRowFinished(db::Dataset &row) override;

private:
    void kindEditedByUser();
    void verdictEditedByUser();
    void dateChanged();
    void buildCertificate();
    ui::DBSuggestComboBox *combo(const char *field) const;
    bool inserting_ = false;   // a new row is being stamped
    report::Text *reason_ = nullptr, *jobLine_ = nullptr, *restrictionCaption_ = nullptr, *restriction_ = nullptr;
    // The lines the job line and the restriction have room for as laid out
    // (longer ones wrap in place, what stands below moving down).
    static constexpr int kJobLines = 2, kRestrictionLines = 3;
};

} // namespace zenka
