#pragma once
// "Ellátás": each occasion on which the practice cared for the employee
// (urgent care, care-group activity, screening, other on-site services).
// A new row asks for the employee's "Sürgős ellátás" baseline examination
// and takes its kind and journal number; without one (or without a pick)
// the row stays unlinked. The row is dated the day it is made. The print
// button shows the print panel ("Mindegyik nyomtatása" prints every row of
// the employee, otherwise the selected one); F5 prints at once.
#include "employees/EmployeeRecordWindow.h"

class QCheckBox;

namespace zenka {

class PrintPanel;

class TFormDolgozo_Ellatas : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Ellatas(QWidget *parent = nullptr);

    PrintPanel *PanelPrinterCenter;
    QCheckBox *CheckBoxMind;   // "Mindegyik nyomtatása"

    bool printsEveryRow() const override;

    // The care record's check boxes by group: column and caption.
    struct Box {
        const char *field;
        const char *caption;
    };
    struct Group {
        const char *name;
        const char *caption;
        std::vector<Box> boxes;
    };
    static const std::vector<Group> &Groups();

private:
    void buildPrintout();
};

} // namespace zenka
