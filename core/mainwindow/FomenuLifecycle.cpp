// The main window's lifecycle: first show with the login, the owner
// placeholder, the about and first-start timers, the database heartbeat, the
// version check, close and destruction.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/Version.h"
#include "core/login/DefaultAdmin.h"
#include "core/login/Rights.h"
#include "core/login/TFormConnect.h"
#include "core/templates/SharedRowWrite.h"
#include "core/mainwindow/CalendarPanel.h"
#include "core/mainwindow/EndSession.h"
#include "core/mainwindow/MainCommands.h"
#include "core/mainwindow/QuickSearchPanel.h"
#include "core/mainwindow/AutoLogin.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormServerDown.h"
#include "core/mainwindow/TFormUpdate_Stop.h"
#include "core/mainwindow/VersionFile.h"
#include "core/backup/TFormBackup.h"
#include "core/update/TFormUpdate_Download.h"
#include "core/update/TFormUpdate_Ok.h"
#include "core/update/UpdateFiles.h"
#include "platform/db/DbError.h"
#include "platform/system/HttpDownload.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace zenka {

namespace {

const QString kUserField = QStringLiteral("felhasznalo");
const QString kHeartbeatLog = QStringLiteral("Szívverés");
// A reconnect holds the windows for about this long at most (per address).
constexpr int kReconnectSeconds = 2;

void reopen(db::Query &q)
{
    q.close();
    q.open();
}

// Clears the logged-in flag of the current user's row, read again and
// written by its key in one transaction. Gives whether nothing is left to
// clear: the flag was written, or the user's row is gone.
bool clearLoggedInFlag()
{
    const QString user = AppSettings().CurrentUser;
    if (user.isEmpty())
        return true;
    db::Query &q = DM().ZQueryUser;
    bool absent = false;
    const bool written = WriteSharedRow(
        q,
        [&] {
            absent = !q.locate(kUserField, user, db::LocateCaseInsensitive);
            return !absent;
        },
        [&] { q.fieldByName(QStringLiteral("login")).setAsBoolean(false); }, QStringLiteral("Kijelentkezés"));
    q.close();
    return written || absent;
}

} // namespace

void TFormFomenu::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first show runs once the message loop is running, so that ending the
    // program from the login leaves that loop.
    if (!shown_)
        QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFormFomenu::endProgram()
{
    ending_ = true;
    if (endProgramHook)
        endProgramHook();
}

bool TFormFomenu::showLogin()
{
    TFormConnect &login = loginWindow();
    login.setCommandEnabled = [this](const QString &name, bool on) { setCommandEnabled(name, on); };
    login.setUserPanel = [this](const QString &user) { PanelUser->setText(user); };
    const auto ended = connect(&login, &TFormConnect::endProgram, this, [this] { endProgram(); });
    int result;
    const AutoLogin autoLogin = autoLoginFromEnvironment();
    if (autoLogin.set) {
        // Test seam: the login is typed from the environment, the window unseen.
        login.FormShow();
        login.EditUser->setText(autoLogin.name);
        login.EditPassword->setText(autoLogin.password);
        login.setResult(QDialog::Rejected);
        login.SpeedButtonPostClick();
        result = login.result();
    } else {
        result = ui::Dialogs::current().exec(login);
    }
    disconnect(ended);
    // Closing the first login ends the program, also when the window was
    // closed without its own button.
    if (result != QDialog::Accepted && !AppSettings().Relogin && !ending_)
        endProgram();
    return result == QDialog::Accepted;
}

void EndSession(TFormFomenu &main)
{
    main.TimerServerDown.stop();
    if (hasDM())
        ui::guarded([] { clearLoggedInFlag(); });
    AppSettings().CurrentUser.clear();
    // Nobody is named at the next start either.
    if (!ForgetLastUser())
        system::ProgramLog::write(QStringLiteral("Kijelentkezés"), QStringLiteral("A beállítások fájlja nem írható."));
    // Every window of that session goes; nothing opens until the next login.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == &main || !w->isVisible())
            continue;
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    }
    for (const CommandRight &r : loginCommandRights())
        main.setCommandEnabled(QString::fromLatin1(r.action), false);
    main.quickSearch->clear();
    main.PanelNaptar->clear();
    for (QLabel *panel : {main.PanelUser, main.PanelPartner, main.PanelTelephely})
        panel->clear();
}

