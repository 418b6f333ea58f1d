#pragma once
// The backup window: saves the whole database into one file through the
// backup script installed for the server's version, in the server's own
// archive format or as a tar archive, into a folder the user picks, and
// reports the script's result. The main window also runs it unseen at the
// end of the program (BackupAtClose).
#include "core/controls/TDirectoryDialog.h"
#include "shared/TShellExec.h"

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zenka {

class TFormBackup : public QDialog {
    Q_OBJECT
public:
    explicit TFormBackup(QWidget *parent = nullptr);

    static constexpr int HelpTopic = 354;

    QString BackupDir;       // the target folder, with a trailing separator
    int ServerVersion = 0;   // the server's version number (150018 for 15.18)
    quint16 CloseCountdown = 0;

    QLabel *headingLabel;        // "Biztonsági mentés varázsló"
    QGroupBox *placeGroup;       // " Mentés helye "
    QLabel *placeLabel;              // the folder, after a run the file
    QToolButton *folderButton;   // opens the folder dialog
    QGroupBox *RadioGroup_format;
    QRadioButton *formatCustom;  // 0: the server's own format ("c")
    QRadioButton *formatTar;     // 1: tar ("t")
    QPushButton *SpeedButtonCopy;
    QPushButton *SpeedButtonClose;
    QToolButton *helpButton;
    QTimer Timer1;
    TShellExec SE;
    TDirectoryDialog BackupFolderDialog;

    // The time a run names its file after; tests set a fixed one.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // 0 or 1, as the format group's item index.
    int formatIndex() const;

    void FormShow();
    void InitBackupForm();
    void SpeedButton2Click();
    void SpeedButtonCopyClick();
    void SpeedButtonCloseClick();
    void Timer1Timer();
    // The backup at the end of the program: the default folder (made when
    // missing), the format last chosen, the messages as in the window.
    void BackupAtClose();

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void runBackup();
    void showCountdown();

    bool closeAfterRun_ = false;   // Esc during a run: close once it is reported
    bool stoppedByClose_ = false;  // the close button ended the wait: no report
};

} // namespace zenka
