// The main window's construction: actions, menus, tool pages, status bar,
// function keys and the resize rules.
#include "core/mainwindow/TFormFomenu.h"

#include "core/AppSettings.h"
#include "core/Version.h"
#include "core/login/TFormConnect.h"
#include "core/login/Rights.h"
#include "core/mainwindow/CalendarPanel.h"
#include "core/mainwindow/QuickSearchPanel.h"
#include "core/mainwindow/MainCommands.h"
#include "core/mainwindow/TFormServerDown.h"
#include "core/mainwindow/TFormUpdate_Stop.h"
#include "core/mainwindow/VersionFile.h"
#include "core/startup/WindowOptions.h"
#include "platform/system/Printers.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ElidedLabel.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StandardIcons.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// Written blue first: blue is 0x77, green 0xD0 and red 0xFB, which gives a light orange. Pass it
// through ui::colorFromBgr, since a QColor made straight from the number would swap red and blue.
constexpr int kWindowColor = 0x0077D0FB;  // $00BBGGRR

QString utf8(const char *s) { return QString::fromUtf8(s); }

// A tool button of a page with its own caption; it follows the action's state.
struct PageButton {
    // A null action makes the entry a separator; buildToolPages tests this before it looks at the
    // caption.
    const char *action;
    const char *caption;  // nullptr: the action's caption
};

// In this and the following tables the entries stand in the order of the buttons on the page. Each
// name must be one that buildActions registers, because the button helper uses the looked-up
// action without a null check.
const PageButton kPage0[] = {{"ActionPartner", "   Partnerek  "}, {"ActionDolgozo", "Dolgozók"},
                             {"ActionDolgozo_Lekerdezes", nullptr}, {"ActionPaciensek", "Páciensek"},
                             {nullptr, nullptr}, {"ActionBNO", nullptr}, {"ActionJogszabaly", nullptr}};
const PageButton kPage1[] = {{"ActionKockazat", "Felmérés"},        {"ActionBiologia", "Biológiai"},
                             {"ActionBIOMinta", "Bio. minta"},      {nullptr, nullptr},
                             {"ActionPszMinta", "  Psz. Minta  "}, {"ActionPszVizsg", "Psz. vizsg."}};
const PageButton kPage2[] = {{"ActionStatisztika", nullptr}, {"ActionNaplo", nullptr}, {"ActionOltas", nullptr}};
const PageButton kPage3[] = {{"ActionSzerzodes", "   Szerződés "}, {"ActionEUNyilatkozat", "Nyilatkozat"},
                             {"ActionLetszam", "Jelentés"}, {"ActionEgyeb_Kerdoivek", nullptr}};
const PageButton kPage4[] = {{"ActionNaptar", "     Naptár    "}};
const PageButton kPage5[] = {{"ActionUtca", nullptr}, {"ActionVegyi", "Vegyi a."}, {"ActionEVEAlap", "Egyéni véd."},
                             {"ActionRendelok", "  Rendelők  "}};

// The tables differ in length and decay to plain pointers here, so the count has to travel with
// the pointer.
struct Page {
    const PageButton *buttons;
    int count;
};
// The index is the tab's index. toolPageCaption and functionKeyAction are asked with the same
// index, so moving a row here means changing their order too. A row left out would be zero-filled
// and give an empty page.
const Page kPages[kToolPageCount] = {
    {kPage0, int(std::size(kPage0))}, {kPage1, int(std::size(kPage1))}, {kPage2, int(std::size(kPage2))},
    {kPage3, int(std::size(kPage3))}, {kPage4, int(std::size(kPage4))}, {kPage5, int(std::size(kPage5))},
};

// A plain search through the rights table. Commands found here start disabled in buildActions and
// stay so until setCommandEnabled grants them.
bool isRightsCommand(const QString &name)
{
    for (const CommandRight &r : loginCommandRights())
        if (name == QLatin1String(r.action))
            return true;
    return false;
}

