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
    const QColor gridColor = ui::colorFromBgr(0x00E0F3F3);

    PanelRow = new QFrame(PanelClient);
    PanelRow->setObjectName(QStringLiteral("PanelRow"));
    PanelRow->setFixedHeight(4);
    PageControl = new ui::PageControl(PanelClient);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    keys->setPageControl(PageControl);

    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid = new ui::DBGrid(TabSheet1);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColors(gridColor, ui::colorFromBgr(0x00B5E4F2));
    PanelFind = new ui::FindPanel(QStringLiteral("Kereső ablak bezárása"), TabSheet1);
    ui::setPanelColor(PanelFind, ui::colorFromBgr(0x000080FF));
    EditFind = PanelFind->EditFind;
    ui::setEditColor(EditFind, gridColor);
    PanelAlap = new QFrame(TabSheet1);
    PanelAlap->setObjectName(QStringLiteral("PanelAlap"));
    PanelAlap->setMinimumHeight(78);
    PanelAlap->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui::setPanelColor(PanelAlap, ui::colorFromBgr(0x008FD9FC));
    auto *page = new QVBoxLayout(TabSheet1);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(DBGrid, 1);
    page->addWidget(PanelFind);
    page->addWidget(PanelAlap);
    PageControl->addTab(TabSheet1, QStringLiteral("Törzsadatok <F9>"));

    DBNavPanel = new ui::NavigatorBar(PanelClient);
    DBNavPanel->setObjectName(QStringLiteral("DBNavPanel"));
    ui::setPanelColor(DBNavPanel, ui::colorFromBgr(0x0005A2F5));
    SpeedButtonInsert = DBNavPanel->addButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    SpeedButtonPost = DBNavPanel->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonDelete = DBNavPanel->addButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    SpeedButtonCancel = DBNavPanel->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Visszavonás <Esc>"));
    SpeedButtonPrint = DBNavPanel->addButton(QStringLiteral("SpeedButtonPrint"), QStringLiteral("Nyomtatás <F5>"));
    SpeedButtonHelp = DBNavPanel->addButton(QStringLiteral("SpeedButtonHelp"), {}, QStringLiteral("Segítség a programhoz"),
                                            QStyle::SP_MessageBoxQuestion);
    DBNavPanel->addStretch();
    SpeedButton_Refresh = DBNavPanel->addButton(QStringLiteral("SpeedButton_Refresh"), {},
                                                QStringLiteral("Tábla frissítése"), QStyle::SP_BrowserReload);
    SpeedButtonPost->setEnabled(false);

    auto *layout = new QVBoxLayout(PanelClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel_SzuresSav);
    layout->addWidget(PanelRow);
    layout->addWidget(PageControl, 1);
    layout->addWidget(DBNavPanel);

    connect(DBGrid, &ui::DBGrid::keyTyped, this, &TFormSablon05::DBGridKeyPress);
}

QWidget *TFormSablon05::addPage(const QString &caption, const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name.isEmpty() ? QStringLiteral("TabSheet%1").arg(PageControl->count() + 1) : name);
    PageControl->addTab(page, caption);
    return page;
}

void TFormSablon05::FormShow()
{
    const ui::WindowColors c = settingsColors();
    ui::setPanelColor(PanelAlap, c.panel);
    ui::setPanelColor(DBNavPanel, c.navigator);
    DBGrid->setColors(c.grid, c.gridTitle);
    TemplateWindow::FormShow();
}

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
