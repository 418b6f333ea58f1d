#pragma once
// "Tulajdonos": the one row of the practice that runs the program (name,
// address, identifiers for the printed headers, staff numbers for the
// statistics). The table has no key, so the row is updated naming it by all
// its columns; a write must touch exactly that one row.
#include "core/templates/EditorPanel.h"
#include "core/templates/PlainWindow.h"
#include "platform/db/Query.h"

class QToolButton;

namespace zenka {

namespace ui {
class NavigatorBar;
class PageControl;
} // namespace ui

class TFormTulajdonos : public PlainWindow {
    Q_OBJECT
public:
    explicit TFormTulajdonos(QWidget *parent = nullptr);

    db::Query ZQueryTulajdonos;

    QWidget *PanelColor;
    ui::PageControl *pages;
    QWidget *DBEditNev;
    ui::NavigatorBar *DBNavColor;
    QToolButton *SpeedButtonPost;
    QToolButton *SpeedButtonExit;
    QToolButton *SpeedButtonHelp;

    void FormShow() override;
    void FormClose() override;
    // F2: only while the row is being edited.
    void DoPost();
    // Esc: drops the edits and closes.
    void DoExit();

private:
    void updateButtons();
    EditorPanel ownerEditors_;
    EditorPanel statisticsEditors_;
};

} // namespace zenka
