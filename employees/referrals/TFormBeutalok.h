#pragma once
// "Orvosi beutalók": the referral letters and medical certificates of the
// current employee. The row's form type (selector " Nyomtatvány típusa ")
// decides which input section is shown and which form prints. The type is
// chosen only while a new row is inserted (it starts as the general
// referral); otherwise the selector follows the current row. The types that
// may hang on a baseline examination offer the baseline pick while the row
// has no journal number; the psychological and the general referral are not
// saved without one. The target surgery comes from the surgeries register in
// select mode; the activity from the employee's jobs.
#include "core/controls/TDBSelectData.h"
#include "employees/EmployeeRecordWindow.h"
#include "employees/referrals/ReferralPrintouts.h"

#include <map>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QStackedWidget;

namespace zenka {

namespace ui {
class DBEdit;
}

class TFormBeutalok : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormBeutalok(QWidget *parent = nullptr);
    ~TFormBeutalok() override;

    static const QString MissingBaselineText;

    QGroupBox *RadioGroupNyomtatvany;
    std::map<QString, QRadioButton *> typeButtons;   // by code
    QStackedWidget *Notebook;                        // the input sections
    std::map<QString, QGroupBox *> sections;         // by code
    ui::DBEdit *DBEditBeosztas;
    QToolButton *SpeedButtonBeosztas;                // "Tevékenységikör kiválasztása"
    QToolButton *SpeedButtonRendelo3, *SpeedButtonRendelo5;   // "Szakrendelő kiválasztása"
    PlaceOfIssueEdit *DBEditKeltHely;
    TDBSelectData DBSelectDataBeosztas;
    referral::ReferralPrintouts Printouts;

    // The code the selector shows ("" when none is checked).
    QString SelectedType() const;
    // A click on a type: shows its section; on an edited row writes the type
    // and offers the baseline pick while the row has no journal number.
    void ChooseType(const QString &code);
    // The selector and the section follow the current row (no data changes).
    void FollowRow();
    // The activity pick from the employee's jobs.
    void PickActivity();
    // The target surgery from the surgeries register (a browsing row is saved at once).
    void PickSurgery();
    // The form of the row's type through the preview.
    void PrintReferral();

    void FormShow() override;

protected:
    void newRowDefaults(db::Dataset &row) override;
    void newRowFinished(db::Dataset &row) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildSelector();
    void buildSections();
    void showSection(const QString &code);
    bool baselineBeforeSave();
};

} // namespace zenka
