#pragma once
// "Dolgozók adatai": the employee register of the user's working partner and
// site, and the program's current employee (see employees/CurrentEmployee.h).
// Three pages: the personal data (with the import, copy and move of
// EmployeeTransfer), the command page that opens every per-employee window
// for the selected employee, and the employee's jobs (EmployeeJobsPage).
// In patient mode ("Páciensek adatai") it works on the patients
// pseudo-partner: the user's stored working partner and site are 999999999
// while it is shown, and written back when it closes. In jump mode it shows
// only the employee another window asked for (programState().JumpDolgozoKod).
#include "core/templates/RecordWindow.h"
#include "platform/db/Query.h"

#include <QHash>
#include <memory>

class QGroupBox;
class QToolButton;

namespace zenka {

class EmployeeJobsPage;
class EmployeeTransfer;
class PlaceOfIssueEdit;
class RegisterPrints;

namespace ui {
class DBInfoLabel;
} // namespace ui

class TFormDolgozok : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormDolgozok(QWidget *parent = nullptr);
    ~TFormDolgozok() override;

    // The list's lines: the working partner and site (:pkod, :tkod), the one
    // employee in jump mode (:dkod), without the exited ones when the user
    // hides them, by name.
    static QStringList ScopeSql(bool jumpMode, bool hideExited);
    // The TAJ repair: "123 456 789" and "123456789" become "123-456-789";
    // a text with hyphens and no blank stays as it is.
    static QString RepairedTaj(const QString &taj);

    db::Query &ZQueryDolgozo;          // the main dataset: the current employee's row
    std::unique_ptr<EmployeeJobsPage> jobsPage;   // the third page: the employee's jobs
    db::Query &ZQueryDolgozo_Feor;     // the current employee's jobs (the jobs page's list)
    db::Query ZQueryCheck_Taj;         // rows of another employee with the same TAJ
    db::Query ZQueryPartner;           // the working partner and site (patient mode shows them)
    db::Query ZQueryTelephely;
    db::Query ZQueryLastAlapstatusz;   // the employee's baseline examinations, newest first

    int SavedPartnerKod = 0;
    int SavedTelephelyKod = 0;

    // --- first page
    PlaceOfIssueEdit *SzulhDBEdit;     // place of birth with the town list
    QToolButton *SpeedButtonUtca;      // street picker
    QToolButton *SpeedButtonTaj;       // "TAJ szám javítása"
    QToolButton *SpeedButtonHelp15;    // health classes of activities
    QToolButton *statusHelpButton;        // the status and its dates
    ui::DBInfoLabel *DBInfoLabelUtolsoDatum;   // "Utolsó orvosi vizsgálat:" date and kind
    ui::DBInfoLabel *DBInfoLabelUtolsoFajta;
    // The import, copy and move buttons with their rules.
    std::unique_ptr<EmployeeTransfer> transfer;
    // --- command page: the buttons by object name ("SpeedButton1")
    QHash<QString, QToolButton *> commandButtons;
    QGroupBox *GroupBoxEgyeb;
    QGroupBox *GroupBoxAlkalmassag;
    QGroupBox *GroupBoxNyomtatvanyok;
    // --- the print panel (employees/registerprints/)
    std::unique_ptr<RegisterPrints> prints;

    // --- the register's rules
    void SyncEmployeeControls();
    void LocateCurrentPartnerSite();
    void TajRepairClick();
    void StreetClick();
    void OpenCommand(const QString &buttonName);
    // Whether the user may leave the first page by clicking a tab.
    bool MayLeaveFirstPage();
    // While a batch of rows is written, the employee's controls and pages
    // stay as they are; they follow once afterwards.
    void holdEmployeeSync(bool held) { syncing_ = held; }

    void FormShow() override;
    void FormClose() override;

protected:
    void prepareQueries() override;

private:
    void buildFirstPage();
    void buildCommandPage();
    void applyMode();
    bool employeeSaveChecks();
    bool tajChecks();
    void reopenLastExamination();
    void showWorkingPartnerNames();
    // The street picker of the code tables.
    void openStreetPicker();

    bool shownAsPatients_ = false;   // patient mode as it was when shown
    bool mouseTabSwitch_ = false;
    bool syncing_ = false;
};


} // namespace zenka
