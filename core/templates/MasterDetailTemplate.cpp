/*
 * Lays out a master/detail window: a title and a page control with the master records on the first
 * page and their points on the second. The constructor leaves both navigators without buttons, so
 * a derived template adds them with addMasterButton and addPointButton and then calls
 * finishNavigators. After that, masterControls and pointControls describe one page each for the
 * record routines. The progress, duplication and renumbering panels are built hidden and wait for
 * other code to show them.
 */
#include "core/templates/MasterDetailTemplate.h"

#include "core/templates/RecordRoutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

MasterDetailTemplate::MasterDetailTemplate(QSize clientSize, QSize minimumSize, QWidget *parent)
    : TemplateWindow(clientSize, minimumSize, parent)
{
    const QColor panelColor = ui::colorFromBgr(0x008FD9FC);
    const QColor navColor = ui::colorFromBgr(0x0005A2F5);

    // The dots stay as the title until other code sets a text.
    PanelTorzsNev = new QLabel(QStringLiteral("..."), PanelClient);
    PanelTorzsNev->setObjectName(QStringLiteral("PanelTorzsNev"));
    PanelTorzsNev->setAlignment(Qt::AlignCenter);
    PanelTorzsNev->setFixedHeight(22);
    ui::setPanelColor(PanelTorzsNev, navColor);
    PanelRow = makeRowPanel();
    PageControl = makePageControl();

    // Page 1: the master records.
    masterPage = new QWidget;
    masterPage->setObjectName(QStringLiteral("TabSheet1"));
    DBGridTorzs = makeGrid(masterPage, QStringLiteral("DBGridTorzs"));
    // PanelFind is not assigned here, but the column of page 1 adds it below, so this call has to
    // come first.
    EditFind = makeFindPanel(masterPage, QStringLiteral("Kereső ablak bezárása"))->EditFind;
    PanelAlap = makeEditorPanel(masterPage, QStringLiteral("PanelAlap"));
    DBNavPanel = makeNavigator(masterPage, QStringLiteral("DBNavPanel"));

    PanelProgress = new QFrame(masterPage);
    PanelProgress->setObjectName(QStringLiteral("PanelProgress"));
    auto *progress = new QHBoxLayout(PanelProgress);
    progressLabel = new QLabel(QStringLiteral("Törlés folyamatban"), PanelProgress);
    progressLabel->setObjectName(QStringLiteral("Label7"));
    progress->addWidget(progressLabel);
    ProgressBarTorles = new QProgressBar(PanelProgress);
    progress->addWidget(ProgressBarTorles, 1);
    // A Qt layout gives a hidden widget no room, so the strip takes height between the find panel
    // and the editor panel just while it is shown.
    PanelProgress->hide();

    PanelDuplicate = new QFrame(masterPage);
    PanelDuplicate->setObjectName(QStringLiteral("PanelDuplicate"));
    PanelDuplicate->setFrameShape(QFrame::Box);
    ui::setPanelColor(PanelDuplicate, panelColor);
    auto *dup = new QVBoxLayout(PanelDuplicate);
    dup->addWidget(new QLabel(QStringLiteral("A duplikálni kívánt jegyzőkönyv"), PanelDuplicate));
    DBInfoLabelDuplicate1 = new ui::DBInfoLabel(PanelDuplicate);
    DBInfoLabelDuplicate2 = new ui::DBInfoLabel(PanelDuplicate);
    dup->addWidget(DBInfoLabelDuplicate1);
    dup->addWidget(DBInfoLabelDuplicate2);
    ProgressBarDuplicate = new QProgressBar(PanelDuplicate);
    dup->addWidget(ProgressBarDuplicate);
    auto *dupButtons = new QHBoxLayout;
    pointsCancelButton = new QPushButton(QStringLiteral("Mégsem"), PanelDuplicate);
    pointsCancelButton->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButtonDuplicateStart = new QPushButton(QStringLiteral("Duplikálás indítása"), PanelDuplicate);
    SpeedButtonDuplicateStart->setObjectName(QStringLiteral("SpeedButtonDuplicateStart"));
    for (QPushButton *b : {pointsCancelButton, SpeedButtonDuplicateStart}) {
        // In a dialog a QPushButton is auto-default, and Enter typed in a field could then press
        // it. Turning that off leaves these buttons to a deliberate click.
        b->setAutoDefault(false);
        dupButtons->addWidget(b);
    }
    dup->addLayout(dupButtons);
    PanelDuplicate->hide();
    connect(pointsCancelButton, &QPushButton::clicked, this, &MasterDetailTemplate::pointsCancelButtonClick);

    // The grid alone stretches, so when the duplication panel or the progress strip appears, the
    // room comes from the grid and the editors keep their height.
    QVBoxLayout *page1 = tightColumn(masterPage);
    page1->addWidget(DBGridTorzs, 1);
    page1->addWidget(PanelDuplicate);
    page1->addWidget(PanelFind);
    page1->addWidget(PanelProgress);
    page1->addWidget(PanelAlap);
    page1->addWidget(DBNavPanel);

    // Page 2: the numbered points.
    pointsPage = new QWidget;
    pointsPage->setObjectName(QStringLiteral("TabSheet2"));
    DBGridPont = makeGrid(pointsPage, QStringLiteral("DBGridPont"));
    PanelPont = makeEditorPanel(pointsPage, QStringLiteral("PanelPont"));
    DBNavPanel_Pont = makeNavigator(pointsPage, QStringLiteral("DBNavPanel_Pont"));
    PanelTorles = new QFrame(pointsPage);
    PanelTorles->setObjectName(QStringLiteral("PanelTorles"));
    (new QHBoxLayout(PanelTorles))
        ->addWidget(new QLabel(QStringLiteral("Pont törlése és újra sorszámozása folyamatban!"), PanelTorles));
    // Hidden for the same reason as the master page's strip: it takes room under the grid just
    // while points are being deleted and renumbered.
    PanelTorles->hide();
    QVBoxLayout *page2 = tightColumn(pointsPage);
    page2->addWidget(DBGridPont, 1);
    page2->addWidget(PanelTorles);
    page2->addWidget(PanelPont);
    page2->addWidget(DBNavPanel_Pont);

    // The order of these two calls matters: FormShow selects index 0 and expects the master page
    // there.
    PageControl->addTab(masterPage, QStringLiteral("Törzs adatainak felvétele <F9>"));
    PageControl->addTab(pointsPage, QStringLiteral("Jegyzőkönyvi pontok <F9>"));

    QVBoxLayout *layout = tightColumn(PanelClient);
    layout->addWidget(Panel_SzuresSav);
    layout->addWidget(PanelRow);
    layout->addWidget(PanelTorzsNev);
    layout->addWidget(PageControl, 1);

    // Only the master grid is connected, since the points page has no find panel to open.
    connect(DBGridTorzs, &ui::DBGrid::keyTyped, this, &MasterDetailTemplate::DBGridTorzsKeyPress);
}

