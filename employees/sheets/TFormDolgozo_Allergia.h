#pragma once
// "Ismert allergiák": the employee's known allergies.
#include "employees/EmployeeRecordWindow.h"

namespace zenka {

class TFormDolgozo_Allergia : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Allergia(QWidget *parent = nullptr);
};

} // namespace zenka
