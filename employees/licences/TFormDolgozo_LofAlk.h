#pragma once
// "Orvosi igazolás lőfegyvertartási engedélyhez": the medical certificates
// for a firearm licence of the current employee, each on one baseline
// examination of the kind "Fegyverviselési" (its date kept as the date of
// issue). The validity date and years follow the verdict, the group and the
// completed age at the date of issue (group I shows the occupation page);
// the identity choice names the identity card or the driving licence; the
// second instance's fields show for any instance but "első fokú". Prints the
// two-copy certificate (F5) and the declaration through the print panel.
#include "employees/EmployeeRecordWindow.h"
#include "employees/licences/FirearmCertificateForm.h"
#include "employees/licences/FirearmDeclarationForm.h"

class QRadioButton;

namespace zenka {

class PrintPanel;
class ValidityRule;

class TFormDolgozo_LofAlk : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_LofAlk(QWidget *parent = nullptr);
    ~TFormDolgozo_LofAlk() override;

    static const QString NoBirthDateWarning;

    QWidget *DBEditKeltHely;
    QToolButton *SpeedButtonHelp6, *SpeedButtonHelp7;
    QRadioButton *RadioButtonSzemelyi, *RadioButtonVezetoi;
    ui::DBInfoLabel *LabelOkirat;
    QWidget *PanelFoglalkozas;   // the occupation on the second page, group I's
    PrintPanel *PanelPrinterCenter;
    ValidityRule *Validity;
    FirearmCertificateForm Certificate;
    FirearmDeclarationForm Declaration;

    // The user's identity choice: szemelyi := `identityCard` (the row edited if needed).
    void ChooseIdentity(bool identityCard);
    // The choice and the label as the current certificate stores them (no edit).
    void ShowIdentity();
    // The second instance's fields by the row's fokozat.
    void ShowSecondInstance();
    // The occupation panel by a group: shown for group I, hidden for another
    // group, left as it is for an empty one.
    void ShowOccupation(const QString &group);
    void PrintCertificate();
    void PrintDeclaration();

    void FormShow() override;

protected:
    void newRowDefaults(db::Dataset &row) override;
    void newRowFinished(db::Dataset &row) override;
};

} // namespace zenka
