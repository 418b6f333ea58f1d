#pragma once
// "Hajós egészségügyi törzslap, nyomtatványok": the boat-crew health master
// sheets of the current employee, each on a baseline examination of one of
// the four boat-crew kinds, on seven pages (master data, status, vision,
// hearing, further tests, results, declarations), and under each sheet the
// employee's health declarations (a child list on the last page). Prints the
// master sheet (F5), the medical certificate (F6) and the declaration (F7),
// also from the print panel (F12). A sheet goes with its declarations in one
// delete.
#include "employees/EmployeeRecordWindow.h"
#include "employees/boatcrew/BoatCrewPrintouts.h"

#include <memory>

class QCheckBox;
class QLabel;

namespace zenka {

class DetailList;
class PrintPanel;

class TFormDolgozo_Hajos : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Hajos(QWidget *parent = nullptr);
    ~TFormDolgozo_Hajos() override;

    // The declarations of the current sheet.
    DetailList &declarations() const { return pageList(0); }
    db::Query &ZQueryDolgozo_Hajos_Ny() const;

    PlaceOfIssueEdit *DBEditKeltHely = nullptr;    // the sheet's place of issue
    PlaceOfIssueEdit *DBEditKeltHely2 = nullptr;   // the declaration's, as typed
    QToolButton *SpeedButtonRendelet = nullptr;    // the regulation window
    QToolButton *SpeedButtonHallas = nullptr;      // "Halláskárosodás": shows or hides the note
    QLabel *LabelHallasMegjegyzes = nullptr;
    PrintPanel *PanelPrinterCenter = nullptr;
    QCheckBox *CheckBoxDolgozo = nullptr;   // "Dolgozói adatok kitöltve"
    QCheckBox *CheckBoxKerdesek = nullptr;  // "Kérdések kitöltve"

    // The three printouts, each after the edit guard and the baseline check.
    void DoPrintSheet() { printDocument(BoatCrewPrintouts::Document::Sheet); }
    void DoPrintCertificate() { printDocument(BoatCrewPrintouts::Document::Certificate); }
    void DoPrintDeclaration() { printDocument(BoatCrewPrintouts::Document::Declaration); }
    BoatCrewPrintouts &printouts() { return *printouts_; }

    void FormShow() override;
    void FormClose() override;

protected:
    void newRowDefaults(db::Dataset &row) override;

private:
    void buildPages();
    void buildDeclarationPage();
    void stampDeclaration(db::Dataset &row);
    void printDocument(BoatCrewPrintouts::Document which);
    void printChosen();

    std::unique_ptr<BoatCrewPrintouts> printouts_;
    BoatCrewPrintouts::Document chosen_ = BoatCrewPrintouts::Document::Sheet;
};

} // namespace zenka
