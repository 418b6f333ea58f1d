#pragma once
// "Gyógyszerek": medicines taken or prescribed.
#include "employees/EmployeeRecordWindow.h"

namespace zenka {

class TFormDolgozo_Gyogyszer : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Gyogyszer(QWidget *parent = nullptr);
};

} // namespace zenka
