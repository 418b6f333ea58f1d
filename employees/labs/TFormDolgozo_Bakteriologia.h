#pragma once
// "Bakteriológiai vizsgálat": the bacteriology requests of the current
// employee, each on one of his "Vizsgálatkérés" baseline examinations, with
// the occupation taken from his jobs and the care type; printed on the
// statutory request sheet (F5).
#include "employees/EmployeeRecordWindow.h"
#include "employees/labs/BacteriologySheet.h"

namespace zenka {

class TFormDolgozo_Bakteriologia : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Bakteriologia(QWidget *parent = nullptr);

    PlaceOfIssueEdit *DBEditKeltHely;
    // The employee's TAJ, birth date and address, the working partner's name.
    ui::DBInfoLabel *DBInfoLabelTaj, *DBInfoLabelSzulDatum, *DBInfoLabelIsz, *DBInfoLabelTelepules, *DBInfoLabelCim,
        *DBInfoLabelMhely;
    BacteriologySheet Sheet;

    // The sheet's values from the current request, the user, the owner, the
    // working partner and the employee.
    BacteriologyValues SheetValues();
    void PrintRequestSheet();

    void FormShow() override;
};

} // namespace zenka
