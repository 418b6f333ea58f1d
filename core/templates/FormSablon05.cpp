/*
 * Builds a record window whose grid, find panel and editor panel sit on the first tab of a page
 * control, while the navigator stands below the tabs and stays in view on any page. Windows append
 * further tabs with addPage. FormShow applies the colours from the settings, and recordControls
 * describes the first page's grid together with the shared navigator.
 */
#include "core/templates/FormSablon05.h"

#include "core/templates/RecordRoutines.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

TFormSablon05::TFormSablon05(QWidget *parent) : TemplateWindow(QSize(787, 464), QSize(795, 498), parent)
{
    setObjectName(QStringLiteral("FormSablon05"));
    setWindowTitle(QStringLiteral("FormSablon05"));

    PanelRow = new QFrame(PanelClient);
    PanelRow->setObjectName(QStringLiteral("PanelRow"));
    PanelRow->setFixedHeight(4);
    PageControl = new ui::PageControl(PanelClient);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    keys->setPageControl(PageControl);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid = makeGrid(TabSheet1, QStringLiteral("DBGrid"));
    // PanelFind is not assigned in this constructor, yet the page layout below adds it, so keep
    // this call ahead of the layout.
    EditFind = makeFindPanel(TabSheet1, QStringLiteral("Kereső ablak bezárása"))->EditFind;
    PanelAlap = makeEditorPanel(TabSheet1, QStringLiteral("PanelAlap"));
    auto *page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(DBGrid, 1);
    page->addWidget(PanelFind);
    page->addWidget(PanelAlap);
    PageControl->addTab(TabSheet1, QStringLiteral("Törzsadatok <F9>"));

    DBNavPanel = makeNavigator(PanelClient, QStringLiteral("DBNavPanel"));
    SpeedButtonInsert = DBNavPanel->addButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    SpeedButtonPost = DBNavPanel->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonDelete = DBNavPanel->addButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    SpeedButtonCancel = DBNavPanel->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Visszavonás <Esc>"));
    SpeedButtonPrint = DBNavPanel->addButton(QStringLiteral("SpeedButtonPrint"), QStringLiteral("Nyomtatás <F5>"));
    // The help and refresh buttons are set nowhere else in this code, and recordControls reads the
    // refresh pointer, so this call must stay.
    finishNavigator(DBNavPanel, SpeedButtonPost, SpeedButtonHelp, SpeedButton_Refresh);

    auto *layout = new QVBoxLayout(PanelClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_SzuresSav);
    layout->addWidget(PanelRow);
    layout->addWidget(PageControl, 1);
    layout->addWidget(DBNavPanel);

    connect(DBGrid, &ui::DBGrid::keyTyped, this, &TFormSablon05::DBGridKeyPress);
}

// Returns an empty page without a layout, already added as the last tab; the caller fills it.
QWidget *TFormSablon05::addPage(const QString &caption, const QString &name)
{
    auto *page = new QWidget;
    // The count is taken before the page is added, so an unnamed page gets its own position: with
    // TabSheet1 alone the count is 1 and the name becomes TabSheet2.
    page->setObjectName(name.isEmpty() ? QStringLiteral("TabSheet%1").arg(PageControl->count() + 1) : name);
    PageControl->addTab(page, caption);
    return page;
}

// Colours just the first page's panel and grid and the navigator; widgets on pages from addPage
// are not touched here.
void TFormSablon05::FormShow()
{
    const ui::WindowColors c = settingsColors();
    ui::setPanelColor(PanelAlap, c.panel);
    ui::setPanelColor(DBNavPanel, c.navigator);
    DBGrid->setColors(c.grid, c.gridTitle);
    TemplateWindow::FormShow();
}

// The grid is the first page's, whichever tab is shown.
RecordControls TFormSablon05::recordControls()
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
