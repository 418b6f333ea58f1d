#pragma once
// "Panaszok": the employee's complaints by date.
#include "employees/EmployeeRecordWindow.h"

namespace zenka {

class TFormDolgozo_Panasz : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Panasz(QWidget *parent = nullptr);
};

} // namespace zenka