void TFormFomenu::FormShow()
{
    MainTableType &s = AppSettings();
    if (shown_ || s.ConnectFailed || !hasDM())
        return;
    shown_ = true;
    refreshCommandAvailability();
    TDM &dm = DM();
    const bool opened = ui::guarded([&] {
        for (db::Query *q : {&dm.ZQueryTulajdonos, &dm.ZQueryPartner, &dm.ZQueryUser, &dm.ZQueryUser_Group})
            reopen(*q);
    });
    if (!opened)
        return;
    if (!EnsureDefaultAdmin([this] { endProgram(); }) || ending_)
        return;

    if (!dm.ZQueryUser.isEmpty()) {
        s.Relogin = false;
        if (!s.LastUser.isEmpty())
            loginWindow().EditUser->setText(s.LastUser);
        if (!showLogin() || ending_)
            return;
        ui::guarded([this] { ensureOwnerPlaceholder(); });
    }

    PanelUser->setText(s.CurrentUser);
    ui::guarded([&] {
        dm.ZQueryUser.locate(kUserField, s.CurrentUser, db::LocateCaseInsensitive);
        if (dm.ZQueryPartner.isEmpty())
            TimerReadMe.start();
    });
    PageControl->setCurrentIndex(0);
    if (aboutWindowShown())
        ShowWorkingPartner();
    ui::guarded([this] { PanelNaptar->prepare(); });
    quickSearch->reload();
    TimerAbout.start();
    TimerServerDown.start();

    if (autoLoginFromEnvironment().set)
        QTimer::singleShot(kAutoLoginCloseMs, this, [this] { close(); });
}

// A superuser is asked for the practice's data while the owner row is missing
// or still has the placeholder name "-"; a missing row gets the placeholder.
// The owner window opens from the message loop, once the main window has
// finished its start (the heartbeat, the diary and the quick search run
// meanwhile).
void TFormFomenu::ensureOwnerPlaceholder()
{
    TDM &dm = DM();
    db::Query &user = dm.ZQueryUser;
    if (!user.locate(kUserField, AppSettings().CurrentUser, db::LocateCaseInsensitive))
        return;
    if (!user.fieldByName(QStringLiteral("superuser")).asBoolean())
        return;
    db::Query &owner = dm.ZQueryTulajdonos;
    if (!owner.active())
        owner.open();
    // Another workstation may have made the row meanwhile: it is looked for
    // again in the transaction that makes it.
    if (owner.isEmpty() && !WriteSharedRows(QStringLiteral("Tulajdonos"), {&owner}, [&owner] {
            owner.refresh();
            if (!owner.isEmpty())
                return;
            owner.append();
            owner.fieldByName(QStringLiteral("nev")).setAsString(QStringLiteral("-"));
            owner.fieldByName(QStringLiteral("naploszam")).setAsInteger(1);
            owner.fieldByName(QStringLiteral("naplodatum")).setAsDate(QDate::currentDate());
            owner.post();
        }))
        return;
    owner.first();
    if (owner.isEmpty() || owner.fieldByName(QStringLiteral("nev")).asString() != QLatin1String("-"))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!ending_)
                if (QWidget *w = window("TFormTulajdonos"))
                    showModal(w);
        },
        Qt::QueuedConnection);
}

void TFormFomenu::TimerAboutTimer()
{
    // Its box about a missing working partner would open over a modal window
    // (the owner record being typed at the first login, where a blank would
    // press the box's OK): the next tick tries again once that window is closed.
    if (QApplication::activeModalWidget())
        return;
    TimerAbout.stop();
    showModeless(window("TFormAbout"));
    ShowWorkingPartner();
    aboutWindowShown() = true;
}

