/*
 * Keeps a dialog's client panel centred and sized, carries the paging state between windows
 * through AppSettings, and looks after the datasets of the window derived from it. The constructor
 * sets fixed colours and a first size; a derived class then adds its parts with the make functions
 * and registers its queries with addQuery. A show by the program runs FormShow and then widens the
 * panel for its lists; a hide by the program closes the registered datasets, so the next show has
 * to open them again. Leaving through done() first asks about typed values.
 */
#include "core/templates/TemplateWindow.h"

#include "core/help/ShowHelpTopic.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/templates/ListRoom.h"
#include "core/templates/RecordRoutines.h"
#include "core/templates/TemplateFont.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TypedRows.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <algorithm>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QFrame>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {
// The window's width beside its client panel: the margins the form kept.
constexpr int kClientEdges = 795 - TemplateWindow::ClientPanelWidth;
} // namespace

TemplateWindow::TemplateWindow(QSize clientSize, QSize minimumSize, QWidget *parent)
    : QDialog(parent), PanelClient(new QWidget(this)), Panel_SzuresSav(new ui::RowLimitBar(PanelClient)),
      keys(new ui::KeyRules(this))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    PanelClient->setGeometry(4, 4, ClientPanelWidth, clientSize.height() - 10);
    QFont f = TemplateFont();
    f.setPointSize(8);
    setFont(f);
    // The form gives outer sizes while Qt takes the client size: an outer minimum of 795 x 580
    // becomes 787 x 546 here.
    setMinimumSize(minimumSize.width() - FrameWidth, minimumSize.height() - FrameHeight);
    resize(clientSize);
    // Every help button of a template window shows its topic in the help window.
    connect(this, &TemplateWindow::helpRequested, this, [](int topic) { ShowHelpTopic(topic); });
    ui::setPanelColor(this, ui::colorFromBgr(0x0077D0FB));
    ui::setPanelColor(Panel_SzuresSav, ui::colorFromBgr(0x002CB7FA));
    connect(Panel_SzuresSav->SpeedButtonLimitOn, &QToolButton::clicked, this, [this] {
        SpeedButtonLimitOnClick();
        emit limitClicked();
    });
    // limitClicked follows whichever answer the question got, since the handler's result is not
    // looked at here.
    connect(Panel_SzuresSav->SpeedButtonLimitOff, &QToolButton::clicked, this, [this] {
        SpeedButtonLimitOffClick();
        emit limitClicked();
    });
    // A click on a navigator bar gives the bar the focus (so that an editor
    // being typed in is left); the control it came from is kept.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Only a move inside this window counts; focus arriving from another window or from
        // nowhere leaves the remembered control as it was.
        if (old && now && qobject_cast<ui::NavigatorBar *>(now) && now->window() == this && old->window() == this)
            focusBeforeBar_ = old;
    });
    FormCreate();
}

void TemplateWindow::restoreFocusBeforeBarClick()
{
    // The focus moves back only while it still sits on a navigator bar, so a control the user has
    // gone to since keeps it. The QPointer is null once the remembered control is destroyed.
    if (focusBeforeBar_ && qobject_cast<ui::NavigatorBar *>(focusWidget()) && focusBeforeBar_->isVisible()
        && focusBeforeBar_->isEnabled())
        focusBeforeBar_->setFocus(Qt::OtherFocusReason);
}

void TemplateWindow::FormCreate()
{
    resize(minimumSize());
    // A window not yet shown gets its resize event only at show, so the panel is placed here
    // directly.
    FormResize();
}

int TemplateWindow::currentPage() const { return Panel_SzuresSav->Label_Of_No->text().trimmed().toInt(); }

void TemplateWindow::setCurrentPage(int page) { Panel_SzuresSav->Label_Of_No->setText(QString::number(page)); }

ui::WindowColors TemplateWindow::settingsColors()
{
    const MainTableType &s = AppSettings();
    return {ui::colorFromBgr(s.FormColor), ui::colorFromBgr(s.PanelColor), ui::colorFromBgr(s.GridColor),
            ui::colorFromBgr(s.GridTitleColor), ui::colorFromBgr(s.DBNavColor)};
}

void TemplateWindow::FormShow()
{
    ui::setPanelColor(this, settingsColors().form);
    setCurrentPage(1);
    Panel_SzuresSav->Label_limit->setText(QString::number(AppSettings().LimitNum));
    // The page starts again at 1 on each show, but the paging state comes from AppSettings, so a
    // switch made in another window carries over. Calling the handler directly emits no
    // limitClicked, so no reload is asked for here.
    if (AppSettings().NoLimit)
        Panel_SzuresSav->showPaging(false);
    else
        SpeedButtonLimitOnClick();
}

void TemplateWindow::FormResize()
{
    // Integer division rounds towards zero, as the form's rule does.
    const int width = std::max(int(ClientPanelWidth), std::min(clientWidth_, windowWidth() - kClientEdges));
    // With a width() of 1000 and clientWidth_ 778 the panel stays 778 wide and left is (1008 - 778
    // - 17) / 2 + 4 = 110; with a width() of 787 it is 4.
    const int left = (windowWidth() - width - kClientEdges) / 2 + 4;
    // The outer height less 44 is height() - 10, the same as in the constructor's first geometry.
    PanelClient->setGeometry(left, PanelClient->y(), width, windowHeight() - 44);
}

