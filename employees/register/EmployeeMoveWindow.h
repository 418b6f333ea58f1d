#pragma once
// "Hova történjen az adatok áthelyezése?": the target of the employee
// register's move, chosen in the partner and site lists (the partners the
// login may reach, never the patients pseudo-partner), with the progress of
// the move. Shown after its warning; the move itself is the register's
// (TFormDolgozok::MoveEmployeeTo).
#include "employees/register/PartnerSiteLists.h"

#include <QDialog>
#include <functional>
#include <memory>

class QProgressBar;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
class FindPanel;
} // namespace ui
class GridFind;

class EmployeeMoveWindow : public QDialog {
    Q_OBJECT
public:
    explicit EmployeeMoveWindow(QWidget *parent = nullptr);
    ~EmployeeMoveWindow() override;

    PartnerSiteLists lists;
    db::Query &ZQueryPartner;
    db::Query &ZQueryTelephely;

    ui::DBGrid *DBGridMintaJK;    // partners
    ui::DBGrid *siteGrid;          // sites
    ui::FindPanel *partnerFind;        // the partner find (Edit1)
    QProgressBar *ProgressBar;
    QToolButton *SpeedButtonCsere;   // "Áthelyezés indítása"
    QToolButton *closeButton;      // close

    // Moves the register's employee to the site; true when it moved.
    std::function<bool(int partnerKod, int siteKod)> moveTo;

    // The partner list of the login, on its first row, with its sites.
    void OpenLists();
    void PartnerChanged();
    void MoveClick();
    // Milliseconds the finished bar stays in view before the window goes.
    int pauseMs = 1000;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    std::unique_ptr<GridFind> find_;
};

} // namespace zenka