void TFormFomenu::TimerReadMeTimer()
{
    // The first-start text waits for the about window's turn and until no
    // modal window (a message box, the owner record) is open, so that it
    // neither covers one nor is blocked by it; the next tick tries again.
    if (TimerAbout.isActive() || QApplication::activeModalWidget())
        return;
    TimerReadMe.stop();
    if (QWidget *w = window("TFormReadMe"))
        showModal(w);
}

void TFormFomenu::TimerServerDownTimer()
{
    if (!hasDM() || ending_ || beating_)
        return;
    TDM &dm = DM();
    // The open transaction's work goes on undisturbed: a failing beat would
    // close its connection under it.
    if (dm.ZConnection.inTransaction())
        return;
    beating_ = true;
    const auto done = qScopeGuard([this] { beating_ = false; });
    try {
        if (!dm.ZConnection.isOpen()) {
            dm.ZConnection.reopen(kReconnectSeconds);
            // A list with a pending edit keeps it: its post compares the old
            // values it read, which the new session reaches as well.
            for (db::Query *q : {&dm.ZQueryTulajdonos, &dm.ZQueryPartner, &dm.ZQueryUser})
                if (!q->isEditing())
                    reopen(*q);
            // A box opened inside the beat would hold every later beat (and
            // the server-down window's continue button) until answered: it
            // is told from the message loop, after this beat.
            if (!showWorkingPartnerPanels())
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (!ending_)
                            ui::showMessage(kNoWorkingPartnerText);
                    },
                    Qt::QueuedConnection);
        }
        reopen(dm.ZQueryServer_Down);
        if (!lastBeatError_.isEmpty()) {
            system::ProgramLog::write(kHeartbeatLog, QStringLiteral("A kapcsolat helyreállt."));
            lastBeatError_.clear();
        }
        if (serverDownShowing_)
            serverDownWindow().SpeedButtonTovabb->setEnabled(true);
    } catch (const std::exception &e) {
        const QString text = db::errorText(e);
        if (text != lastBeatError_)
            system::ProgramLog::write(kHeartbeatLog, text);
        lastBeatError_ = text;
        // Closed at once, so that the next beat connects afresh; the window
        // stays until a beat has succeeded.
        if (hasDM())
            DM().ZConnection.close();
        if (serverDownShowing_) {
            serverDownWindow().SpeedButtonTovabb->setEnabled(false);
        } else {
            // Shown from the message loop, not from inside this beat: the
            // timer does not fire again while its own handler runs, and the
            // beats must go on while the window is open.
            serverDownShowing_ = true;
            QMetaObject::invokeMethod(this, [this] { showServerDownWindow(); }, Qt::QueuedConnection);
        }
    }
}

void TFormFomenu::showServerDownWindow()
{
    if (!ending_) {
        TFormServerDown &w = serverDownWindow();
        w.SpeedButtonTovabb->setEnabled(false);
        showModal(&w);
    }
    serverDownShowing_ = false;
}

VersionCheck TFormFomenu::checkForNewVersion()
{
    if (downloadServer.trimmed().isEmpty())
        return VersionCheck::NotSet;
    return CheckNewVersion() ? VersionCheck::Newer : VersionCheck::Current;
}

bool TFormFomenu::CheckNewVersion() { return findNewVersion() == VersionFound::Other; }

