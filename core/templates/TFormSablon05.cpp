/*
 * Builds a record window whose list, find panel and editors share the first page of a page
 * control. The limit bar, PanelRow and the navigator lie outside the pages, so they stay in view
 * whichever page is open. The constructor makes the first page, and a subclass calls addPage for
 * the others, filling the widget it gets back. FormShow colours the controls before the shared
 * part runs, and recordControls passes the grid, navigator and find panel to a controller.
 */
#include "core/templates/TFormSablon05.h"

#include "core/templates/RecordRoutines.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

TFormSablon05::TFormSablon05(QWidget *parent) : TemplateWindow(QSize(787, 464), QSize(795, 498), parent)
{
    setObjectName(QStringLiteral("FormSablon05"));
    setWindowTitle(QStringLiteral("FormSablon05"));

    PanelRow = makeRowPanel();
    PageControl = makePageControl();

    // Created without a parent; addTab below hands it to the page control once its contents are
    // laid out.
    listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("TabSheet1"));
    DBGrid = makeGrid(listPage, QStringLiteral("DBGrid"));
    // The find panel belongs to the list page, so it goes out of sight with the grid when another
    // page is opened.
    EditFind = makeFindPanel(listPage, QStringLiteral("Kereső ablak bezárása"))->EditFind;
    PanelAlap = makeEditorPanel(listPage, QStringLiteral("PanelAlap"));
    QVBoxLayout *page = tightColumn(listPage);
    page->addWidget(DBGrid, 1);
    page->addWidget(PanelFind);
    page->addWidget(PanelAlap);
    PageControl->addTab(listPage, QStringLiteral("Törzsadatok <F9>"));

    DBNavPanel = makeNavigator(PanelClient, QStringLiteral("DBNavPanel"));
    SpeedButtonInsert = DBNavPanel->addButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    SpeedButtonPost = DBNavPanel->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonDelete = DBNavPanel->addButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    SpeedButtonCancel = DBNavPanel->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Visszavonás <Esc>"));
    SpeedButtonPrint = DBNavPanel->addButton(QStringLiteral("SpeedButtonPrint"), QStringLiteral("Nyomtatás <F5>"));
    finishNavigator(DBNavPanel);
    SpeedButtonHelp = DBNavPanel->button(QStringLiteral("SpeedButtonHelp"));
    SpeedButton_Refresh = DBNavPanel->button(QStringLiteral("SpeedButton_Refresh"));

    QVBoxLayout *layout = tightColumn(PanelClient);
    layout->addWidget(Panel_SzuresSav);
    layout->addWidget(PanelRow);
    // The pages take all the spare height; the bars around them have no stretch.
    layout->addWidget(PageControl, 1);
    layout->addWidget(DBNavPanel);

    connect(DBGrid, &ui::DBGrid::keyTyped, this, &TFormSablon05::DBGridKeyPress);
}

QWidget *TFormSablon05::addPage(const QString &caption, const QString &name)
{
    auto *page = new QWidget;
    // The default name uses the number of pages before this one is added: with only the list page,
    // count() is 1 and the new page becomes TabSheet2. Named pages count too, so an unnamed third
    // page is TabSheet3 whatever the second is called. Calling addTab first would shift the
    // numbers by one.
    page->setObjectName(name.isEmpty() ? QStringLiteral("TabSheet%1").arg(PageControl->count() + 1) : name);
    PageControl->addTab(page, caption);
    return page;
}

void TFormSablon05::FormShow()
{
    // PanelAlap, the navigator and the grid are coloured here; pages made by addPage are not in
    // these lists.
    applyColors({PanelAlap}, {DBNavPanel}, {DBGrid});
    TemplateWindow::FormShow();
}

RecordControls TFormSablon05::recordControls()
{
    return navigatorControls(DBGrid, DBNavPanel, {}, PanelFind, true);
}

} // namespace zenka