// A panel of the status bar: a name longer than it ends with "…" and shows
// whole on hover.
QLabel *statusPanel(QWidget *parent, const char *name, int width)
{
    auto *l = new ui::ElidedLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Fixed widths keep the row's layout from stretching or squeezing the panels. FormResize
    // counts on the widths of the first three when it works out the fourth.
    l->setFixedWidth(width);
    return l;
}

} // namespace

// Hands out a reference to the one static flag, so callers both read and set it through this
// function. It starts false and lasts as long as the process.
bool &aboutWindowShown()
{
    static bool shown = false;
    return shown;
}

// The order of the steps matters. Actions come first because the tool pages and menus look them
// up, and the status bar comes before the quick search gets its panels. FormResize uses the status
// panels and versionPanel, whose pointers have no initial value, so all of them must exist before
// the window is first shown.
TFormFomenu::TFormFomenu(QWidget *parent) : QMainWindow(parent)
{
    // FormCreate
    setObjectName(QStringLiteral("FormFomenu"));
    setWindowTitle(QStringLiteral("ZenkaNet - Hálózatos verzió ") + GetVersionText());
    setMinimumSize(900, 700);
    ui::setPanelColor(this, ui::colorFromBgr(kWindowColor));
    // QCoreApplication::exit only stops a running event loop and sends no close event, so
    // closeEvent is not entered this way.
    endProgramHook = [] { QCoreApplication::exit(0); };
    downloadServer = downloadServerSetting();

    // A reference, so the two assignments below change the program's shared settings and not a
    // local copy.
    MainTableType &s = AppSettings();
    s.NoLimit = false;   // the row limit is on at every start
    // Only an empty setting is filled in; a printer chosen earlier is kept.
    if (s.Printer.isEmpty())
        s.Printer = system::printerService().current();

    buildActions();
    auto *central = new QWidget(this);
    setCentralWidget(central);
    // From top to bottom the layout takes the cool bar, the quick search, the calendar with the
    // background, and the status bar. Only the middle row has a stretch factor, so it takes the
    // spare height.
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The cool bar: tool pages, then the system tool bar.
    auto *coolBar = new QWidget(central);
    coolBar->setObjectName(QStringLiteral("CoolBar1"));
    auto *coolLayout = new QHBoxLayout(coolBar);
    coolLayout->setContentsMargins(2, 2, 2, 2);
    ToolBarAlapadatok = new QWidget(coolBar);
    ToolBarAlapadatok->setObjectName(QStringLiteral("ToolBarAlapadatok"));
    auto *band = new QHBoxLayout(ToolBarAlapadatok);
    band->setContentsMargins(0, 0, 0, 0);
    PageControl = new ui::PageControl(ToolBarAlapadatok);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The page control takes the band's width.
    band->addWidget(PageControl, 1);
    ToolBarSys = new QToolBar(coolBar);
    ToolBarSys->setObjectName(QStringLiteral("ToolBarSys"));
    coolLayout->addWidget(ToolBarAlapadatok, 1);
    coolLayout->addWidget(ToolBarSys, 0, Qt::AlignBottom);
    layout->addWidget(coolBar);
    // Fills both PageControl and ToolBarSys, so it can run only after the two have been made.
    buildToolPages();

    quickSearch = new QuickSearchPanel(central);
    // The window is looked up when the hook runs, not here, so building the main window does not
    // make the register window.
    quickSearch->openRegister = [this] { showModal(window("TFormDolgozok")); };
    layout->addWidget(quickSearch);

    ImageBG = new QLabel(central);
    ImageBG->setObjectName(QStringLiteral("ImageBG"));
    // With the size hint ignored in both directions the label takes whatever room is left and
    // never forces the window to be larger.
    ImageBG->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ImageBG->setAutoFillBackground(true);
    {
        QPalette pal = ImageBG->palette();
        // In ObjectMode the coordinates are fractions of the painted area: (0,0) to (0,1) runs
        // from the top edge to the bottom edge at any size, so the gradient needs no update on
        // resize.
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, ui::colorFromBgr(kWindowColor));
        g.setColorAt(1, QColor(0xf4, 0xf8, 0xfc));
        pal.setBrush(QPalette::Window, QBrush(g));
        ImageBG->setPalette(pal);
    }
    // The diary's calendar stands left of the background.
    auto *middle = new QHBoxLayout;
    PanelNaptar = new CalendarPanel(central);
    PanelNaptar->hide();   // until the first show has prepared it
    middle->addWidget(PanelNaptar);
    middle->addWidget(ImageBG, 1);
    // Takes the picture's room while it is switched off.
    backgroundFiller_ = new QWidget(central);
    backgroundFiller_->setObjectName(QStringLiteral("BackgroundFiller"));
    // It has the same stretch as ImageBG, and just one of the two is visible at a time. Without it
    // the calendar would be the row's only visible widget and would spread over the free width.
    middle->addWidget(backgroundFiller_, 1);
    layout->addLayout(middle, 1);
    // Needs both ImageBG and backgroundFiller_, so it comes after the two are created.
    ApplyBackgroundPicture();

    // The panel with the newer version's information, hidden until asked for.
    versionPanel = new QFrame(central);
    versionPanel->setObjectName(QStringLiteral("Panel2"));
    versionPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ui::setPanelColor(versionPanel, Qt::white);
    auto *p2 = new QVBoxLayout(versionPanel);
    auto *p2Title = new QHBoxLayout;
    p2Title->addWidget(new QLabel(QStringLiteral("Új verzió információ"), versionPanel), 1);
    SpeedButtonSelectClose = new QToolButton(versionPanel);
    SpeedButtonSelectClose->setObjectName(QStringLiteral("SpeedButtonSelectClose"));
    SpeedButtonSelectClose->setIcon(
        ui::themeIcon(QStringLiteral("window-close"), ui::standardIcon(QStyle::SP_TitleBarCloseButton)));
    SpeedButtonSelectClose->setAutoRaise(true);
    p2Title->addWidget(SpeedButtonSelectClose);
    p2->addLayout(p2Title);
    MemoInfo = new QPlainTextEdit(versionPanel);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    p2->addWidget(MemoInfo);
    // This panel is in no layout: it floats over the other children of the central widget, so its
    // size is set here and its place is computed in FormResize.
    versionPanel->setFixedSize(420, 220);
    versionPanel->hide();
    connect(SpeedButtonSelectClose, &QToolButton::clicked, this, [this] { SpeedButtonSelectCloseClick(); });

    buildStatusBar();
    layout->addWidget(PanelStatus);
    // These pointers can be handed over only now, because buildStatusBar has just created the
    // panels.
    quickSearch->partnerPanel = PanelPartner;
    quickSearch->sitePanel = PanelTelephely;
    buildMenus();

    // Key preview: F1..F6 of the visible page, F9 to the next page.
    keys_ = new ui::KeyRules(this);
    keys_->enterAsTab = false;
    keys_->setPageControl(PageControl);
    // Qt numbers the function keys consecutively, so f = 3 gives Key_F1 + 2, which is Key_F3. The
    // lambda copies f, since the loop variable is gone by the time a key is pressed.
    for (int f = 1; f <= 6; ++f)
        keys_->bind(Qt::Key_F1 + f - 1, [this, f] { FunctionKey(f); });

    connect(&TimerServerDown, &QTimer::timeout, this, [this] { TimerServerDownTimer(); });
    connect(&TimerAbout, &QTimer::timeout, this, [this] { TimerAboutTimer(); });
    connect(&TimerReadMe, &QTimer::timeout, this, [this] { TimerReadMeTimer(); });
    // setInterval on a stopped timer does not start it: both are only prepared here with one
    // second, and the heartbeat below with ten.
    TimerAbout.setInterval(1000);
    TimerReadMe.setInterval(1000);
    // The heartbeat starts after the login (FormShow).
    TimerServerDown.setInterval(10000);

    setWindowState(Qt::WindowMaximized);
}

