// The main window's command handlers, the working-partner and partner checks,
// the patients pseudo-partner and the status bar.
#include "core/AppSettings.h"
#include "core/users/CurrentUser.h"
#include "core/TDM.h"
#include "core/login/TFormConnect.h"
#include "core/templates/SharedRowWrite.h"
#include "core/mainwindow/CalendarPanel.h"
#include "core/mainwindow/EndSession.h"
#include "core/mainwindow/MainCommands.h"
#include "core/mainwindow/QuickSearchPanel.h"
#include "core/mainwindow/StatusBarNames.h"
#include "platform/ui/DBGrid.h"
#include "core/mainwindow/TFormFomenu.h"

#include "core/help/ShowHelpTopic.h"
#include "core/startup/WindowOptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>

namespace zenka {

namespace {

const QString kUserField = QStringLiteral("felhasznalo");

// Positions ZQueryUser of the data module on the logged-in user.
bool locateCurrentUser()
{
    db::Query &user = DM().ZQueryUser;
    if (!user.active())
        user.open();
    return user.locate(kUserField, AppSettings().CurrentUser, db::LocateCaseInsensitive);
}

int workingPartnerKod()
{
    if (!locateCurrentUser())
        return 0;
    return WorkingPartner();
}

// Windows that are also pickers open as registers from the main window.
bool opensAsRegister(const QString &name)
{
    for (const char *n : {"ActionVegyi", "ActionRendelok", "ActionUtca", "ActionBNO"})
        if (name == QLatin1String(n))
            return true;
    return false;
}

} // namespace

int TFormFomenu::showModal(QWidget *w)
{
    if (!w)
        return QDialog::Rejected;
    if (auto *d = qobject_cast<QDialog *>(w))
        return ui::Dialogs::current().exec(*d);
    // A window that is not a dialog: modal until it is hidden again.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    QPointer<QWidget> guard(w);
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return QDialog::Accepted;
}

void TFormFomenu::showModeless(QWidget *w)
{
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

bool TFormFomenu::checkWorkingPartner()
{
    if (workingPartnerKod() != 0)
        return true;
    ui::showMessage(kNoWorkingPartnerText);
    return false;
}

bool TFormFomenu::checkPartners()
{
    // Read when it decides: the first partner may have been added since,
    // on another workstation too.
    db::Query &partner = DM().ZQueryPartner;
    if (!partner.active() || (partner.isEmpty() && !partner.isEditing())) {
        partner.close();
        partner.open();
    }
    if (!partner.isEmpty())
        return true;
    ui::showMessage(kNoPartnersText);
    return false;
}

void TFormFomenu::runCommand(const QString &name)
{
    QAction *a = action(name);
    if (!a || !a->isEnabled())
        return;
    ui::guarded([&] {
        if (name == QLatin1String("ActionClose")) {
            quickSearch->DBGridFind->hide();
            close();
        } else if (name == QLatin1String("ActionUpdate")) {
            ActionUpdateExecute();
        } else if (name == QLatin1String("ActionPaciensek")) {
            ActionPaciensekExecute();
            quickSearch->reload();   // a new patient is found at once
        } else if (name == QLatin1String("ActionConnect")) {
            ActionConnectExecute();
        } else if (name == QLatin1String("ActionAbout")) {
            showModeless(window("TFormAbout"));
        } else if (name == QLatin1String("ActionHelp")) {
            ShowHelpTopic(1);
        } else {
            if (name == QLatin1String("ActionDolgozo"))
                programState().PaciensMod = false;
            openCommandWindow(name);
            if (name == QLatin1String("ActionDolgozo"))
                quickSearch->reload();   // a new employee is found at once
        }
    });
}

void TFormFomenu::openCommandWindow(const QString &name)
{
    const MainCommand *c = findMainCommand(name);
    if (!c || !c->window)
        return;
    if (c->needsWorkingPartner && !checkWorkingPartner())
        return;
    if (c->needsPartners && !checkPartners())
        return;
    QWidget *w = window(c->window);
    if (!w)
        return;
    if (opensAsRegister(name))
        setSelectMode(w, false);
    showModal(w);
    PanelNaptar->refreshAfterCommand(name);
}

void TFormFomenu::ActionPaciensekExecute()
{
    if (!createPatientsPartner())
        return;
    programState().PaciensMod = true;
    showModal(window("TFormDolgozok"));
}

// The pseudo-partner "Páciensek" and its site, made once, both in one
// transaction: each is looked for by its key on the server first (another
// workstation may have made it, or only the partner of the two).
bool TFormFomenu::createPatientsPartner()
{
    TDM &dm = DM();
    db::Connection &c = dm.ZConnection;
    auto stored = [&c](const char *sql) {
        return PQntuples(c.exec(QString::fromLatin1(sql), {PaciensPartnerKod}).get()) > 0;
    };
    auto partnerStored = [&] { return stored("SELECT 1 FROM partner WHERE partner_kod = $1"); };
    auto siteStored = [&] { return stored("SELECT 1 FROM telephely WHERE telephely_kod = $1"); };
    if (partnerStored() && siteStored())
        return true;
    auto fill = [](db::Dataset &d) {
        d.fieldByName(QStringLiteral("nev")).setAsString(QStringLiteral("Páciensek"));
        for (const char *f : {"isz", "telepules", "cim"})
            d.fieldByName(QString::fromLatin1(f)).setAsString(QStringLiteral("-"));
    };
    db::Query &partner = dm.ZQueryPartner;
    db::Query &site = dm.ZQueryTelephely;
    bool partnerMade = false;
    const bool written = WriteSharedRows(QStringLiteral("Páciensek"), {&partner, &site}, [&] {
        if (!partnerStored()) {
            if (!partner.active())
                partner.open();
            partner.append();
            partner.fieldByName(QStringLiteral("partner_kod")).setAsInteger(PaciensPartnerKod);
            fill(partner);
            partner.post();
            partnerMade = true;
        }
        if (!siteStored()) {
            site.close();
            site.setParam(QStringLiteral("parampkod"), PaciensPartnerKod);
            site.open();
            site.append();
            site.fieldByName(QStringLiteral("telephely_kod")).setAsInteger(PaciensTelephelyKod);
            site.fieldByName(QStringLiteral("telephely_pkod")).setAsInteger(PaciensPartnerKod);
            fill(site);
            site.post();
        }
    });
    site.close();
    // The shared list holds the partner made elsewhere too.
    if (!partnerMade && partner.active() && !partner.locate(QStringLiteral("partner_kod"), PaciensPartnerKod))
        partner.refresh();
    return written;
}

void TFormFomenu::ActionConnectExecute()
{
    AppSettings().Relogin = true;
    if (!showLogin()) {
        // Cancelled or failed: the previous user's session is over, also when
        // the failures end the program.
        EndSession(*this);
        return;
    }
    if (!TimerServerDown.isActive())
        TimerServerDown.start();
    ShowWorkingPartner();
    quickSearch->reload();   // the scope of the user now logged in
    // The calendar shows the diary of the user now logged in.
    PanelNaptar->prepare();
}

void TFormFomenu::ShowWorkingPartner()
{
    if (!showWorkingPartnerPanels())
        ui::showMessage(kNoWorkingPartnerText);
}

bool TFormFomenu::showWorkingPartnerPanels()
{
    bool found = true;
    ui::guarded([this, &found] {
        TDM &dm = DM();
        // The panels follow the logged-in user: without a working partner they name none.
        PanelPartner->setText(QStringLiteral("Partner: "));
        PanelTelephely->setText(QStringLiteral("Telephely: "));
        if (!locateCurrentUser())
            return;
        const int partnerKod = WorkingPartner();
        if (partnerKod == 0) {
            found = false;
            return;
        }
        // The partner list read again: a partner added since (elsewhere too) is named.
        ShowPartnerAndSiteNames(dm.ZQueryPartner, dm.ZQueryTelephely, partnerKod, WorkingSite(), PanelPartner,
                                PanelTelephely, QStringLiteral("Partner: "), QStringLiteral("Telephely: "));
    });
    return found;
}

} // namespace zenka
