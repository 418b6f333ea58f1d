/*
 * Lets the user pick a partner and one of its sites and stores the pair as the working keys.
 * FormShow fills the partner list for the logged-in user, and a row change there runs ReloadSites,
 * which opens the site query for the current partner. Confirming asks about ended contracts and
 * closed sites, writes the keys, moves the shared partner and site queries to the choice and
 * refreshes the main window. The two lists use read-only queries of the window's own, so browsing
 * them does not move the shared ones.
 */
#include "core/users/TFormCsere.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/controls/NameEdit.h"
#include "core/TextRoutines.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/templates/RecordSave.h"
#include "core/templates/TemplateTexts.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FindPanel.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// The colours are passed through ui::colorFromBgr with blue in the high byte and red in the low
// one: 0x002CB7FA is red FA, green B7, blue 2C.
constexpr int kTitleColor = 0x002CB7FA;
constexpr int kBarColor = 0x0005A2F5;
constexpr int kFindColor = 0x000080FF;
constexpr int kContractColor = 0x003D97F1;
constexpr int kClosedSiteColor = 0x005B78FF;

const QString kPartnerKey = QStringLiteral("partner_kod");
const QString kSiteKey = QStringLiteral("telephely_kod");

QLabel *titleBar(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(24);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    ui::setPanelColor(l, ui::colorFromBgr(kTitleColor));
    return l;
}

} // namespace

// Both forms leave out the partner given in :pkod. The login "admin", compared with exact letter
// case, gets the partners of every group; any other login is held to its own group through
// :usergroup. That parameter exists in the second form only, so a caller has to check for it
// before setting it.
QStringList TFormCsere::PartnerSql(const QString &login)
{
    if (login == QLatin1String("admin"))
        return {QStringLiteral("select *"), QStringLiteral("from partner"), QStringLiteral("where (partner_kod<>:pkod)"),
                QStringLiteral("order by nev")};
    return {QStringLiteral("select * "), QStringLiteral("from partner"),
            QStringLiteral("where (group_name=:usergroup) and (partner_kod<>:pkod)"), QStringLiteral("order by nev")};
}

