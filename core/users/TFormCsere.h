#pragma once
// The working partner and site chooser: the partners the user may see (the
// login "admin" every partner, any other login its group's; never the
// patients pseudo-partner) with the sites of the selected one. "Rögzítés"
// writes the pair into the user's row, moves the data module's partner and
// site datasets onto it and shows it in the main window's status bar.
#include "core/templates/PlainWindow.h"
#include "platform/db/Query.h"

class QLabel;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
class FindPanel;
class NavigatorBar;
} // namespace ui

class TFormCsere : public PlainWindow {
    Q_OBJECT
public:
    explicit TFormCsere(QWidget *parent = nullptr);

    db::Query ZQueryPartner;
    db::Query ZQueryTelephely;

    ui::DBGrid *DBGridPartner;
    ui::DBGrid *DBGridTelephely;
    ui::FindPanel *PanelFind;
    ui::NavigatorBar *PanelButtons;
    QToolButton *SpeedButtonExit;
    QToolButton *SpeedButtonOk;

    // The partner query for a user row's login name and group.
    static QStringList PartnerSql(const QString &login);

    void FormShow() override;
    void FormClose() override;
    // Reads the sites of the partner under the cursor.
    void ReloadSites();
    // The find edit changed.
    void EditFindChange(const QString &text);
    // Stores the choice (after the two warnings) and closes.
    void SpeedButtonOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool showing_ = false;
};

} // namespace zenka