void TFormFomenu::ApplyBackgroundPicture()
{
    // Only the exact text "1" hides the picture; an empty or any other value shows it.
    const bool hidden = AppSettings().Picture == QLatin1String("1");
    ImageBG->setVisible(!hidden);
    backgroundFiller_->setVisible(hidden);
}

// Makes one QAction for each main command and files it under its name. Menu entries, tool buttons
// and function keys all go through these actions, so enabling one or changing what it runs takes
// effect everywhere.
void TFormFomenu::buildActions()
{
    for (const MainCommand &c : mainCommands()) {
        const QString name = QString::fromLatin1(c.action);
        auto *a = new QAction(utf8(c.caption), this);
        a->setObjectName(name);
        // An empty hint is replaced by the caption in the tool tip, while the status tip stays
        // empty. The hint is dereferenced here, so the command table must not hold a null one.
        a->setToolTip(*c.hint ? utf8(c.hint) : utf8(c.caption));
        a->setStatusTip(utf8(c.hint));
        a->setIcon(ui::themeIcon(commandIconName(name), ui::standardIcon(QStyle::SP_FileIcon)));
        // The commands of the rights table wait for the login.
        const bool on = !isRightsCommand(name);
        // The wanted state is kept apart from the action's real state. A command that is wanted
        // but has no window yet is stored as true and shown disabled, so
        // refreshCommandAvailability can enable it later without a new request.
        wanted_[name] = on;
        a->setEnabled(on && windowExists(name));
        // The name is captured by value because it is local to this loop pass.
        connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        actions_.insert(name, a);
    }
}

