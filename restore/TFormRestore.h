#pragma once
// The restore utility's one window: the user picks a backup file made by the
// main program, and the restore empties the database's schema public and
// loads the file into it through the installed restore script. A missing or
// unreadable file, a missing script or a refused connection stops it before
// anything is dropped, and the drop waits for the user's Yes.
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

    // The statement that empties the schema: schema public is dropped with
    // everything in it and made anew with the owner and privileges it had.
    static const QString DropSql;
    // What the user reads when the settings name a database the server does
    // not have: its name, the server, and what to do.
    static QString missingDatabaseMessage(const MainTableType &settings);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runRestore();

    bool busy_ = false;
    bool closing_ = false;
    bool centred_ = false;   // centred on its screen at the first showing
};

} // namespace zenka::restore
