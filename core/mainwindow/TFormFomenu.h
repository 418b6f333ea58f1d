#pragma once
// The main window: menu, six tool pages and the system tool bar with the
// program's commands, the status bar with the working partner, site and user,
// and the run's lifecycle around them (first show with the login, the about
// and first-start timers, the database heartbeat, the version check, close).
#include "core/startup/ProgramWindow.h"
#include "core/startup/StartupMainWindow.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolBar;
class QToolButton;

namespace zenka {

namespace ui {
class KeyRules;
class PageControl;
}

class CalendarPanel;
class QuickSearchPanel;
class TFormConnect;
class TFormServerDown;
class TFormUpdate_Stop;

class TFormFomenu : public QMainWindow, public StartupMainWindow {
    Q_OBJECT
public:
    explicit TFormFomenu(QWidget *parent = nullptr);
    ~TFormFomenu() override;

    // --- seams
    // Ends the program without the close handling (login, server-down,
    // failed default administrator); the default leaves the message loop.
    std::function<void()> endProgramHook;
    // The download server's address; the default is the installation's
    // DownloadServer setting.
    QString downloadServer;

    // --- commands
    QAction *action(const QString &name) const;
    // Enables or disables a command; a command whose window does not exist
    // stays disabled.
    void setCommandEnabled(const QString &name, bool enabled);
    // Runs a command as its menu entry, tool button or function key does
    // (nothing while it is disabled).
    void runCommand(const QString &name);
    // What F1..F6 runs on the visible tool page; false when the key has no
    // enabled command there.
    bool FunctionKey(int fkey);

    // The status bar from the logged-in user's row; a user without a working
    // partner is told so.
    void ShowWorkingPartner();
    // Shows or hides the background picture as the settings' Picture says
    // ("1": hidden).
    void ApplyBackgroundPicture();

    // --- lifecycle handlers
    void FormShow();
    void FormClose();
    void FormResize();
    void TimerAboutTimer();
    void TimerReadMeTimer();
    void TimerServerDownTimer();
    // Whether the download server names another version; a failed download
    // or an unreadable version file is told to the user and gives false.
    bool CheckNewVersion();
    // The start-up's check: nothing is asked without a download server.
    VersionCheck checkForNewVersion() override;
    void ActionUpdateExecute();
    void ImageVerzioClick();
    void SpeedButtonSelectCloseClick();

    // True once the program is being ended.
    bool ending() const { return ending_; }
    // From a failed beat until the server-down window has been closed.
    bool serverDownShowing() const { return serverDownShowing_; }
    // The windows the main window shows itself (found or made on demand).
    TFormConnect &loginWindow();
    TFormServerDown &serverDownWindow();
    TFormUpdate_Stop &updateStopWindow();
    // Ends the program once the downloaded installer runs: the user's
    // logged-in flag is cleared and the connection closed, without the backup
    // question and without writing the settings file.
    void endForInstaller();

    // --- controls
    ui::PageControl *PageControl;
    QWidget *ToolBarAlapadatok;    // the band holding the tool pages
    QToolBar *ToolBarSys;
    QLabel *ImageBG;
    QFrame *PanelStatus;
    QLabel *PanelPartner;
    QLabel *PanelTelephely;
    QLabel *PanelUser;
    QLabel *PanelMsg;
    QToolButton *ImageVerzio;
    QToolButton *emailIcon;
    QFrame *versionPanel;
    QToolButton *SpeedButtonSelectClose;
    QPlainTextEdit *MemoInfo;
    QAction *MenuExportExcel;
    QAction *MenuImportExcel;
    QAction *MenuImportVisual;
    CalendarPanel *PanelNaptar;   // the diary's calendar at the left
    QuickSearchPanel *quickSearch;   // the quick employee search under the tool pages

    QTimer TimerServerDown;
    QTimer TimerAbout;
    QTimer TimerReadMe;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What the version check found; a failure was already told to the user.
    enum class VersionFound { Failed, Same, Other };
    VersionFound findNewVersion();
    // The status bar from the logged-in user's row: false when a logged-in
    // user has no working partner.
    bool showWorkingPartnerPanels();
    void buildActions();
    void buildMenus();
    void buildToolPages();
    void buildStatusBar();
    QWidget *window(const char *className) const;
    bool windowExists(const QString &action) const;
    // Whether the window of that class can be had (made already or with a factory).
    bool windowAvailable(const char *className) const;
    void refreshCommandAvailability();
    int showModal(QWidget *w);
    void showModeless(QWidget *w);
    bool checkWorkingPartner();
    bool checkPartners();
    void openCommandWindow(const QString &name);
    void ActionPaciensekExecute();
    void ActionConnectExecute();
    bool createPatientsPartner();
    bool showLogin();
    void ensureOwnerPlaceholder();
    void endProgram();
    void FormDestroy();
    void showServerDownWindow();

    QWidget *backgroundFiller_ = nullptr;
    QHash<QString, QAction *> actions_;
    QHash<QString, bool> wanted_;   // the state each command was given
    ui::KeyRules *keys_ = nullptr;
    bool shown_ = false;
    bool ending_ = false;
    bool serverDownShowing_ = false;
    bool beating_ = false;
    bool loggedOut_ = false;   // the logged-in flag is already cleared
    QString lastBeatError_;   // the failure logged last; empty while the beats succeed
    std::unique_ptr<TFormConnect> ownLogin_;
    std::unique_ptr<TFormServerDown> ownServerDown_;
    std::unique_ptr<TFormUpdate_Stop> ownUpdateStop_;
};


// The program-wide flag: the about window has been shown once in this run.
bool &aboutWindowShown();

} // namespace zenka