void TFormFomenu::buildMenus()
{
    // A menu entry with its own caption follows its action's state.
    auto entry = [this](QMenu *menu, const char *name, const char *caption = nullptr) {
        // The action is used at once without a null check, so a name listed in this method must
        // already be in actions_.
        QAction *a = action(QString::fromLatin1(name));
        if (!caption) {
            // Without a caption of its own the menu shows the shared action itself, so there is no
            // state to copy.
            menu->addAction(a);
            return;
        }
        // An action has a single text, so a different caption needs a second action. Icon and
        // state are copied now; afterwards only the enabled state is followed.
        QAction *e = menu->addAction(a->icon(), utf8(caption));
        e->setEnabled(a->isEnabled());
        connect(a, &QAction::changed, e, [a, e] { e->setEnabled(a->isEnabled()); });
        // The entry passes the click on to the original, so runCommand stays the single way in.
        // trigger() does nothing on a disabled action.
        connect(e, &QAction::triggered, a, &QAction::trigger);
    };

    QMenu *file = menuBar()->addMenu(QStringLiteral("Fájl"));
    entry(file, "ActionTulajdonos", "Tulajdonos adatai");
    entry(file, "ActionOptions");
    file->addSeparator();
    entry(file, "ActionUpdate");
    file->addSeparator();
    QMenu *admin = file->addMenu(QStringLiteral("Adminisztráció"));
    entry(admin, "ActionUsers");
    entry(admin, "ActionFelhasznalo");
    admin->addSeparator();
    entry(admin, "ActionAdmin_SingleImport");
    entry(admin, "ActionAdmin_Backup");
    MenuExportExcel = admin->addAction(QStringLiteral("Adatbázis exportálása Excelbe"));
    MenuExportExcel->setObjectName(QStringLiteral("MenuExportExcel"));
    MenuImportExcel = admin->addAction(QStringLiteral("Adatbázis importálása Excelből"));
    MenuImportExcel->setObjectName(QStringLiteral("MenuImportExcel"));
    // Both entries stay disabled; their handlers open the windows.
    for (QAction *a : {MenuExportExcel, MenuImportExcel})
        a->setEnabled(false);
    connect(MenuExportExcel, &QAction::triggered, this, [this] { showModal(window("TFormPostgresToExcel")); });
    connect(MenuImportExcel, &QAction::triggered, this, [this] { showModal(window("TFormExcelToPostgres")); });
    entry(admin, "ActionAdmin_Teszt");
    admin->addSeparator();
    entry(admin, "ActionAdmin_Convert");
    MenuImportVisual = admin->addAction(QStringLiteral("Importálás más praxisprogramból"));
    MenuImportVisual->setObjectName(QStringLiteral("MenuImportVisual"));
    // A command of the rights table (the import right): it waits for the login.
    actions_.insert(MenuImportVisual->objectName(), MenuImportVisual);
    // This entry is not created by buildActions. Being in both tables lets setCommandEnabled and
    // refreshCommandAvailability treat it like the others, and windowExists knows its name as a
    // special case.
    wanted_[MenuImportVisual->objectName()] = false;
    MenuImportVisual->setEnabled(false);
    connect(MenuImportVisual, &QAction::triggered, this, [this] {
        if (MenuImportVisual->isEnabled())
            showModal(window("TFormAdminImport_Visual"));
    });
    entry(file, "ActionConnect", "Bejelentkezés másik felhasználóval");
    file->addSeparator();
    entry(file, "ActionClose");

    QMenu *base = menuBar()->addMenu(QStringLiteral("Alapadatok"));
    for (const char *n : {"ActionPartner", "ActionDolgozo", "ActionDolgozo_Lekerdezes", "ActionPaciensek", "ActionBNO",
                          "ActionJogszabaly"})
        entry(base, n);
    base->addSeparator();
    entry(base, "ActionUtca", "Utcanevek felvétele");
    for (const char *n : {"ActionVegyi", "ActionEVEAlap", "ActionRendelok"})
        entry(base, n);

    QMenu *tasks = menuBar()->addMenu(QStringLiteral("Feladatok"));
    QMenu *surveys = tasks->addMenu(QStringLiteral("Felmérések"));
    QMenu *risk = surveys->addMenu(QStringLiteral("Kockázatértékelés"));
    entry(risk, "ActionKockazat");
    entry(risk, "ActionBiologia");
    risk->addSeparator();
    entry(risk, "ActionBIOMinta");
    QMenu *psycho = surveys->addMenu(QStringLiteral("Pszichoszociális felmérő"));
    entry(psycho, "ActionPszMinta", "Minták készítése");
    entry(psycho, "ActionPszVizsg", "Kockázatértékelés");
    QMenu *stats = tasks->addMenu(QStringLiteral("Statisztika"));
    for (const char *n : {"ActionStatisztika", "ActionNaplo", "ActionOltas"})
        entry(stats, n);
    QMenu *forms = tasks->addMenu(QStringLiteral("Nyomtatványok"));
    for (const char *n : {"ActionSzerzodes", "ActionEUNyilatkozat", "ActionLetszam", "ActionEgyeb_Kerdoivek"})
        entry(forms, n);
    tasks->addSeparator();
    entry(tasks, "ActionNaptar");

    QMenu *help = menuBar()->addMenu(QStringLiteral("Segítség"));
    entry(help, "ActionHelp");
    entry(help, "ActionAbout");
}

