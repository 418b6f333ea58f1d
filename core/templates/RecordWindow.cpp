/*
 * Builds a window from its declaration and sizes it to what was built. The constructor makes the
 * record list first, since the page, dataset and routine accessors go through it, then the
 * declared strips and panels, and measures them last. The height is worked out again at polish
 * time, when a derived window has added its own widgets. FormShow then colours the strips from the
 * settings, picks the page and opens the list.
 */
#include "core/templates/RecordWindow.h"

#include "platform/ui/PageControl.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zenka {

namespace {

// The window manager's title bar and frame around a window.
constexpr int kTitleBarAndFrame = 40;

void addButtons(ui::NavigatorBar *bar, const std::vector<ButtonDecl> &buttons)
{
    for (const ButtonDecl &b : buttons)
        bar->addButton(b.name, b.caption, b.hint, b.icon)->setHidden(b.hidden);
}
} // namespace

RecordWindow::RecordWindow(RecordWindowDecl decl, QWidget *parent) : TFormSablon02(parent), decl_(std::move(decl))
{
    if (!decl_.name.isEmpty())
        setObjectName(decl_.name);
    setWindowTitle(decl_.caption);

    // Paging is set in the controls before the list is made from them, and the same flag hides the
    // bar, so the two can't disagree.
    RecordControls controls = recordControls();
    controls.paging = decl_.paged;
    if (!decl_.paged)
        Panel_SzuresSav->hide();
    list_ = std::make_unique<RecordList>(decl_, controls, PanelAlap, decl_.editorPages);
    if (ui::PageControl *pages = editorPages())
        keys->setPageControl(pages);
    buildPlaces();
    if (decl_.emptyListStaysOnFirstPage)
        applyFirstPageRule();

    bindHelpButton(SpeedButtonHelp, decl_.helpTopic);
    fitToContents();
}

RecordWindow::~RecordWindow() = default;

// The strips and panels have a Qt parent that deletes them, so the raw pointers must not be
// deleted here. An empty declared name leaves its pointer nullptr, which the later methods test
// for.
void RecordWindow::buildPlaces()
{
    if (decl_.gridHidden)
        DBGrid->hide();
    if (!decl_.topBar.name.isEmpty()) {
        topBar_ = new ui::NavigatorBar(PanelClient);
        topBar_->setObjectName(decl_.topBar.name);
        addButtons(topBar_, decl_.topBar.buttons);
        for (const ButtonDecl &c : decl_.topBar.choices) {
            auto *radio = new QRadioButton(c.caption);
            radio->setObjectName(c.name);
            radio->setToolTip(c.hint);
            radio->setChecked(c.name == decl_.topBar.checkedChoice);
            radio->setHidden(c.hidden);
            topBar_->addWidget(radio);
        }
        topBar_->addStretch();
        addButtons(topBar_, decl_.topBar.rightButtons);
        topBar_->setHidden(decl_.topBar.hidden);
        placeAtTop(topBar_);
    }
    if (!decl_.besideGrid.name.isEmpty()) {
        besideGrid_ = new QFrame(PanelClient);
        besideGrid_->setObjectName(decl_.besideGrid.name);
        // 0 is black and a real colour, so only a negative value means none.
        if (decl_.besideGrid.colorBgr >= 0)
            ui::setPanelColor(besideGrid_, ui::colorFromBgr(decl_.besideGrid.colorBgr));
        auto *column = new QVBoxLayout(besideGrid_);
        column->setContentsMargins(4, 4, 4, 4);
        column->setSpacing(4);
        if (decl_.besideGrid.alignTop)
            column->setAlignment(Qt::AlignTop);
        besideGrid_->setHidden(decl_.besideGrid.hidden);
        placeBesideGrid(besideGrid_);
    }
    if (!decl_.aboveEditors.name.isEmpty()) {
        aboveEditors_ = new QFrame(PanelClient);
        aboveEditors_->setObjectName(decl_.aboveEditors.name);
        auto *row = new QHBoxLayout(aboveEditors_);
        row->setContentsMargins(6, 4, 6, 2);
        row->setSpacing(8);
        aboveEditors_->setHidden(decl_.aboveEditors.hidden);
        placeAboveEditors(aboveEditors_);
    }
    addButtons(DBNavPanel, decl_.navigatorButtons);
}

