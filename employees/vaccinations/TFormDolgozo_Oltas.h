#pragma once
// "Védőoltás felvétele": the vaccinations of the current employee, each on a
// baseline examination flagged for vaccination, with ten vaccine kinds (tick,
// product, serial number, valid-until date). Under each vaccination its
// pre-vaccination declarations (a child list on the second page). Books a
// follow-up into the user's diary, shows the guidance on job-related
// vaccinations, and prints the consent form (F5) and the questionnaire (F6),
// also from the print panel (F12). A vaccination goes with its declarations
// in one delete.
#include "employees/EmployeeRecordWindow.h"
#include "employees/vaccinations/VaccinationPrintouts.h"

#include <memory>

class QCheckBox;

namespace zenka {

class DetailList;
class PrintPanel;

class TFormDolgozo_Oltas : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Oltas(QWidget *parent = nullptr);
    ~TFormDolgozo_Oltas() override;

    // The declarations of the current vaccination.
    DetailList &declarations() const { return pageList(0); }
    db::Query &ZQueryDolgozo_Oltas_Ny() const;

    PlaceOfIssueEdit *DBEditKeltHely2 = nullptr;   // the declaration's place of issue
    QToolButton *SpeedButtonNaptar = nullptr;      // "Naptári előjegyzés"
    QToolButton *SpeedButtonSugo = nullptr;        // the guidance window
    PrintPanel *PanelPrinterCenter = nullptr;
    QCheckBox *CheckBoxDolgozo = nullptr;   // "Dolgozói adatok kitöltve"
    QCheckBox *CheckBoxKerdesek = nullptr;  // "Kérdések kitöltve"

    // Books a follow-up of the current row (in any state) into the diary.
    void NaptariElojegyzes();
    // The two printouts, each after the edit guard and the baseline check.
    void DoPrintConsent();
    void DoPrintQuestionnaire();
    VaccinationPrintouts &printouts() { return *printouts_; }

    void FormShow() override;
    void FormClose() override;

protected:
    void newRowDefaults(db::Dataset &row) override;

private:
    void buildKindsPage();
    void buildDeclarationPage();
    void stampDeclaration(db::Dataset &row);
    void print(VaccinationPrintouts::Document which);

    std::unique_ptr<VaccinationPrintouts> printouts_;
};

} // namespace zenka
