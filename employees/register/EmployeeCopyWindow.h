#pragma once
// "Dolgozó másolása": the employee register's copy of an employee's personal
// data into a new row at the user's working partner and site, for one who
// changed employer. Shown after its explanation (Panel10). The list holds
// every employee and patient the login may reach (a login other than "admin"
// only its group's partners'), or those of a site chosen in the partner and
// site lists. The copy itself is the register's (TFormDolgozok::CopyEmployee).
#include "employees/register/PartnerSiteLists.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QRadioButton;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
class FindPanel;
} // namespace ui
class GridFind;

// The explanation before the copy and the warning before the move: their
// lines, "Tovább" and "Mégsem"; the move's has the check box that enables
// "Tovább". Accepted by "Tovább".
class TransferNotice : public QDialog {
    Q_OBJECT
public:
    TransferNotice(const QString &name, const QStringList &lines, const QString &checkCaption, QWidget *parent = nullptr);
    QCheckBox *withRecordsCheck = nullptr;
    QToolButton *Next;     // "Tovább"
    QToolButton *Cancel;   // "Mégsem"
};

class EmployeeCopyWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmployeeCopyWindow(QWidget *parent = nullptr);
    ~EmployeeCopyWindow() override;

    // The employee list's lines: everyone the login reaches, or one site's employees.
    static QStringList CopySql(const QString &login, bool bySite);

    db::Query ZQueryCopyDolgozo;
    PartnerSiteLists lists;
    db::Query &ZQueryPartner;
    db::Query &ZQueryTelephely;

    ui::DBGrid *DBGridD;
    QFrame *PanelMasol;
    QRadioButton *allEmployeesChoice;   // "Minden dolgozó megjelenítése"
    QRadioButton *bySiteChoice;   // "Dolgozók szűrése Telephely szerint"
    QFrame *PanelCopyPT;
    ui::DBGrid *partnerGrid;          // partners
    ui::DBGrid *siteGrid;          // sites
    ui::FindPanel *PanelCopyFind;
    QToolButton *copyButton;   // "Kiválasztott dolgozó másolása"
    QToolButton *closeButton;   // close

    // Copies the chosen employee (the register's copy); true closes the window.
    std::function<bool(db::Dataset &chosen)> copyEmployee;

    // Opens the list of everyone (the window's first state).
    void ShowAll();
    void ShowBySite();
    void PartnerChanged();
    void SiteChanged();
    void CopyClick();

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<GridFind> find_;
};

} // namespace zenka