void RecordWindow::applyFirstPageRule()
{
    ui::PageControl *pages = editorPages();
    if (!pages)
        return;
    // A closed dataset doesn't count as empty, so this rule leaves the pages free until the list
    // is open.
    const auto emptyList = [this] { return dataset().active() && dataset().isEmpty(); };
    // setCurrentIndex(0) fires this signal again, and the test for index > 0 ends the chain.
    // Choosing page 2 of an empty list runs this with 2, then with 0, and stops.
    connect(pages, &QTabWidget::currentChanged, this, [pages, emptyList](int index) {
        if (index > 0 && emptyList())
            pages->setCurrentIndex(0);
    });
    routines().beforeEditing.add([pages] { pages->setCurrentIndex(0); }, this);
    // Every page is the first one again when the list opens empty.
    dataset().afterOpen.add([pages](db::Dataset &d) {
        if (d.isEmpty())
            pages->setCurrentIndex(0);
    }, this);
}

// A window taller than the template when its editors and its top strip need the room.
void RecordWindow::fitToContents()
{
    // A default QSize is invalid and gives 787 x 464. With a top strip 40 high the minimum becomes
    // 787 x 504, or taller when the editors need it. `needed` already holds the strip's height, so
    // it is not added there again.
    const QSize client = decl_.clientSize.isValid() ? decl_.clientSize : QSize(787, 464);
    const int top = topBar_ ? topBar_->sizeHint().height() : 0;
    const int needed = PanelAlap->sizeHint().height() + besidesEditors();
    const QSize minimum(std::max(client.width(), 787), std::max(client.height() + top, needed));
    setMinimumSize(minimum);
    resize(minimum);
}

// The height the window needs besides its editors: the bars, the top strip,
// and the list's row, which keeps the list's least height or the panel
// beside the list when that is taller.
int RecordWindow::besidesEditors() const
{
    const int top = topBar_ ? topBar_->sizeHint().height() : 0;
    // isHidden() is asked because isVisible() is false for child widgets until the window is
    // shown. A panel needing 220 makes the row 220; one needing 90, or a hidden one, leaves it at
    // 150.
    const int listRow =
        std::max(150, besideGrid_ && !besideGrid_->isHidden() ? besideGrid_->minimumSizeHint().height() : 0);
    return Panel_SzuresSav->height() + DBNavPanel->height() + listRow + 10 + top;
}

// Before its first showing (and placing), once the window has added its own
// rows and panels to what the template built: taller when the editors would
// otherwise get less than their least height, within the screen.
bool RecordWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        // Polishing applies the style and fonts that the size hints below depend on.
        PanelAlap->ensurePolished();
        if (besideGrid_)
            besideGrid_->ensurePolished();
        int needed = PanelAlap->minimumSizeHint().height() + besidesEditors();
        // On a screen with 768 available, a need of 900 is cut to 728.
        if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen())
            needed = std::min(needed, s->availableGeometry().height() - kTitleBarAndFrame);
        // The window only grows here; a larger minimum or a larger current height is kept.
        if (needed > minimumHeight()) {
            setMinimumHeight(needed);
            if (height() < needed)
                resize(width(), needed);
        }
    }
    return TFormSablon02::event(event);
}

QRadioButton *RecordWindow::declaredChoice(const QString &name) const
{
    return topBar_ ? topBar_->findChild<QRadioButton *>(name) : nullptr;
}

QToolButton *RecordWindow::declaredButton(const QString &name) const
{
    // The top strip is searched first, so a name used in both bars gives the strip's button.
    QToolButton *b = topBar_ ? topBar_->button(name) : nullptr;
    return b ? b : DBNavPanel->button(name);
}

void RecordWindow::FormShow()
{
    TFormSablon02::FormShow();
    if (topBar_)
        ui::setPanelColor(topBar_, settingsColors().navigator);
    if (aboveEditors_)
        ui::setPanelColor(aboveEditors_, settingsColors().panel);
    if (editorPages() && !decl_.keepsPageBetweenShowings)
        editorPages()->setCurrentIndex(0);
    // prepareQueries is handed over as a callback, so a derived window sets its parameters as part
    // of the opening. The grid takes the focus only when the call gives true.
    if (ShowDeclaredLists(*this, {list_.get()}, [this] { prepareQueries(); }))
        DBGrid->setFocus(Qt::OtherFocusReason);
}

} // namespace zenka