// The name is also the key by which a button is looked up later, as MasterDetailLists does with
// SpeedButtonHelp, so it must match the name expected there.
void MasterDetailTemplate::addMasterButton(const QString &name, const QString &caption, const QString &hint)
{
    DBNavPanel->addButton(name, caption, hint);
}

// Names on this bar carry the ending _Pont, the suffix that finishNavigators and pointControls
// pass on. It keeps them apart from the master bar's names.
void MasterDetailTemplate::addPointButton(const QString &name, const QString &caption, const QString &hint)
{
    DBNavPanel_Pont->addButton(name, caption, hint);
}

// Call it once both bars have their own buttons; the points bar gets the suffix _Pont for what is
// added here.
void MasterDetailTemplate::finishNavigators()
{
    finishNavigator(DBNavPanel);
    finishNavigator(DBNavPanel_Pont, QStringLiteral("_Pont"));
}

// The title label and the duplication panel are not in the colour lists and keep the constructor's
// colours.
void MasterDetailTemplate::FormShow()
{
    applyColors({PanelAlap, PanelPont, PanelRow}, {DBNavPanel, DBNavPanel_Pont}, {DBGridTorzs, DBGridPont});
    // This drops columns set on the grid before the show, which is why MasterDetailLists::show
    // sets the declared ones again afterwards.
    DBGridPont->resetColumns();
    PageControl->setCurrentIndex(0);
    TemplateWindow::FormShow();
}

// Only closes the panel and moves the focus; no data is touched.
void MasterDetailTemplate::pointsCancelButtonClick()
{
    PanelDuplicate->hide();
    DBGridTorzs->setFocus(Qt::OtherFocusReason);
}

// The empty suffix fits the master bar's plain button names.
RecordControls MasterDetailTemplate::masterControls()
{
    return navigatorControls(DBGridTorzs, DBNavPanel, {}, PanelFind, true);
}

// The null pointer stands for the find panel, which this page does not have.
RecordControls MasterDetailTemplate::pointControls()
{
    return navigatorControls(DBGridPont, DBNavPanel_Pont, QStringLiteral("_Pont"), nullptr, false);
}

} // namespace zenka
