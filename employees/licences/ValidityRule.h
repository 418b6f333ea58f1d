#pragma once
// The validity rule of the licence certificates (driver and firearm): the
// next examination date (and, for the firearm, the years) from the verdict,
// the fitness group and the employee's completed age at the date of issue,
// by one table of years per window for both of its triggers:
// - fill-in, only while the row's datum_ervenyes is empty: after a new row's
//   baseline pick (finishInsert), when the date of issue changes on an
//   edited row, and when another row becomes current;
// - recompute, whatever the row holds: when the user changes the verdict or
//   the group, unless the list has the focus.
// Only a change is written: a browsing row is put in edit and saved at once
// (WriteRow), a row being edited stays so. Without a birth date or a date of
// issue nothing is computed.
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

namespace zenka {

class EmployeeRecordWindow;

struct ValidityRuleDecl {
    int (*years)(const QString &csoport, int age) = nullptr;
    QString yearsField = {};      // the column of the years as digits (none: empty)
    QString noBirthDateWarning = {};   // told by the fill-in form when there is no birth date (none: silent)
    // Runs for the verdict "alkalmas" with a non-empty group (the firearm's
    // occupation page follows group I).
    std::function<void(const QString &csoport)> groupShown = {};
};

class ValidityRule : public QObject {
public:
    ValidityRule(EmployeeRecordWindow &window, ValidityRuleDecl decl);

    // `warn`: the fill-in's birth-date warning is told (not on a row move).
    void FillIn(bool warn = true);
    void Recompute();
    // The verdict and group lists whose user changes recompute.
    void watch(QComboBox *verdict, QComboBox *group);
    // A new row's last step: its stamping is over, the fill-in form runs.
    void finishInsert();

private:
    void apply(bool fillIn, bool warn);

    EmployeeRecordWindow &window_;
    ValidityRuleDecl decl_;
    bool stamping_ = false;
};

} // namespace zenka
