#pragma once
// The layout that TFormSablon03 and TFormSablon04 share: a title panel above
// a page control of two pages, the master records (grid, find panel, editor
// panel, navigator, delete progress strip, duplication panel) and their
// numbered points (grid, editor panel, navigator, renumbering strip). The two
// templates differ in their navigators' buttons and in size.
#include "core/templates/TemplateWindow.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/PageControl.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace zenka {

struct RecordControls;

class MasterDetailTemplate : public TemplateWindow {
    Q_OBJECT
public:
    MasterDetailTemplate(QSize clientSize, QSize minimumSize, QWidget *parent = nullptr);

    QLabel *PanelTorzsNev;
    QFrame *PanelRow;
    ui::PageControl *PageControl;
    QWidget *masterPage;
    QWidget *pointsPage;
    // page 1: master records
    ui::DBGrid *DBGridTorzs;
    QLineEdit *EditFind;
    QFrame *PanelAlap;
    ui::NavigatorBar *DBNavPanel;
    QFrame *PanelProgress;
    QLabel *progressLabel;                      // "Törlés folyamatban"
    QProgressBar *ProgressBarTorles;
    QFrame *PanelDuplicate;
    ui::DBInfoLabel *DBInfoLabelDuplicate1;
    ui::DBInfoLabel *DBInfoLabelDuplicate2;
    QProgressBar *ProgressBarDuplicate;
    QPushButton *pointsCancelButton;            // "Mégsem"
    QPushButton *SpeedButtonDuplicateStart;
    // page 2: points
    ui::DBGrid *DBGridPont;
    QFrame *PanelPont;
    ui::NavigatorBar *DBNavPanel_Pont;
    QFrame *PanelTorles;

    // Colours (also of the points panel and the spacer), the points grid's
    // default columns, the first page, then the shared part.
    void FormShow() override;
    void DBGridTorzsKeyPress(const QString &typed) { openFindPanel(typed); }
    // Closes the duplication panel and returns to the master grid.
    void pointsCancelButtonClick();

    // Controls for a controller of the master list and of the points.
    RecordControls masterControls();
    RecordControls pointControls();

protected:
    // Adds the navigators' buttons (the templates differ here).
    void addMasterButton(const QString &name, const QString &caption, const QString &hint = {});
    void addPointButton(const QString &name, const QString &caption, const QString &hint = {});
    void finishNavigators();
};

} // namespace zenka
