#pragma once
// "Elsősegélynyújtó tanfolyam": the basic first-aid courses of the current
// employee, newest first, without a baseline examination; a new course is
// dated today with no place of issue, and the course length takes the focus.
// Prints the course certificate of the selected row.
#include "employees/EmployeeRecordWindow.h"
#include "employees/courses/CourseCertificate.h"

namespace zenka {

class TFormDolgozo_Tanfolyam : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Tanfolyam(QWidget *parent = nullptr);

    PlaceOfIssueEdit *DBEditKeltHely;
    CourseCertificate Certificate;
};

} // namespace zenka
