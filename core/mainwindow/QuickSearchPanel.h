#pragma once
// The main window's quick employee search (top of the window): "Dolgozó
// keresése:" with its edit, the option panel (by name or by TAJ number) and
// the result list of every employee the user may reach (a login other than
// "admin" reaches only the employees of its group's partners). A double
// click on the list opens the employee register on that one employee: the
// user's working partner and site are set to the employee's while the
// register is shown (jump mode, programState().JumpDolgozoKod), and restored
// afterwards.
#include "platform/db/Query.h"

#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
}

class QuickSearchPanel : public QFrame {
    Q_OBJECT
public:
    explicit QuickSearchPanel(QWidget *parent = nullptr);
    ~QuickSearchPanel() override;

    // The list's lines for a login: every employee for "admin", else those of
    // the partners of the user's group (:usergroup), and the patients for a
    // user with the patients right.
    static QStringList EmployeeSql(const QString &login, bool patients = false);

    // Shows the employee register modally (the main window's way of opening it).
    std::function<void()> openRegister;
    // The status bar's partner and site panels, which name the working
    // partner and site while the register is shown.
    QLabel *partnerPanel = nullptr;
    QLabel *sitePanel = nullptr;

    QLineEdit *EditFind;
    QToolButton *SpeedButtonClear;
    QToolButton *SpeedButtonOptions;
    QFrame *PanelOption;
    QRadioButton *byNameButton;   // by name
    QRadioButton *byTajButton;   // by TAJ number
    ui::DBGrid *DBGridFind;

    db::Query ZQueryDolgozo;
    db::Query ZQueryPartner;
    db::Query ZQueryTelephely;

    // (Re)loads the list for the logged-in user: at the first show and after
    // the commands that may have added employees.
    void reload();
    void closeDatasets();
    // Lists nobody and takes no input until reload() (no user is logged in).
    void clear();

    void EditFindChange(const QString &text);
    void RadioButton1Click();
    void RadioButton2Click();
    void DBGridFindDblClick();

private:
    void showNames(int partnerKod, int siteKod);
};

} // namespace zenka