TFormFomenu::VersionFound TFormFomenu::findNewVersion()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString target = versionFilePath();
    QFile::remove(target);
    if (!system::downloadToFile(downloadUrl(downloadServer, QStringLiteral("info_zenkanet.txt")), target)) {
        QApplication::restoreOverrideCursor();
        showModal(&updateStopWindow());
        return VersionFound::Failed;
    }
    const VersionFile file = readVersionFile(target);
    if (!file.readable) {
        QApplication::restoreOverrideCursor();
        ui::showMessage(QStringLiteral("Hiányzó info_zenkanet.txt fájl, a letöltés megszakad!"));
        return VersionFound::Failed;
    }
    VersionFound found = VersionFound::Same;
    const QString running = hasDM() ? DM().programVersion() : versionForComparison(GetVersionText());
    if (file.version == running) {
        ImageVerzio->hide();
    } else {
        PanelMsg->setText(QStringLiteral("Új verzió: ") + file.version);
        ImageVerzio->show();
        MemoInfo->clear();
        for (const QString &line : versionInfoLines(file.info))
            MemoInfo->appendPlainText(line);
        found = VersionFound::Other;
    }
    QApplication::restoreOverrideCursor();
    return found;
}

TFormUpdate_Stop &TFormFomenu::updateStopWindow()
{
    if (auto *w = qobject_cast<TFormUpdate_Stop *>(window("TFormUpdate_Stop")))
        return *w;
    if (!ownUpdateStop_)
        ownUpdateStop_ = std::make_unique<TFormUpdate_Stop>();
    return *ownUpdateStop_;
}

void TFormFomenu::ActionUpdateExecute()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const VersionFound found = findNewVersion();
    QApplication::restoreOverrideCursor();
    // A failed check was told once, by its own window or message.
    if (found == VersionFound::Failed)
        return;
    if (found == VersionFound::Same) {
        showModal(window("TFormUpdate_Cancel"));
        return;
    }
    auto *download = qobject_cast<TFormUpdate_Download *>(window("TFormUpdate_Download"));
    if (!download)
        return;
    auto *ok = qobject_cast<TFormUpdate_Ok *>(window("TFormUpdate_Ok"));
    if (ok)
        ok->endProgram = [this] { endForInstaller(); };
    download->sourceUrl = downloadUrl(downloadServer, installerFileName());
    download->okWindow = ok;
    download->stopWindow = &updateStopWindow();
    showModal(download);
}

void TFormFomenu::endForInstaller()
{
    TimerServerDown.stop();
    if (hasDM()) {
        ui::guarded([] { clearLoggedInFlag(); });
        DM().ZConnection.close();
    }
    loggedOut_ = true;
    endProgram();
}

void TFormFomenu::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    // Closing the main window ends the program, whatever other window is open.
    endProgram();
}

void TFormFomenu::FormClose()
{
    TimerServerDown.stop();
    if (ui::askYes(QStringLiteral("Legyen biztonsági mentés?"), QStringLiteral("Figyelmeztetés a felhasználónak"))) {
        if (auto *backup = qobject_cast<TFormBackup *>(window("TFormBackup")))
            backup->BackupAtClose();
    }
    SaveSettings();
    if (!hasDM())
        return;
    // Written once: the destruction that follows writes it only when this
    // write did not go through (it reconnects for it).
    bool cleared = false;
    ui::guarded([&cleared] { cleared = clearLoggedInFlag(); });
    loggedOut_ = cleared;
    PanelNaptar->closeDatasets();
    quickSearch->closeDatasets();
    DM().ZConnection.close();
}

TFormFomenu::~TFormFomenu()
{
    TimerServerDown.stop();
    TimerAbout.stop();
    TimerReadMe.stop();
    FormDestroy();
}

// On every end of the program: the user is no longer logged in, unless the
// close or the session's end has cleared the flag already.
void TFormFomenu::FormDestroy()
{
    if (!hasDM() || AppSettings().CurrentUser.isEmpty() || AppSettings().ConnectFailed || loggedOut_)
        return;
    try {
        TDM &dm = DM();
        if (!dm.ZConnection.isOpen())
            dm.ZConnection.reopen(kReconnectSeconds);
        clearLoggedInFlag();
        dm.ZConnection.close();
    } catch (const std::exception &e) {
        // The server is gone: nothing more can be done at the end of the run.
        system::ProgramLog::write(QStringLiteral("Kilépés"), db::errorText(e));
    }
}

} // namespace zenka
