#pragma once
// "Tulajdonos": the one row of the practice that runs the program (name,
// address, identifiers for the printed headers, staff numbers for the
// statistics). The table has no key: the row is updated naming it by the
// old values of the columns this window changes (SetUpOwnerQuery); a write
// must touch exactly that one row.
#include "core/templates/EditorPanel.h"
#include "core/templates/SingleRowEditor.h"
#include "platform/db/Query.h"

class QToolButton;

namespace zenka {

namespace ui {
class NavigatorBar;
class PageControl;
} // namespace ui

class TFormTulajdonos : public SingleRowEditor {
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
    // Esc: drops the edits and closes.
    void DoExit();

protected:
    void focusFirstEditor() override;
    // Report headers use the new values.
    void refreshSharedCopy() override;

private:
    EditorPanel ownerEditors_;
    EditorPanel statisticsEditors_;
};

} // namespace zenka
