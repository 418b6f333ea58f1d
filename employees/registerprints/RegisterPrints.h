#pragma once
// The employee register's print panel "Nyomtatási vezérlő" (F5 and
// "Nyomtatás <F5>"): the data sheets, the lists by name and FEOR code, the
// holders of one code, the first-aid certificate and list, the employee's
// examinations, the health record sheet and the yearly examination list.
// Every print but the yearly list needs a current employee and no pending
// edit; the yearly list needs a working partner and no pending edit.
#include "platform/db/Query.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace zenka {

class CourseCertificate;
class EmployeeExaminationList;
class EmployeeLists;
class ExaminationCountsReport;
class PrintPanel;
class RecordSheet;
class RecordSheetChoice;
class TFormDolgozok;

class RegisterPrints {
public:
    explicit RegisterPrints(TFormDolgozok &window);
    ~RegisterPrints();
    RegisterPrints(const RegisterPrints &) = delete;
    RegisterPrints &operator=(const RegisterPrints &) = delete;

    PrintPanel *PanelPrinterCenter;
    QRadioButton *RadioButtonAdatok;       // "Dolgozó adatainak nyomtatása"
    QCheckBox *CheckBoxMind;               // "Minden dolgozó listázása ABC sorrendben"
    QRadioButton *RadioButtonRendezes;     // "Dolgozók rendezése és nyomtatása"
    QRadioButton *RadioButtonFeorSzerint;  // "FEOR szám szerint"
    QRadioButton *RadioButtonNevSzerint;   // "Név szerint (abc)"
    QRadioButton *RadioButtonFeor;         // "Dolgozók FEOR szám szerint nyomtatása "
    QComboBox *ComboBoxFeor;
    QRadioButton *RadioButtonOklevel;      // "Elsősegély tanfolyami oklevél nyomtatása (utolsó)"
    QRadioButton *RadioButtonTanfolyam;    // "Elsősegély tanfolyamot végzettek nyomtatása"
    QRadioButton *RadioButtonVizsgalatok;  // "Dolgozó vizsgálatainak nyomtatása"
    QRadioButton *RadioButtonTorzslap;     // "Dolgozó törzslapjának nyomtatása"
    QRadioButton *RadioButtonSzamok;       // "Elvégzett vizsgálatok listázása, száma"
    QComboBox *countKindCombo;                  // the kinds
    QComboBox *countYearCombo;                  // the years
    RecordSheetChoice *PanelPrintChoice;   // "Választható vizsgálatok"

    // Fills the FEOR list and the years, sets the mode's captions and shows
    // the panel in front.
    void OpenPrintCenter();
    // Closes the prints' datasets (the register closes; it keeps nothing
    // open while hidden).
    void CloseLists();

    void PrintEmployeeData();
    void PrintEmployeesByName();
    void PrintEmployeesByFeor();
    void PrintEmployeesOfFeor();
    void PrintFirstAidCertificate();
    void PrintFirstAidList();
    void PrintEmployeeExaminations();
    void PrintExaminationCounts();
    // The record sheet's choice step: the examinations to tick, then the
    // sheet for the ticked ones.
    void ChooseRecordSheet();
    void PrintRecordSheet();

    EmployeeLists &lists();
    ExaminationCountsReport &counts();
    EmployeeExaminationList &examinations();
    RecordSheet &recordSheet();

private:
    // No pending edit and a current employee.
    bool mayPrintForEmployee();
    void applyMode();
    void buildPanel();

    TFormDolgozok &window_;
    std::unique_ptr<EmployeeLists> lists_;
    std::unique_ptr<ExaminationCountsReport> counts_;
    std::unique_ptr<EmployeeExaminationList> examinations_;
    std::unique_ptr<CourseCertificate> certificate_;
    std::unique_ptr<RecordSheet> recordSheet_;
    db::Query ZQueryDolgozo_Tanfolyam;   // the employee's course rows, newest first
};

} // namespace zenka
