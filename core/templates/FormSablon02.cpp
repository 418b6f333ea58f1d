/*
 * Builds a one-page record window from a stack of widgets: filter strip, grid, find panel, editor
 * panel and navigator bar. The constructor creates the widgets with fixed colours, and FormShow
 * replaces most of those with the colours from the settings before the base class does its part.
 * Typing in the grid leads to the find panel. The window handles no records itself: recordControls
 * hands its widgets to the code that does.
 */
#include "core/templates/FormSablon02.h"

#include "core/templates/RecordRoutines.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

TFormSablon02::TFormSablon02(QWidget *parent) : TemplateWindow(QSize(787, 464), QSize(795, 498), parent)
{
    setObjectName(QStringLiteral("FormSablon02"));
    setWindowTitle(QStringLiteral("FormSablon02"));

    DBGrid = new ui::DBGrid(PanelClient);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColors(ui::colorFromBgr(0x00E0F3F3), ui::colorFromBgr(0x00B5E4F2));

    PanelFind = new ui::FindPanel(QStringLiteral("Keresőablak bezárása"), PanelClient);
    ui::setPanelColor(PanelFind, ui::colorFromBgr(0x000080FF));
    // The same field under the window's own name: it belongs to PanelFind and lives no longer than
    // that panel does.
    EditFind = PanelFind->EditFind;
    ui::setEditColor(EditFind, ui::colorFromBgr(0x00E0F3F3));

    PanelAlap = new QFrame(PanelClient);
    PanelAlap->setObjectName(QStringLiteral("PanelAlap"));
    // With the Fixed policy the panel takes the height its contents ask for, and the minimum keeps
    // it at 78 while they ask for less.
    PanelAlap->setMinimumHeight(78);
    PanelAlap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui::setPanelColor(PanelAlap, ui::colorFromBgr(0x008FD9FC));

    DBNavPanel = new ui::NavigatorBar(PanelClient);
    DBNavPanel->setObjectName(QStringLiteral("DBNavPanel"));
    ui::setPanelColor(DBNavPanel, ui::colorFromBgr(0x0005A2F5));
    SpeedButtonPrint = DBNavPanel->addButton(QStringLiteral("SpeedButtonPrint"), QStringLiteral("Nyomtatás <F5>"));
    SpeedButtonDelete = DBNavPanel->addButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    SpeedButtonInsert = DBNavPanel->addButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    SpeedButtonPost = DBNavPanel->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonCancel = DBNavPanel->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Mégsem <Esc>"));
    SpeedButtonHelp = DBNavPanel->addButton(QStringLiteral("SpeedButtonHelp"), {}, QStringLiteral("Segítség a programhoz"),
                                            QStyle::SP_MessageBoxQuestion);
    DBNavPanel->addStretch();
    SpeedButton_Refresh = DBNavPanel->addButton(QStringLiteral("SpeedButton_Refresh"), {},
                                                QStringLiteral("Tábla frissítése"), QStyle::SP_BrowserReload);
    // A new window has no edit to save yet.
    SpeedButtonPost->setEnabled(false);

    auto *layout = new QVBoxLayout(PanelClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_SzuresSav);
    // The stretch of 1 gives the grid the spare height when the window grows; the other rows have
    // no stretch.
    layout->addWidget(DBGrid, 1);
    layout->addWidget(PanelFind);
    layout->addWidget(PanelAlap);
    layout->addWidget(DBNavPanel);

    connect(DBGrid, &ui::DBGrid::keyTyped, this, &TFormSablon02::DBGridKeyPress);
    connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
}

// The base FormShow comes last, so the window already has its configured colours when the shared
// part runs.
void TFormSablon02::FormShow()
{
    const ui::WindowColors c = settingsColors();
    ui::setPanelColor(PanelAlap, c.panel);
    ui::setPanelColor(DBNavPanel, c.navigator);
    DBGrid->setColors(c.grid, c.gridTitle);
    TemplateWindow::FormShow();
}

void TFormSablon02::DBGridKeyPress(const QString &typed) { openFindPanel(typed); }

// Copies pointers, not widgets, so the result must not outlive the window. The help button is not
// among them, as the constructor connects its click directly.
RecordControls TFormSablon02::recordControls()
{
    RecordControls c;
    c.window = this;
    c.grid = DBGrid;
    c.find = PanelFind;
    c.navigatorFocus = DBNavPanel;
    c.insert = SpeedButtonInsert;
    c.post = SpeedButtonPost;
    c.remove = SpeedButtonDelete;
    c.cancel = SpeedButtonCancel;
    c.print = SpeedButtonPrint;
    c.refresh = SpeedButton_Refresh;
    c.paging = true;
    return c;
}

} // namespace zenka
