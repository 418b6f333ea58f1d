#pragma once
// The employee register's jobs page ("A dolgozó munkakörének megadása"): the
// current employee's FEOR codes with job titles, the FEOR code list to add
// from (with its find field and the colours of its levels), the FEOR picker
// and the web search. The register makes it with its own list and keeps it
// following the current employee.
#include "core/templates/DetailList.h"
#include "platform/db/Query.h"

#include <QObject>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zenka {

class TFormDolgozok;

namespace ui {
class DBEdit;
class DBGrid;
} // namespace ui

class EmployeeJobsPage : public QObject {
    Q_OBJECT
    // First: the members below refer to the list.
    TFormDolgozok &window_;
    std::unique_ptr<DetailList> jobs_;

public:
    // Builds the page into the register's third page, tied to its list.
    explicit EmployeeJobsPage(TFormDolgozok &window);
    ~EmployeeJobsPage() override;

    db::Query &ZQueryDolgozo_Feor;     // the current employee's jobs
    db::Query ZQueryFixdata_Feor;      // the FEOR code list
    int FeorSearchColumn = 1;          // the code list's find column: 0 code, 1 title

    ui::DBGrid *DBGridFEORDolgozo;
    ui::DBGrid *DBGridFEOR;
    ui::DBEdit *DBEditFeor;
    ui::DBEdit *DBEditBeosztas;
    QToolButton *SpeedButtonFEORInsert;    // add the list's code
    QToolButton *pickFeorButton;           // add through the FEOR picker
    QToolButton *webFeorButton;            // web FEOR search
    QToolButton *SpeedButtonFEORInsert2;   // new job row
    QToolButton *SpeedButtonFEORPost;
    QToolButton *SpeedButtonFEORCancel;
    QToolButton *SpeedButtonFEORDelete;
    QFrame *PanelFEORFind;
    QLabel *LabelFEORFind;
    QLineEdit *EditFEORFind;

    // The jobs follow the register's current employee; reopen reads them again.
    void follow();
    void reopen();
    // The register is shown: the code list is read again, its columns and
    // its find panel as at the start.
    void showCodes();
    bool editing() const { return ZQueryDolgozo_Feor.isEditing(); }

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

private:
    void build();
    // Picker windows that other parts of the program provide.
    bool openFeorPicker();
    void openWebFeor();
};

} // namespace zenka
