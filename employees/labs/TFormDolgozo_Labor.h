#pragma once
// "Labor adatok": the laboratory requests of the current employee, each on
// one of his baseline examinations, with the requested blood and urine tests
// and their results on the pages "Vér <F9>" and "Vizelet". Prints the
// request sent to the laboratory (F5) and the results (F6), or either from
// the print panel (F12, the print button).
#include "employees/EmployeeRecordWindow.h"
#include "employees/labs/LabRequestReport.h"
#include "employees/labs/LabResultPage.h"
#include "employees/labs/LabResultsReport.h"

#include <memory>

namespace zenka {

class PrintPanel;

class TFormDolgozo_Labor : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Labor(QWidget *parent = nullptr);
    ~TFormDolgozo_Labor() override;

    PlaceOfIssueEdit *DBEditKeltHely;
    QToolButton *SpeedButtonRendelo;   // "Rendelő kiválasztása"
    std::unique_ptr<LabResultPage> Ver, Vizelet;
    PrintPanel *PanelPrinterCenter;
    LabRequestReport Request;
    LabResultsReport Results;

    // "Rendelő kiválasztása": the picked surgery into the request, left in editing.
    void PickSurgery();
    // The two printouts (edit guard, empty list and one retry as every print).
    void PrintRequest();
    void PrintResults();

    void FormShow() override;
    void FormClose() override;

private:
    enum class Printout { Request, Results };
    void print(Printout which);
    void printChosen();
    Printout printout_ = Printout::Request;
};

} // namespace zenka