// Builds the tabs from kPages and then the system tool bar. Actions must exist already, as each
// button takes its text, tool tip and icon from one.
void TFormFomenu::buildToolPages()
{
    auto button = [this](QToolBar *bar, const char *name, const char *caption) {
        QAction *a = action(QString::fromLatin1(name));
        auto *b = new QToolButton(bar);
        b->setObjectName(QStringLiteral("ToolButton_") + a->objectName());
        b->setText(caption ? utf8(caption) : a->text());
        b->setToolTip(a->toolTip());
        b->setIcon(a->icon());
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setEnabled(a->isEnabled());
        // Text and icon are copied once, but the enabled state is followed for the button's life.
        // With b as the context object the connection ends when the button is destroyed.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        connect(b, &QToolButton::clicked, a, &QAction::trigger);
        bar->addWidget(b);
    };
    for (int i = 0; i < kToolPageCount; ++i) {
        auto *bar = new QToolBar(PageControl);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(i + 1));
        for (int j = 0; j < kPages[i].count; ++j) {
            const PageButton &pb = kPages[i].buttons[j];
            if (!pb.action)
                bar->addSeparator();
            else
                button(bar, pb.action, pb.caption);
        }
        // The tabs are added in index order, so the tab number equals the index in kPages, which
        // FunctionKey relies on through currentIndex().
        PageControl->addTab(bar, utf8(toolPageCaption(i)));
    }
    // These buttons stand outside the tabs, so they stay in view whichever page is chosen.
    for (const char *n : {"ActionFelhasznalo", "ActionTulajdonos", "ActionOptions"})
        button(ToolBarSys, n, nullptr);
    button(ToolBarSys, "ActionAdmin_Backup", "Backup");
    ToolBarSys->addSeparator();
    button(ToolBarSys, "ActionCsere", nullptr);
    button(ToolBarSys, "ActionConnect", nullptr);
    button(ToolBarSys, "ActionClose", nullptr);
}

