#pragma once
// "Dolgozók adatai": the employee register of the user's working partner and
// site, and the program's current employee (see employees/CurrentEmployee.h).
// Three pages: the personal data, the command page that opens every
// per-employee window for the selected employee, and the employee's jobs
// (FEOR codes with job titles). In patient mode ("Páciensek adatai") it works
// on the patients pseudo-partner: the user's stored working partner and site
// are 999999999 while it is shown, and written back when it closes. In jump
// mode it shows only the employee another window asked for
// (programState().JumpDolgozoKod).
#include "core/templates/DetailList.h"
#include "core/templates/RecordWindow.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QHash>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zenka {

class PlaceOfIssueEdit;
class RegisterPrints;
class EmployeeCopyWindow;
class EmployeeMoveWindow;
class TransferNotice;

namespace ui {
class DBEdit;
class DBInfoLabel;
class DBGrid;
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
    std::unique_ptr<DetailList> jobs;  // the jobs page's list (its declaration: jobsDecl)
    db::Query &ZQueryDolgozo_Feor;     // the current employee's jobs
    db::Query ZQueryCheck_Taj;         // rows of another employee with the same TAJ
    db::Query ZQueryFixdata_Feor;      // the FEOR code list
    db::Query ZQueryPartner;           // the working partner and site (patient mode shows them)
    db::Query ZQueryTelephely;
    db::Query ZQueryLastAlapstatusz;   // the employee's baseline examinations, newest first

    int SavedPartnerKod = 0;
    int SavedTelephelyKod = 0;
    int FeorSearchColumn = 1;          // the code list's find column: 0 code, 1 title

    // --- first page
    PlaceOfIssueEdit *SzulhDBEdit;     // place of birth with the town list
    QToolButton *SpeedButtonUtca;      // street picker
    QToolButton *SpeedButtonTaj;       // "TAJ szám javítása"
    QToolButton *SpeedButtonHelp15;    // health classes of activities
    QToolButton *statusHelpButton;        // the status and its dates
    ui::DBInfoLabel *DBInfoLabelUtolsoDatum;   // "Utolsó orvosi vizsgálat:" date and kind
    ui::DBInfoLabel *DBInfoLabelUtolsoFajta;
    QToolButton *importButton;              // "Dolgozók importálása Excelből"
    QToolButton *templateWorkbookButton;        // the template workbook
    QToolButton *copyEmployeeButton;              // "Dolgozó másolása"
    QToolButton *moveEmployeeButton;              // "Dolgozó áthelyezése"
    db::MemTable ExcelMemoryTable;     // the workbook's rows (employees/register/EmployeeWorkbook.h)
    // --- command page: the buttons by object name ("SpeedButton1")
    QHash<QString, QToolButton *> commandButtons;
    QGroupBox *GroupBoxEgyeb;
    QGroupBox *GroupBoxAlkalmassag;
    QGroupBox *GroupBoxNyomtatvanyok;
    // --- jobs page
    ui::DBGrid *DBGridFEORDolgozo;
    ui::DBGrid *DBGridFEOR;
    ui::DBEdit *DBEditFeor;
    ui::DBEdit *DBEditBeosztas;
    QToolButton *SpeedButtonFEORInsert;    // add the list's code
    QToolButton *pickFeorButton;            // add through the FEOR picker
    QToolButton *webFeorButton;            // web FEOR search
    QToolButton *SpeedButtonFEORInsert2;   // new job row
    QToolButton *SpeedButtonFEORPost;
    QToolButton *SpeedButtonFEORCancel;
    QToolButton *SpeedButtonFEORDelete;
    QFrame *PanelFEORFind;
    QLabel *LabelFEORFind;
    QLineEdit *EditFEORFind;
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
    // --- import, copy and move (DolgozokTransfer.cpp)
    // Asks for a workbook, reads it into the buffer and shows the selection window.
    void ImportWorkbook();
    // Reads a workbook into the buffer; false after telling why.
    bool ReadWorkbook(const QString &path);
    // Copies buffer rows (0-based) as new employees, all or none; tells the counts.
    void CopyImportRows(const QList<int> &rows);
    void OpenTemplateWorkbook();
    // "Dolgozó másolása": the explanation, then the copy window.
    void CopyClick();
    // Copies the chosen employee's personal data into a new row here; false
    // when the save was refused (the row stays in insert state).
    bool CopyEmployee(db::Dataset &chosen);
    // "Dolgozó áthelyezése": the warning, then the move window.
    void MoveClick();
    // Moves the current employee with his records; false when nothing moved.
    bool MoveEmployeeTo(int partnerKod, int siteKod);
    EmployeeCopyWindow &copyWindow();
    EmployeeMoveWindow &moveWindow();
    TransferNotice &copyNotice();
    TransferNotice &moveNotice();
    // --- jobs
    void AddFeorFromList();
    void AddFeorFromPicker();
    void AddJob(const QString &code, const QString &title);
    void NewJob();
    void PostJob();
    void CancelJob();
    void DeleteJob();
    void FeorFindChanged(const QString &text);
    void ShowFeorFind(const QString &typed);
    void HideFeorFind();
    void FeorTitleClicked(int column);

    void FormShow() override;
    void FormClose() override;

protected:
    void prepareQueries() override;

private:
    void buildFirstPage();
    void buildTransferButtons();
    void buildCommandPage();
    std::unique_ptr<DetailList> makeJobs();
    void buildJobsPage();
    void applyMode();
    bool employeeSaveChecks();
    bool tajChecks();
    void reopenJobs();
    void reopenLastExamination();
    void showWorkingPartnerNames();
    bool jobEditing() const { return ZQueryDolgozo_Feor.isEditing(); }
    // Picker windows that other parts of the program provide.
    void openStreetPicker();
    bool openFeorPicker();
    void openWebFeor();

    std::unique_ptr<EmployeeCopyWindow> copyWindow_;
    std::unique_ptr<EmployeeMoveWindow> moveWindow_;
    std::unique_ptr<TransferNotice> copyNotice_;
    std::unique_ptr<TransferNotice> moveNotice_;
    bool shownAsPatients_ = false;   // patient mode as it was when shown
    bool mouseTabSwitch_ = false;
    bool syncing_ = false;
};


} // namespace zenka
