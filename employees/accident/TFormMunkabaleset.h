#pragma once
// "Nyilatkozat munkabaleset kivizsgálásában való részvételről": the
// occupational-health doctor's declarations on taking part in the
// investigation of a work accident of the current employee (no baseline
// examination), printed as a letter to the employer (F5), signed by the
// logged-in user.
#include "employees/EmployeeRecordWindow.h"
#include "employees/PrintedForm.h"

#include <memory>

namespace zenka {

class TFormMunkabaleset : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormMunkabaleset(QWidget *parent = nullptr);
    ~TFormMunkabaleset() override;

    PlaceOfIssueEdit *DBEditKeltHely = nullptr;
    QToolButton *SpeedButtonTorveny = nullptr;   // the law-change window
    QWidget *DBDateEditBaleset = nullptr;        // the accident's date (the first editor)

    // The letter's sentence of the accident, as printed.
    QString AccidentSentence();
    QString EmployerAddress();

protected:
    void newRowDefaults(db::Dataset &row) override;

private:
    void buildLetter();
    QString row(const char *field);
    QString employee(const char *field);

    std::unique_ptr<PrintedForm> letter_;
};

} // namespace zenka