// Makes four text panels of fixed width and an icon frame that takes the rest of the row. The
// frame is a child of the central widget, so setCentralWidget must have been called.
void TFormFomenu::buildStatusBar()
{
    PanelStatus = new QFrame(centralWidget());
    PanelStatus->setObjectName(QStringLiteral("PanelStatus"));
    auto *row = new QHBoxLayout(PanelStatus);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    PanelPartner = statusPanel(PanelStatus, "PanelPartner", 252);
    PanelTelephely = statusPanel(PanelStatus, "PanelTelephely", 252);
    PanelUser = statusPanel(PanelStatus, "PanelUser", 130);
    // This width holds only until the first FormResize, which replaces it.
    PanelMsg = statusPanel(PanelStatus, "PanelMsg", 160);
    for (QLabel *l : {PanelPartner, PanelTelephely, PanelUser, PanelMsg})
        row->addWidget(l);
    auto *icons = new QFrame(PanelStatus);
    icons->setObjectName(QStringLiteral("PanelIcons"));
    icons->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *iconRow = new QHBoxLayout(icons);
    iconRow->setContentsMargins(2, 0, 2, 0);
    ImageVerzio = new QToolButton(icons);
    ImageVerzio->setObjectName(QStringLiteral("ImageVerzio"));
    ImageVerzio->setIcon(
        ui::themeIcon(QStringLiteral("software-update-urgent"), ui::standardIcon(QStyle::SP_ArrowUp)));
    ImageVerzio->setAutoRaise(true);
    ImageVerzio->hide();
    emailIcon = new QToolButton(icons);
    emailIcon->setObjectName(QStringLiteral("Image1"));
    emailIcon->setIcon(
        ui::themeIcon(QStringLiteral("mail-message-new"), ui::standardIcon(QStyle::SP_MessageBoxInformation)));
    emailIcon->setAutoRaise(true);
    iconRow->addWidget(ImageVerzio);
    iconRow->addWidget(emailIcon);
    iconRow->addStretch();
    row->addWidget(icons, 1);
    connect(ImageVerzio, &QToolButton::clicked, this, [this] { ImageVerzioClick(); });
    connect(emailIcon, &QToolButton::clicked, this, [this] {
        // The lookup can give null; the click then does nothing.
        if (QWidget *w = window("TFormEmail")) {
            // Set on each click, so a value left on the window by an earlier use does not carry
            // over.
            setKeepRecipient(w, false);
            showModal(w);
        }
    });
}

// An unknown name gives nullptr, the default value of the hash.
QAction *TFormFomenu::action(const QString &name) const { return actions_.value(name); }

// Can return nullptr, so callers check the result or fall back to a window of their own. Asking
// may create the window; use windowAvailable when only its availability matters.
QWidget *TFormFomenu::window(const char *className) const
{
    return findProgramWindow(QString::fromLatin1(className));
}

// Takes the name of a command, not of a window class. MenuImportVisual is tested first because it
// is not made from the main command table, and the general rule below would count an unknown name
// as available.
bool TFormFomenu::windowExists(const QString &name) const
{
    if (name == QLatin1String("MenuImportVisual"))
        return windowAvailable("TFormAdminImport_Visual");
    const MainCommand *c = findMainCommand(name);
    // A command without a window has nothing to wait for, so it counts as available.
    if (!c || !c->window)
        return true;
    // The login and the windows of this module the main window can make itself.
    if (name == QLatin1String("ActionConnect"))
        return true;
    return windowAvailable(c->window);
}

