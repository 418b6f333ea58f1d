#pragma once
// "Családi anamnézis": the illnesses in the employee's family (father,
// mother, sibling by organ system), the employee's own history on nine
// pages, habits, virus carrier status and blood group, printed as the
// declaration "Nyilatkozat" that the employee signs (the selected row only).
// The pages keep to the first while the list is empty; a new row takes the
// user's place of issue.
#include "employees/EmployeeRecordWindow.h"

class QGridLayout;

namespace zenka {

class TFormDolgozo_Csalad : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_Csalad(QWidget *parent = nullptr);

    // The family rows: column stem and caption ("sziv", "Szív - érrendszer").
    struct FamilyRow {
        const char *stem;
        const char *screen;
        const char *paper;
    };
    static const std::vector<FamilyRow> &FamilyRows();

    PlaceOfIssueEdit *DBEditKeltHely;
    QWidget *GroupBoxCsalad;

    bool printsEveryRow() const override { return false; }

private:
    void buildFamilyGrid();
    void buildDeclaration();
};

} // namespace zenka
