#pragma once
// "Műtétek, betegségek": the employee's past operations and illnesses, each
// optionally coded with a BNO code. The picker button (NyilvSpeedButton)
// opens the BNO code tree to pick, which writes the code and its name into
// the row shown (an empty list gets a new, stamped row); the row stays in
// editing until it is saved.
#include "employees/EmployeeRecordWindow.h"

namespace zenka {

class TFormDolgozok_Mutet : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozok_Mutet(QWidget *parent = nullptr);

    QToolButton *NyilvSpeedButton;
    // Opens the BNO picker in select mode on this window's row.
    void PickBnoCode();
};

} // namespace zenka
