/*
 * Lets the user find an employee and hand that row over for copying, and also provides a small
 * confirmation dialog. The employee list is filled in one of two ways: by the general statement,
 * or by partner and site through the two upper grids. In the second way a partner change reloads
 * the sites, and a site change reloads the employees. The copying itself is done by the
 * copyEmployee callback, whose answer decides whether the window closes. Hiding the window closes
 * the queries, so ShowAll or ShowBySite has to run again before the list has rows.
 */
#include "employees/register/EmployeeCopyWindow.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/mainwindow/QuickSearchPanel.h"
#include "employees/register/GridFind.h"
#include "employers/partners/PartnerData.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FindPanel.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

// Shows one label per line of text. With a non-empty checkCaption it also adds a box that must be
// ticked before the user can go on, and with an empty one no box is made.
TransferNotice::TransferNotice(const QString &name, const QStringList &lines, const QString &checkCaption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("Figyelmeztetés a felhasználónak"));
    auto *column = new QVBoxLayout(this);
    for (const QString &line : lines)
        column->addWidget(new QLabel(line, this));
    auto *buttons = new QHBoxLayout;
    if (!checkCaption.isEmpty()) {
        withRecordsCheck = new QCheckBox(checkCaption, this);
        withRecordsCheck->setObjectName(QStringLiteral("CheckBox1"));
        column->addWidget(withRecordsCheck);
    }
    Next = ui::textButton(this, QStringLiteral("Next"), QStringLiteral("Tovább"));
    Cancel = ui::textButton(this, QStringLiteral("Cancel"), QStringLiteral("Mégsem"));
    buttons->addStretch();
    buttons->addWidget(Next);
    buttons->addWidget(Cancel);
    column->addLayout(buttons);
    if (withRecordsCheck) {
        // toggled reports only changes, so the button has to start disabled to match the unticked
        // box. Unticking the box later disables it again.
        Next->setEnabled(false);
        connect(withRecordsCheck, &QCheckBox::toggled, Next, &QWidget::setEnabled);
    }
    connect(Next, &QToolButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

// Gives the statement as a list of lines. The site variant ignores login and expects the
// parameters pkod and tkod, which SiteChanged sets.
QStringList EmployeeCopyWindow::CopySql(const QString &login, bool bySite)
{
    if (!bySite)
        return QuickSearchPanel::EmployeeSql(login);
    return {QStringLiteral("select * "), QStringLiteral("from dolgozo"),
            QStringLiteral("where (dolgozo_pkod=:pkod) and (dolgozo_tkod=:tkod)"), QStringLiteral("order by nev")};
}

EmployeeCopyWindow::EmployeeCopyWindow(QWidget *parent)
    : QDialog(parent), ZQueryPartner(lists.ZQueryPartner), ZQueryTelephely(lists.ZQueryTelephely)
{
    setObjectName(QStringLiteral("PanelCopy"));
    setWindowTitle(QStringLiteral("Dolgozó másolása"));
    resize(800, 560);   // the list's columns whole beside its row indicator
    ZQueryCopyDolgozo.setObjectName(QStringLiteral("ZQueryCopyDolgozo"));
    ZQueryCopyDolgozo.readOnly = true;
    // Without the data module the window can still be built, but the query gets no connection
    // here.
    if (hasDM())
        ZQueryCopyDolgozo.setConnection(&DM().ZConnection);

    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Dolgozó másolása"), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    PanelMasol = new QFrame(this);
    PanelMasol->setObjectName(QStringLiteral("PanelMasol"));
    auto *options = new QVBoxLayout(PanelMasol);
    auto *choices = new QHBoxLayout;
    allEmployeesChoice = new QRadioButton(QStringLiteral("Minden dolgozó megjelenítése"), PanelMasol);
    allEmployeesChoice->setObjectName(QStringLiteral("RadioButton1"));
    allEmployeesChoice->setChecked(true);
    bySiteChoice = new QRadioButton(QStringLiteral("Dolgozók szűrése Telephely szerint"), PanelMasol);
    bySiteChoice->setObjectName(QStringLiteral("RadioButton2"));
    choices->addWidget(allEmployeesChoice);
    choices->addWidget(bySiteChoice);
    choices->addStretch();
    options->addLayout(choices);
    PanelCopyPT = new QFrame(PanelMasol);
    PanelCopyPT->setObjectName(QStringLiteral("PanelCopyPT"));
    // From here to the end of the constructor this local layout hides the member lists. The
    // partner and site queries are therefore reached through ZQueryPartner and ZQueryTelephely.
    auto *lists = new QHBoxLayout(PanelCopyPT);
    lists->setContentsMargins(0, 0, 0, 0);
    partnerGrid = MakeListGrid(PanelCopyPT, QStringLiteral("DBGrid3"));
    siteGrid = MakeListGrid(PanelCopyPT, QStringLiteral("DBGrid2"));
    partnerGrid->setDataset(&ZQueryPartner);
    partnerGrid->setColumns({{QStringLiteral("nev"), QStringLiteral("Partner"), 300}});
    siteGrid->setDataset(&ZQueryTelephely);
    siteGrid->setColumns({{QStringLiteral("nev"), QStringLiteral("Telephely"), 300}});
    for (ui::DBGrid *g : {partnerGrid, siteGrid})
        g->setMinimumHeight(150);
    lists->addWidget(partnerGrid);
    lists->addWidget(siteGrid);
    options->addWidget(PanelCopyPT);
    // Hidden to match the first choice, which is checked at the start. ShowBySite brings it back.
    PanelCopyPT->hide();
    column->addWidget(PanelMasol);

    DBGridD = MakeListGrid(this, QStringLiteral("DBGridD"));
    DBGridD->setDataset(&ZQueryCopyDolgozo);
    DBGridD->setColumns({{QStringLiteral("nev"), QStringLiteral("Név"), 200},
                         {QStringLiteral("leanykorinev"), QStringLiteral("Születési név"), 160},
                         {QStringLiteral("anyn"), QStringLiteral("Anyja neve"), 160},
                         {QStringLiteral("datum_szuletes"), QStringLiteral("Születési dátum"), 110},
                         {QStringLiteral("taj"), QStringLiteral("TAJ"), 100}});
    DBGridD->setLastColumnFits(true);
    column->addWidget(DBGridD, 1);
    PanelCopyFind = new ui::FindPanel(QStringLiteral("Kereső ablak bezárása"), this);
    PanelCopyFind->setObjectName(QStringLiteral("PanelCopyFind"));
    PanelCopyFind->EditFind->setObjectName(QStringLiteral("EditCopyFind"));
    column->addWidget(PanelCopyFind);
    // The search works on the finished grid and find panel, so it is created after both, and it
    // looks in the nev column.
    find_ = std::make_unique<GridFind>(*DBGridD, *PanelCopyFind, QStringLiteral("nev"));

    auto *buttons = new QHBoxLayout;
    copyButton = ui::textButton(this, QStringLiteral("SpeedButton28"), QStringLiteral("Kiválasztott dolgozó másolása"));
    closeButton = ui::textButton(this, QStringLiteral("SpeedButton27"), QStringLiteral("Bezárás <Esc>"));
    buttons->addWidget(copyButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    column->addLayout(buttons);

    // Connected to clicked, so the setChecked call in ShowAll does not start a second load.
    connect(allEmployeesChoice, &QRadioButton::clicked, this, [this] { ui::guarded([this] { ShowAll(); }); });
    connect(bySiteChoice, &QRadioButton::clicked, this, [this] { ui::guarded([this] { ShowBySite(); }); });
    connect(partnerGrid, &QAbstractItemView::clicked, this, [this] { ui::guarded([this] { PartnerChanged(); }); });
    connect(siteGrid, &QAbstractItemView::clicked, this, [this] { ui::guarded([this] { SiteChanged(); }); });
    // A key that moves the partner or site list, and entering the partner
    // list, reload what hangs on it as a click does (a wheel step does not).
    partnerGrid->installEventFilter(this);
    siteGrid->installEventFilter(this);
    connect(copyButton, &QToolButton::clicked, this, [this] { CopyClick(); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);
}

EmployeeCopyWindow::~EmployeeCopyWindow() = default;

// Also checks its own radio button, so the choice is right when the call does not come from a
// click. The query is closed before its statement is replaced.
void EmployeeCopyWindow::ShowAll()
{
    allEmployeesChoice->setChecked(true);
    PanelCopyPT->hide();
    ZQueryCopyDolgozo.close();
    const PartnerScope scope = CurrentPartnerScope();
    ZQueryCopyDolgozo.sql = CopySql(scope.admin ? QStringLiteral("admin") : QString(), false);
    // The parameter is set only if the chosen statement contains it, as the text from CopySql
    // depends on the scope.
    if (ZQueryCopyDolgozo.findParam(QStringLiteral("usergroup")))
        ZQueryCopyDolgozo.setParam(QStringLiteral("usergroup"), scope.group);
    ZQueryCopyDolgozo.open();
}

// The lists have to be open before SiteChanged, which reads the current partner and site from
// them.
void EmployeeCopyWindow::ShowBySite()
{
    PanelCopyPT->show();
    lists.open();
    SiteChanged();
}

// The order matters: the sites of the new partner are loaded first, otherwise SiteChanged would
// filter by a site of the previous one.
void EmployeeCopyWindow::PartnerChanged()
{
    lists.showSites();
    SiteChanged();
}

// Sets the statement every time, because ShowAll may have left the other one in the query. The
// parameters belong to the statement and so follow it.
void EmployeeCopyWindow::SiteChanged()
{
    ZQueryCopyDolgozo.close();
    ZQueryCopyDolgozo.sql = CopySql(QString(), true);
    ZQueryCopyDolgozo.setParam(QStringLiteral("pkod"), lists.sitePartner());
    ZQueryCopyDolgozo.setParam(QStringLiteral("tkod"), lists.site());
    ZQueryCopyDolgozo.open();
}

// Does nothing without a current employee or without a callback. If the callback answers false the
// window stays open, and the user can choose another employee or try again.
void EmployeeCopyWindow::CopyClick()
{
    if (!ZQueryCopyDolgozo.active() || ZQueryCopyDolgozo.isEmpty() || !copyEmployee)
        return;
    if (copyEmployee(ZQueryCopyDolgozo))
        accept();
}

bool EmployeeCopyWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The release is watched rather than the press, because by then the grid has already handled
    // the press and moved its row.
    const bool key = event->type() == QEvent::KeyRelease;
    if (watched == partnerGrid && (key || event->type() == QEvent::FocusIn) && ZQueryPartner.active()
        && !ZQueryPartner.isEmpty()) {
        // The partner whose sites are now shown, or 0 while the site query is closed. If the sites
        // were loaded for partner 12 and 12 is still current, nothing is reloaded. Once the row
        // has moved to 15, PartnerChanged runs. Keys that move no row thus cost no query.
        const int shown = ZQueryTelephely.active() ? ZQueryTelephely.paramByName(QStringLiteral("parampkod")).value.toInt() : 0;
        if (shown != ZQueryPartner.fieldByName(QStringLiteral("partner_kod")).asInteger())
            ui::guarded([this] { PartnerChanged(); });
    } else if (watched == siteGrid && key && ZQueryCopyDolgozo.findParam(QStringLiteral("tkod"))) {
        // The same comparison for the site list: the employees are loaded again only if the
        // current site differs from the one in tkod. The branch needs that parameter to exist, as
        // it does in the by-site statement.
        if (ZQueryCopyDolgozo.paramByName(QStringLiteral("tkod")).value.toInt() != lists.site())
            ui::guarded([this] { SiteChanged(); });
    }
    // The filter only observes, and passing the event on lets the grids handle their keys and
    // focus as usual.
    return QDialog::eventFilter(watched, event);
}

void EmployeeCopyWindow::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising, and must keep
    // the lists for when the window returns. accept and reject hide the dialog from within the
    // program, so both ways out release the queries here.
    if (!event->spontaneous()) {
        ZQueryCopyDolgozo.close();
        lists.close();
    }
}

} // namespace zenka
