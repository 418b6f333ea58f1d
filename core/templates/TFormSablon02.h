#pragma once
// TFormSablon02: the layout every record window shares. A read-only list grid
// between the row-limit bar and the find panel, the editor panel PanelAlap
// (the window's editors go here) and the navigator bar with the standard
// buttons. The buttons do nothing by themselves: a RecordRoutines controller
// (or the window) binds them.
#include "core/templates/TemplateWindow.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NavigatorBar.h"

class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace zenka {

struct RecordControls;

class TFormSablon02 : public TemplateWindow {
    Q_OBJECT
public:
    explicit TFormSablon02(QWidget *parent = nullptr);

    ui::DBGrid *DBGrid;
    QFrame *PanelAlap;
    ui::NavigatorBar *DBNavPanel;
    QLineEdit *EditFind;
    QToolButton *SpeedButtonPrint;
    QToolButton *SpeedButtonDelete;
    QToolButton *SpeedButtonInsert;
    QToolButton *SpeedButtonPost;
    QToolButton *SpeedButtonCancel;
    QToolButton *SpeedButtonHelp;
    QToolButton *SpeedButton_Refresh;

    // The template's show handler: colours of the window, the editor panel,
    // the navigator and the grid, then the shared part.
    void FormShow() override;
    // Key typed in the grid: opens the find panel for a letter or digit.
    void DBGridKeyPress(const QString &typed);

    // The controls a RecordRoutines controller of the main list works with.
    RecordControls recordControls();

protected:
    // The template's places for a window's own panels: a strip at the top of
    // the window (above the row-limit bar) and a panel right of the grid.
    void placeAtTop(QWidget *strip);
    void placeBesideGrid(QWidget *panel);
    // A strip right above the editor panel (its top line).
    void placeAboveEditors(QWidget *strip);

private:
    QVBoxLayout *column_;
    QHBoxLayout *gridRow_;
};

} // namespace zenka
