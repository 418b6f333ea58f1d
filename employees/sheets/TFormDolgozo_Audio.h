#pragma once
// "Audiometriai vizsgálatok": whispered speech and the hearing thresholds of
// both ears from 125 to 8000 Hz, as typed.
#include "employees/EmployeeRecordWindow.h"

namespace zenka {

class TFormDolgozo_Audio : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Audio(QWidget *parent = nullptr);
};

} // namespace zenka
