#pragma once
// TFormSablon05: the tabbed single-list template of the workplace survey. One
// page "Törzsadatok <F9>" holds the grid, the editor panel and the find panel;
// the window adds its further pages. The navigator sits below the pages:
// insert, save, delete, "Visszavonás <Esc>", print, help, refresh.
#include "core/templates/TemplateWindow.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/PageControl.h"

class QLineEdit;
class QToolButton;

namespace zenka {

struct RecordControls;

class TFormSablon05 : public TemplateWindow {
    Q_OBJECT
public:
    explicit TFormSablon05(QWidget *parent = nullptr);

    QFrame *PanelRow;
    ui::PageControl *PageControl;
    QWidget *listPage;
    ui::DBGrid *DBGrid;
    QLineEdit *EditFind;
    QFrame *PanelAlap;
    ui::NavigatorBar *DBNavPanel;
    QToolButton *SpeedButtonInsert;
    QToolButton *SpeedButtonPost;
    QToolButton *SpeedButtonDelete;
    QToolButton *SpeedButtonCancel;
    QToolButton *SpeedButtonPrint;
    QToolButton *SpeedButtonHelp;
    QToolButton *SpeedButton_Refresh;

    // Adds a page after the first; its caption should end with " <F9>".
    QWidget *addPage(const QString &caption, const QString &name = {});

    void FormShow() override;
    void DBGridKeyPress(const QString &typed) { openFindPanel(typed); }
    RecordControls recordControls();
};

} // namespace zenka