TFormCsere::TFormCsere(QWidget *parent) : PlainWindow(parent)
{
    setObjectName(QStringLiteral("FormCsere"));
    setWindowTitle(QStringLiteral("Partner és Telephely kiválasztása"));
    setWindowFlag(Qt::FramelessWindowHint);
    setModal(true);

    // The window can be built without a data module; its queries then simply have no connection.
    for (db::Query *q : {&ZQueryPartner, &ZQueryTelephely}) {
        q->readOnly = true;
        if (hasDM())
            q->setConnection(&DM().ZConnection);
    }
    ZQueryPartner.setObjectName(QStringLiteral("ZQueryPartner"));
    ZQueryTelephely.setObjectName(QStringLiteral("ZQueryTelephely"));
    ZQueryTelephely.sql = {QStringLiteral("select telephely_kod, nev, megszunt, datum_megszunt "),
                           QStringLiteral("from telephely"), QStringLiteral("where telephely_pkod=:parampkod"),
                           QStringLiteral("order by telephely_kod asc")};

    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *halves = new QHBoxLayout(frame);
    halves->setContentsMargins(2, 2, 2, 2);

    auto *left = new QVBoxLayout;
    left->addWidget(titleBar(QStringLiteral("Partnerek listája"), frame));
    DBGridPartner = new ui::DBGrid(frame);
    DBGridPartner->setObjectName(QStringLiteral("DBGridPartner"));
    DBGridPartner->setDataset(&ZQueryPartner);
    DBGridPartner->setColumns({{QStringLiteral("nev"), QStringLiteral("Partner neve"), 330}});
    left->addWidget(DBGridPartner, 1);
    PanelFind = new ui::FindPanel(QStringLiteral("Keresőablak bezárása"), frame);
    PanelFind->setObjectName(QStringLiteral("PanelFind"));
    ui::setPanelColor(PanelFind, ui::colorFromBgr(kFindColor));
    PanelFind->hide();
    left->addWidget(PanelFind);
    halves->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(titleBar(QStringLiteral("Telephelyek listája"), frame));
    DBGridTelephely = new ui::DBGrid(frame);
    DBGridTelephely->setObjectName(QStringLiteral("DBGridTelephely"));
    DBGridTelephely->setDataset(&ZQueryTelephely);
    DBGridTelephely->setColumns({{QStringLiteral("nev"), QStringLiteral("Telephely neve"), 330}});
    right->addWidget(DBGridTelephely, 1);
    // A long name wraps in its list instead of being cut.
    for (ui::DBGrid *g : {DBGridPartner, DBGridTelephely})
        g->setLastColumnFits(true);
    PanelButtons = new ui::NavigatorBar(frame);
    PanelButtons->setObjectName(QStringLiteral("PanelButtons"));
    ui::setPanelColor(PanelButtons, ui::colorFromBgr(kBarColor));
    SpeedButtonExit = PanelButtons->addButton(QStringLiteral("SpeedButtonExit"), QStringLiteral("Kilépés <Esc>"));
    PanelButtons->addStretch();
    SpeedButtonOk = PanelButtons->addButton(QStringLiteral("SpeedButtonOk"), QStringLiteral("Rögzítés"));
    right->addWidget(PanelButtons);
    halves->addLayout(right, 1);

    // Partners under contract and closed sites stand out.
    DBGridPartner->tableModel().rowColor = [this](int row) -> QColor {
        const QVariant contract = DBGridPartner->tableModel().value(row, QStringLiteral("szerzodeses"));
        return !contract.isNull() && contract.toBool() ? ui::colorFromBgr(kContractColor) : QColor();
    };
    DBGridTelephely->tableModel().rowColor = [this](int row) -> QColor {
        ui::DatasetTableModel &m = DBGridTelephely->tableModel();
        const QVariant closed = m.value(row, QStringLiteral("megszunt"));
        // Both the flag and a closing date are needed for the colour; a site with megszunt set but
        // no datum_megszunt keeps the normal look, although confirming it still asks.
        return !closed.isNull() && closed.toBool() && !m.value(row, QStringLiteral("datum_megszunt")).isNull()
                   ? ui::colorFromBgr(kClosedSiteColor)
                   : QColor();
    };

    // Every move in the partner list shows that partner's sites.
    connect(&ZQueryPartner, &db::Dataset::rowChanged, this, &TFormCsere::ReloadSites);
    connect(DBGridPartner, &ui::DBGrid::keyTyped, this, [this](const QString &typed) {
        // A single character from 'A' upward, accented letters included, opens the search with
        // that character. Digits need their own test because they lie below 'A', as do the space
        // and the comma, which open nothing.
        if (typed.size() == 1 && (typed.at(0) >= QLatin1Char('A') || typed.at(0).isDigit()))
            PanelFind->openWith(typed);
    });
    connect(PanelFind, &ui::FindPanel::textChanged, this, &TFormCsere::EditFindChange);
    connect(SpeedButtonExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedButtonOk, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButtonOkClick(); }); });
    keys->bind(Qt::Key_Escape, [this] { reject(); });

    resize(720, 460);
}

void TFormCsere::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; skipping them leaves the window where the user put it.
    if (!event->spontaneous())
        ui::placeOnScreen(*this);
    PlainWindow::showEvent(event);
}

void TFormCsere::FormClose()
{
    // Both lists are dropped on closing and FormShow queries them again, so a later showing does
    // not start from old rows.
    ZQueryTelephely.close();
    ZQueryPartner.close();
    PanelFind->hide();
}

void TFormCsere::FormShow()
{
    ZQueryTelephely.close();
    ZQueryPartner.close();
    // Without the user's row both lists stay closed, and SpeedButtonOkClick then returns at its
    // first check.
    if (!LocateCurrentUser())
        return;
    // LocateCurrentUser has just placed ZQueryUser on the logged-in user, so the fields can be
    // read directly from the current row.
    const db::Query &user = DM().ZQueryUser;
    const QString login = user.fieldByName(QStringLiteral("felhasznalo")).asString();
    ZQueryPartner.sql = PartnerSql(login);
    ZQueryPartner.setParam(QStringLiteral("pkod"), PaciensPartnerKod);
    // The SQL for "admin" has no :usergroup, hence the check.
    if (ZQueryPartner.findParam(QStringLiteral("usergroup")))
        ZQueryPartner.setParam(QStringLiteral("usergroup"), user.fieldByName(QStringLiteral("group_name")).value());
    // While the flag is set, ReloadSites ignores row changes reported during opening; the single
    // call further down then loads the sites for the first partner.
    showing_ = true;
    ZQueryPartner.open();
    showing_ = false;
    ReloadSites();
    DBGridPartner->resetColumns();
    DBGridPartner->setColumns({{QStringLiteral("nev"), QStringLiteral("Partner neve"), 330}});
    DBGridPartner->setFocus(Qt::OtherFocusReason);
}

