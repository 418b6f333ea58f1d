#pragma once
// "Spirometriai vizsgálatok": oxygen saturation and six lung-function
// measures, each with its normal and its pathological value, as typed.
#include "employees/EmployeeRecordWindow.h"

namespace zenka {

class TFormDolgozo_Spirometria : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Spirometria(QWidget *parent = nullptr);
};

} // namespace zenka
