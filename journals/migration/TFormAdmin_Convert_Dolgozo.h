#pragma once
// The selective import from the older edition into a database in use: the
// old data on the left (partners, the sites of the chosen partner, the
// employees of the chosen site, read from "Partner.db", "PTelep.DB" and
// "Dolgozo.DB" of the chosen folder) and the program's own on the right
// (the partners the login sees, their sites and employees). The buttons
// between them copy one partner with all its sites, one site under the
// chosen partner, or one employee with all his records into the chosen site.
#include "core/templates/PlainWindow.h"
#include "journals/migration/OldDatabase.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace zenka {

namespace ui {
class DBGrid;
}
struct SelectiveOutcome;
class SelectiveImport;

class TFormAdmin_Convert_Dolgozo : public PlainWindow {
    Q_OBJECT
public:
    explicit TFormAdmin_Convert_Dolgozo(QWidget *parent = nullptr);

    // The old side: the folder and its three lists.
    OldDatabase DatabaseImport;
    db::MemTable TableZENKAPartner;
    db::MemTable TableZENKATelephely;   // the sites of the old partner
    db::MemTable TableZENKADolgozo;     // the employees of the old site
    // The new side.
    db::Query ZQueryPartner;
    db::Query ZQueryTelephely;
    db::Query ZQueryDolgozo;

    QLabel *PanelPath;
    QToolButton *folderButton;               // the folder button
    ui::DBGrid *DBGridDest;                  // old partners
    ui::DBGrid *DBGridSour;                  // new partners
    ui::DBGrid *oldSiteGrid;                     // old sites
    ui::DBGrid *newSiteGrid;                     // new sites
    ui::DBGrid *oldEmployeeGrid;                     // old employees
    ui::DBGrid *newEmployeeGrid;                     // new employees
    QToolButton *SpeedButtonPartnerCopyAll;
    QToolButton *SpeedButtonTelephelyCopy;
    QToolButton *copyEmployeeButton;               // one employee
    QProgressBar *copyBar;
    QLabel *statusLabel;                          // the connection and the copy's status

    // Centred on the screen; the lists stay as they were.
    void FormShow() override;
    // The folder dialog, then OpenFolder.
    void SpeedButton2Click();
    // Fills the new lists and connects to the old folder; a folder without
    // the three tables and their fields shows the connection warning, sets
    // OldDataConnectFailed and leaves the old lists empty.
    bool OpenFolder(const QString &folder);
    void SpeedButtonPartnerCopyAllClick();
    void SpeedButtonTelephelyCopyClick();
    void SpeedButton1Click();
    // The new partner list read again on the chosen partner, its sites, and
    // RefreshNewEmployees.
    void RefreshNewPartnerSide();
    // The employees of the chosen new partner and site.
    void RefreshNewEmployees();

    // The fields an old table must have.
    static const QStringList &oldPartnerFields();
    static const QStringList &oldSiteFields();
    static const QStringList &oldEmployeeFields();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool connectOld(const QString &folder);
    void fillOldSites();
    void fillOldEmployees();
    // False, with a message, while no folder is connected.
    bool oldSideReady();
    void status(const QString &text);
    // Runs one copy with the window's status panel and progress bar, then
    // shows how it went.
    void runCopy(const std::function<SelectiveOutcome(SelectiveImport &)> &copy);
    // Moves the grid's list one row for a wheel turn, then refreshes.
    void wheel(ui::DBGrid *grid, QEvent *event);

    OldTable *oldPartners_ = nullptr;
    OldTable *oldSites_ = nullptr;
    OldTable *oldEmployees_ = nullptr;
    bool copying_ = false;
};

} // namespace zenka