bool TFormFomenu::windowAvailable(const char *className) const
{
    // The program's windows count as there once they have a factory: asking
    // for one would make it, and they are made when first opened.
    return programCanMake(QString::fromLatin1(className));
}

// An unknown name is ignored and leaves no trace in wanted_. For a known one the request is stored
// even if the window is not available, so it is not lost.
void TFormFomenu::setCommandEnabled(const QString &name, bool enabled)
{
    QAction *a = action(name);
    if (!a)
        return;
    wanted_[name] = enabled;
    a->setEnabled(enabled && windowExists(name));
}

// Works out each action's state again from the stored request and the windows available now.
// setEnabled makes a changed action emit changed(), which carries the new state to the menu
// entries and buttons that copy it.
void TFormFomenu::refreshCommandAvailability()
{
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        it.value()->setEnabled(wanted_.value(it.key()) && windowExists(it.key()));
}

bool TFormFomenu::FunctionKey(int fkey)
{
    // The same key means different commands on different pages, so the visible tab's index is part
    // of the lookup. A key without a command there gives null.
    const char *name = functionKeyAction(PageControl->currentIndex(), fkey);
    QAction *a = name ? action(QString::fromLatin1(name)) : nullptr;
    if (!a || !a->isEnabled())
        return false;
    // Goes through the action, just as a click on its button does. True means that the command was
    // triggered, not that it succeeded.
    a->trigger();
    return true;
}

void TFormFomenu::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so that QMainWindow has handled the new size before the panels
    // are measured.
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Does by hand what the layouts do not: the width of PanelMsg and the place of the floating
// version panel. With a central widget 1000 wide and the status bar at y = 650, the 420 by 220
// panel goes to x = 1000 - 420 - 8 = 572 and y = 650 - 220 - 8 = 422.
void TFormFomenu::FormResize()
{
    // The 80 pixels are kept back for the icon frame and the window's borders. For a frame 1000
    // wide this gives 1000 - 252 - 252 - 130 - 80 = 286.
    const int msg = frameGeometry().width() - PanelPartner->width() - PanelTelephely->width() - PanelUser->width() - 80;
    // Below a frame width of 714 the difference turns negative, and a widget cannot have a
    // negative width.
    PanelMsg->setFixedWidth(qMax(0, msg));
    // The version information stands above the status bar, at the right.
    if (QWidget *c = centralWidget())
        versionPanel->move(qMax(0, c->width() - versionPanel->width() - 8), qMax(0, PanelStatus->y() - versionPanel->height() - 8));
}

// FormResize moves the panel even while it is hidden, so it appears in the right place. raise()
// puts it above the siblings it overlaps.
void TFormFomenu::ImageVerzioClick() { versionPanel->show(); versionPanel->raise(); }

void TFormFomenu::SpeedButtonSelectCloseClick() { versionPanel->hide(); }

// Prefers the program's registered window and makes one only if the lookup gives none of this
// class. The cast gives null for a missing window as well as for a wrong type, so one test covers
// both.
TFormConnect &TFormFomenu::loginWindow()
{
    if (auto *w = qobject_cast<TFormConnect *>(window("TFormConnect")))
        return *w;
    // Made once and then reused. It gets no parent, so the unique_ptr is its only owner, and the
    // returned reference stays valid as long as the main window holds it.
    if (!ownLogin_)
        ownLogin_ = std::make_unique<TFormConnect>();
    return *ownLogin_;
}

// Same scheme as loginWindow. The lookup is repeated on each call, so a registered window that
// turns up later is preferred to the one already made here.
TFormServerDown &TFormFomenu::serverDownWindow()
{
    if (auto *w = qobject_cast<TFormServerDown *>(window("TFormServerDown")))
        return *w;
    if (!ownServerDown_)
        ownServerDown_ = std::make_unique<TFormServerDown>();
    return *ownServerDown_;
}

} // namespace zenka