void TFormCsere::ReloadSites()
{
    if (showing_)
        return;
    ui::guarded([this] {
        ZQueryTelephely.close();
        // With no partner the site list stays closed, which SpeedButtonOkClick treats as having no
        // site.
        if (!ZQueryPartner.active() || ZQueryPartner.isEmpty())
            return;
        // The query is closed before its parameter changes and opened after it, so the rows shown
        // belong to the current partner.
        ZQueryTelephely.setParam(QStringLiteral("parampkod"), ZQueryPartner.fieldByName(kPartnerKey).value());
        ZQueryTelephely.open();
        ZQueryTelephely.first();
    });
}

void TFormCsere::EditFindChange(const QString &)
{
    const QString sought = CapitalizeFindEdit(*PanelFind->EditFind);
    ui::guarded([&] {
        // A hit moves the partner row and so reloads the sites through rowChanged; an empty search
        // text leaves the row alone.
        if (ZQueryPartner.active() && !sought.isEmpty())
            ZQueryPartner.locate(QStringLiteral("nev"), sought, db::LocatePartialKey);
    });
}

// Every early return leaves the window open and the shared partner and site lists untouched;
// accept() is reached only after the keys have been stored.
void TFormCsere::SpeedButtonOkClick()
{
    if (!ZQueryPartner.active() || ZQueryPartner.isEmpty())
        return;
    // Any filled datum_szvege brings up the question, whatever date it holds, and declining
    // returns before anything is written.
    if (!ZQueryPartner.fieldByName(QStringLiteral("datum_szvege")).isNull()
        && !ui::askYes(QStringLiteral("A Partnerrel megszünt a szerződés! Folyatja a kiválasztást?"), kUserWarningTitle,
                       true))
        return;
    // A partner may have no sites, and the site fields are read only when there is a row to read
    // them from.
    const bool hasSite = ZQueryTelephely.active() && !ZQueryTelephely.isEmpty();
    if (hasSite && ZQueryTelephely.fieldByName(QStringLiteral("megszunt")).asBoolean()
        && !ui::askYes(QStringLiteral("A Partner telephelye megszünt! Folyatja a kiválasztást?"), kUserWarningTitle,
                       true))
        return;
    // A partner with key 12 and no site is stored as 12 and 0.
    const int partnerKod = ZQueryPartner.fieldByName(kPartnerKey).asInteger();
    // No site: the empty site list gives key 0.
    const int siteKod = hasSite ? ZQueryTelephely.fieldByName(kSiteKey).asInteger() : 0;

    // The choice stays open when the user's row refused it.
    if (!SetCurrentUserWorkingKeys(partnerKod, siteKod))
        return;

    // A partner added since the shared list was read (on another
    // workstation too) is found after reading it again.
    db::Query &partners = DM().ZQueryPartner;
    // The locate in the condition already moves the shared list to the partner when it is there,
    // so the query is run again only if it was closed or lacks the row.
    if (!partners.active() || !partners.locate(kPartnerKey, partnerKod)) {
        // Closing first makes open() run the query again even when it was active with outdated
        // rows.
        partners.close();
        partners.open();
        partners.locate(kPartnerKey, partnerKod);
    }
    db::Query &sites = DM().ZQueryTelephely;
    // The shared site list takes the partner as a parameter, so it is reopened for the new partner
    // before the site is looked for in it.
    sites.close();
    sites.setParam(QStringLiteral("parampkod"), partnerKod);
    sites.open();
    sites.locate(kSiteKey, siteKod);

    // If there is no main window the refresh is skipped, and the choice is still stored and
    // accepted.
    if (auto *main = programWindow<TFormFomenu>())
        main->ShowWorkingPartner();
    accept();
}

} // namespace zenka
