#pragma once
// "Gépjármű alkalmassági vizsgálat": the driving-licence fitness opinions of
// the current employee, each on one baseline examination of the kind
// "Gépjárművezetői" (its date kept as the date of issue). The validity
// follows the verdict, the group and the completed age at the date of issue
// by the examination deadlines; the licence categories come from the
// category table, the three restriction lines from the restriction-code
// picker; the sleep questionnaire's answers are kept in `teszt`. Prints the
// two-copy opinion (F5) and the sleep test (F6) through the print panel (F12).
#include "employees/EmployeeRecordWindow.h"
#include "employees/licences/DriverOpinionForm.h"
#include "employees/licences/SleepTestForm.h"

#include <array>

namespace zenka {

class LicenceCategoryTable;
class PrintPanel;
class SleepTestPanel;
class ValidityRule;

class TFormDolgozo_GepAlk : public EmployeeRecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozo_GepAlk(QWidget *parent = nullptr);
    ~TFormDolgozo_GepAlk() override;

    PlaceOfIssueEdit *DBEditKeltHely;
    // The restriction lines' picker buttons: NyilvSpeedButton, SpeedButton1, SpeedButton2.
    std::array<QToolButton *, 3> RestrictionButtons;
    QToolButton *euCategoriesButton, *fitnessGroupsButton, *deadlineButton;   // the regulation windows
    QToolButton *SpeedButtonHelpV;                             // the category table
    QToolButton *sleepTestButton;                                 // "Alvászavar teszt"
    LicenceCategoryTable *PanelHelpV;
    SleepTestPanel *PanelTeszt;
    PrintPanel *PanelPrinterCenter;
    ValidityRule *Validity;
    DriverOpinionForm Opinion;
    SleepTestForm SleepTest;

    // Restriction line 1-3 from the picker (a non-empty pick replaces the line).
    void PickRestriction(int line);
    // A category cell's double click: caption and ", " appended to kategoria.
    void AddCategory(const QString &caption);
    void OpenSleepTest();
    // A shown questionnaire loads the current opinion's answers again (hidden on an empty list).
    void FollowSleepTest();
    void PrintOpinion();
    void PrintSleepTest();
    // Whether the questionnaire's boxes hold the current opinion's answers.
    bool sleepTestLoaded() const { return sleepLoaded_; }

protected:
    void newRowDefaults(db::Dataset &row) override;
    void newRowFinished(db::Dataset &row) override;

private:
    bool sleepLoaded_ = false;
};

} // namespace zenka