void TemplateWindow::fitClientToLists()
{
    const QScreen *shownOn = screen();
    const int widest = shownOn ? shownOn->availableGeometry().width() - 2 * FrameWidth : width();
    int shortBy = ListShortfall(*PanelClient);
    const int widthBefore = width();
    // A few steps: two short lists side by side share what one step gives.
    for (int step = 0; step < 6 && shortBy > 0; ++step) {
        const int before = PanelClient->width();
        // A list 40 short in a panel of 778 asks for 818; a narrower window then grows to 818 + 17
        // - 8 = 827, or to the screen's limit.
        clientWidth_ = before + shortBy;
        if (windowWidth() - kClientEdges < clientWidth_ && width() < widest)
            resize(std::min(widest, clientWidth_ + kClientEdges - FrameWidth), height());
        // Needed also when the window was wide enough already and no resize took place.
        FormResize();
        // The layouts must have run before the lists are measured again, else the old widths would
        // be read.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int left = ListShortfall(*PanelClient);
        // No room left, or a list the width does not reach (inside a panel of
        // a fixed width): the panel keeps the width that helped.
        if (PanelClient->width() == before || left >= shortBy) {
            if (left >= shortBy) {
                clientWidth_ = before;
                FormResize();
            }
            break;
        }
        shortBy = left;
    }
    // A window grown wider is placed again on the screen, as it was placed
    // at its first size.
    if (width() != widthBefore)
        ui::placeOnScreen(*this);
}

void TemplateWindow::SpeedButtonLimitOnClick()
{
    AppSettings().NoLimit = false;
    Panel_SzuresSav->showPaging(true);
}

bool TemplateWindow::SpeedButtonLimitOffClick()
{
    if (!ui::askYes(LimitOffQuestion(), kLimitTitle))
        return false;
    AppSettings().NoLimit = true;
    Panel_SzuresSav->showPaging(false);
    return true;
}

void TemplateWindow::EditFindExit()
{
    if (PanelFind)
        PanelFind->hidePanel();
}

void TemplateWindow::SpeedButtonPanelSearchCloseClick() { EditFindExit(); }

bool TemplateWindow::opensFindPanel(const QString &typed)
{
    if (typed.isEmpty())
        return false;
    const QChar c = typed[0];
    // Digits lie below 'A' in code order and so are named on their own. Everything from 'A' up
    // passes, accented letters and signs such as '[' included; a space or '-' does not.
    return c.unicode() >= 'A' || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool TemplateWindow::openFindPanel(const QString &typed)
{
    if (!PanelFind || !opensFindPanel(typed))
        return false;
    PanelFind->openWith(typed.left(1));
    return true;
}

void TemplateWindow::addDataset(db::Dataset *dataset) { datasets_ << dataset; }

void TemplateWindow::addQuery(db::Query &query, const QString &name, QStringList sql)
{
    query.setObjectName(name);
    // Without a data module the query is still named and kept, but gets no connection here.
    if (hasDM())
        query.setConnection(&DM().ZConnection);
    query.sql = std::move(sql);
    addDataset(&query);
}

db::Dataset *TemplateWindow::findDataset(const QString &name) const
{
    // A dataset without an object name would otherwise match an empty name.
    if (name.isEmpty())
        return nullptr;
    // The window's own dataset wins over one of the same name in the data module's registry.
    for (const auto &d : datasets_)
        if (d && d->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return hasDM() ? DM().registry.find(name) : nullptr;
}

void TemplateWindow::FormClose()
{
    // The list does not own its datasets: an entry whose dataset is gone has turned null and is
    // skipped.
    for (const auto &d : datasets_)
        if (d)
            d->close();
}

void TemplateWindow::bindHelpButton(QToolButton *button, int topic)
{
    if (button)
        connect(button, &QToolButton::clicked, this, [this, topic] {
            if (topic)
                emit helpRequested(topic);
        });
}

QList<RecordRoutines *> TemplateWindow::routineSets() const
{
    QList<RecordRoutines *> sets;
    for (const auto &r : routineSets_)
        if (r)
            sets << r;
    return sets;
}

void TemplateWindow::addRoutineSet(RecordRoutines *routines) { routineSets_ << routines; }

bool TemplateWindow::holdsTypedRow() const
{
    // Nothing in this class puts a routine set's dataset among datasets_, so both lists are
    // searched.
    for (const auto &r : routineSets_)
        if (r && r->dataset().holdsTyped())
            return true;
    for (const auto &d : datasets_)
        if (d && d->holdsTyped())
            return true;
    return false;
}

void TemplateWindow::done(int result)
{
    // Returning without QDialog::done keeps the dialog open and its result unset. A window already
    // hidden asks nothing.
    if (isVisible() && !MayDropTypedValues(holdsTypedRow()))
        return;
    QDialog::done(result);
}

void TemplateWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Spontaneous events come from the window system, as when the window is minimised; its
    // datasets stay open then.
    if (!event->spontaneous())
        FormClose();
}

void TemplateWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // An error of a window's show handler is reported; the window stays usable.
    if (!event->spontaneous()) {
        ui::guarded([this] { FormShow(); });
        // Runs after FormShow, so that lists filled by it are measured with their items.
        fitClientToLists();
        // A page brought forward may hold lists of its own.
        if (!followsPages_) {
            // Done once per window, as a second show would otherwise connect every tab widget
            // again. The search waits for the first show because derived constructors have added
            // their pages by then.
            followsPages_ = true;
            for (QTabWidget *pages : PanelClient->findChildren<QTabWidget *>())
                connect(pages, &QTabWidget::currentChanged, this, [this] { fitClientToLists(); });
        }
    }
}

void TemplateWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TemplateWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

ui::DBGrid *TemplateWindow::makeGrid(QWidget *parent, const QString &name)
{
    auto *grid = new ui::DBGrid(parent);
    grid->setObjectName(name);
    // These colours hold until applyColors puts those of the settings in their place.
    grid->setColors(ui::colorFromBgr(0x00E0F3F3), ui::colorFromBgr(0x00B5E4F2));
    return grid;
}

ui::FindPanel *TemplateWindow::makeFindPanel(QWidget *parent, const QString &closeHint)
{
    // openFindPanel and EditFindExit act on this pointer; a second call moves them to the newer
    // panel.
    PanelFind = new ui::FindPanel(closeHint, parent);
    ui::setPanelColor(PanelFind, ui::colorFromBgr(0x000080FF));
    ui::setEditColor(PanelFind->EditFind, ui::colorFromBgr(0x00E0F3F3));
    return PanelFind;
}

QFrame *TemplateWindow::makeEditorPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setMinimumHeight(78);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui::setPanelColor(panel, ui::colorFromBgr(0x008FD9FC));
    return panel;
}

ui::NavigatorBar *TemplateWindow::makeNavigator(QWidget *parent, const QString &name)
{
    auto *bar = new ui::NavigatorBar(parent);
    bar->setObjectName(name);
    ui::setPanelColor(bar, ui::colorFromBgr(0x0005A2F5));
    return bar;
}

QFrame *TemplateWindow::makeRowPanel()
{
    auto *row = new QFrame(PanelClient);
    row->setObjectName(QStringLiteral("PanelRow"));
    row->setFixedHeight(4);
    return row;
}

ui::PageControl *TemplateWindow::makePageControl()
{
    auto *pages = new ui::PageControl(PanelClient);
    pages->setObjectName(QStringLiteral("PageControl"));
    keys->setPageControl(pages);
    return pages;
}

void TemplateWindow::finishNavigator(ui::NavigatorBar *bar, const QString &suffix)
{
    // Call this after the bar's other buttons are added: what follows the stretch stands at the
    // far end, and the save button is looked up by its name.
    bar->addButton(QStringLiteral("SpeedButtonHelp") + suffix, {}, QStringLiteral("Segítség a programhoz"),
                   QStyle::SP_MessageBoxQuestion);
    bar->addStretch();
    bar->addButton(QStringLiteral("SpeedButton_Refresh") + suffix, {}, QStringLiteral("Tábla frissítése"),
                   QStyle::SP_BrowserReload);
    if (QToolButton *post = bar->button(QStringLiteral("SpeedButtonPost") + suffix))
        post->setEnabled(false);
}

RecordControls TemplateWindow::navigatorControls(ui::DBGrid *grid, ui::NavigatorBar *bar, const QString &suffix,
                                                 ui::FindPanel *find, bool paging)
{
    RecordControls c;
    c.window = this;
    c.grid = grid;
    c.find = find;
    c.navigatorFocus = bar;
    // The buttons are found by object name, so the bar must be complete, finishNavigator included,
    // before this runs with the same suffix.
    c.insert = bar->button(QStringLiteral("SpeedButtonInsert") + suffix);
    c.post = bar->button(QStringLiteral("SpeedButtonPost") + suffix);
    c.remove = bar->button(QStringLiteral("SpeedButtonDelete") + suffix);
    c.cancel = bar->button(QStringLiteral("SpeedButtonCancel") + suffix);
    c.print = bar->button(QStringLiteral("SpeedButtonPrint") + suffix);
    c.refresh = bar->button(QStringLiteral("SpeedButton_Refresh") + suffix);
    c.paging = paging;
    return c;
}

void TemplateWindow::applyColors(std::initializer_list<QWidget *> panels, std::initializer_list<QWidget *> navigators,
                                 std::initializer_list<ui::DBGrid *> grids)
{
    const ui::WindowColors c = settingsColors();
    for (QWidget *w : panels)
        ui::setPanelColor(w, c.panel);
    for (QWidget *w : navigators)
        ui::setPanelColor(w, c.navigator);
    for (ui::DBGrid *g : grids)
        g->setColors(c.grid, c.gridTitle);
}

QVBoxLayout *TemplateWindow::tightColumn(QWidget *parent)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace zenka
