#pragma once
// The restore utility's one window: the user picks a backup file made by the
// main program, and the restore sets the database's schema public aside,
// loads the file into a new empty one through the installed restore script,
// and drops the old data only when the script ended well; after any other
// end the database is as it was. A missing or unreadable file, settings
// without a server or a database, a missing script, a refused connection or
// a file the server's pg_restore cannot read stop it before anything is
// touched, and the restore waits for the user's Yes.
#include "platform/db/Connection.h"
#include "restore/RestoreSettings.h"
#include "shared/TShellExec.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace zenka::restore {

class TFormRestore : public QWidget {
    Q_OBJECT
public:
    // `programDir` empty: the folder of the program file.
    explicit TFormRestore(const QString &programDir = {}, QWidget *parent = nullptr);

    MainTableType AppSettings;
    QString PgUser;
    QString PgPassword;
    db::Connection ZConnection;
    TShellExec SE;
    QString restoreFile;   // the chosen backup file; empty while Label2 shows "..."

    QFrame *titlePanel;             // title panel, drags the window
    QLabel *titleLabel;         // "Restore DataBase v0.2"
    QToolButton *closeButton;  // close
    QLabel *fileLabel;             // the chosen file
    QLabel *sidePicture;             // the picture at the left
    QLabel *topPicture;             // the picture at the top
    QToolButton *pickFileButton;  // picks the file
    QPushButton *startButton;  // "Visszaállítás indítása"

    void FormCreate();
    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // From the click on "Visszaállítás indítása" until its last message.
    bool restoreInProgress() const { return busy_; }

    // Why the settings cannot name the database to restore (no settings
    // file, no server, no database); empty when they can.
    static QString settingsProblem(const MainTableType &settings, bool settingsFileThere);
    // What the user reads when the settings name a database the server does
    // not have: its name, the server, and what to do.
    static QString missingDatabaseMessage(const MainTableType &settings);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runRestore();
    // Runs `script` of `folder` and waits for it (see TShellExec::Execute).
    bool runScript(const QString &folder, const QString &script, const QStringList &parameters, quint32 *code);

    bool busy_ = false;
    bool centred_ = false;   // centred on its screen at the first showing
};

} // namespace zenka::restore
