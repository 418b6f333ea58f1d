/*
 * Lets the user pick a folder and format, runs the installed backup script and closes itself after
 * a countdown. Showing the window resets it and takes the default folder and the server version;
 * runBackup() turns these into the script's arguments and waits in SE.Execute(). The window still
 * handles clicks and keys during that wait, so the close button and Esc leave their wish in
 * stoppedByClose_ and closeAfterRun_, which runBackup() reads once the wait is over.
 * BackupAtClose() takes the same path without showing the window.
 */
#include "core/backup/TFormBackup.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/backup/BackupFiles.h"
#include "core/help/ShowHelpTopic.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

const QString kCloseCaption = QStringLiteral("Kilépés <Esc>");

#ifdef Q_OS_WIN
const QString kScript = QStringLiteral("backup.bat");
#else
const QString kScript = QStringLiteral("backup.sh");
#endif

} // namespace

TFormBackup::TFormBackup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBackup"));
    setWindowTitle(QStringLiteral("Biztonsági mentés"));

    auto *picture = new QLabel(this);
    picture->setPixmap(ui::standardIcon(QStyle::SP_DriveHDIcon).pixmap(48, 48));
    headingLabel = new QLabel(QStringLiteral("Biztonsági mentés varázsló"), this);
    QFont headingFont = headingLabel->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingLabel->setFont(headingFont);

    placeGroup = new QGroupBox(QStringLiteral(" Mentés helye "), this);
    placeLabel = new QLabel(QStringLiteral("..."), placeGroup);
    placeLabel->setObjectName(QStringLiteral("Label2"));
    placeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderButton = new QToolButton(placeGroup);
    folderButton->setObjectName(QStringLiteral("SpeedButton2"));
    folderButton->setIcon(ui::standardIcon(QStyle::SP_DirOpenIcon));
    auto *placeRow = new QHBoxLayout(placeGroup);
    placeRow->addWidget(placeLabel, 1);
    placeRow->addWidget(folderButton);

    RadioGroup_format = new QGroupBox(QStringLiteral(" Formátum "), this);
    RadioGroup_format->setObjectName(QStringLiteral("RadioGroup_format"));
    formatCustom = new QRadioButton(
        QStringLiteral("Tömörített (PostgreSQL saját formátum - alkalmas mentésre)"), RadioGroup_format);
    formatTar = new QRadioButton(
        QStringLiteral("Tömörítetlen (TAR formátum - Total Commander olvassa  - alkalmas adatok exportálására)"),
        RadioGroup_format);
    formatCustom->setChecked(true);
    auto *formatColumn = new QVBoxLayout(RadioGroup_format);
    formatColumn->addWidget(formatCustom);
    formatColumn->addWidget(formatTar);

    SpeedButtonCopy = new QPushButton(QStringLiteral("Mentés indítása"), this);
    SpeedButtonCopy->setObjectName(QStringLiteral("SpeedButtonCopy"));
    SpeedButtonClose = new QPushButton(kCloseCaption, this);
    SpeedButtonClose->setObjectName(QStringLiteral("SpeedButtonClose"));
    // Push buttons in a dialog react to Enter by default; with this off for both, a stray Enter
    // neither closes the window nor starts a backup.
    SpeedButtonClose->setAutoDefault(false);
    SpeedButtonCopy->setAutoDefault(false);
    helpButton = new QToolButton(this);
    helpButton->setObjectName(QStringLiteral("SpeedButtonHelp"));
    helpButton->setIcon(ui::standardIcon(QStyle::SP_DialogHelpButton));
    helpButton->setToolTip(QStringLiteral("Segítség a programhoz"));

    auto *heading = new QHBoxLayout;
    heading->addWidget(picture);
    heading->addWidget(headingLabel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(helpButton);
    buttons->addStretch();
    buttons->addWidget(SpeedButtonCopy);
    buttons->addWidget(SpeedButtonClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(placeGroup);
    layout->addWidget(RadioGroup_format);
    layout->addLayout(buttons);

    SE.setObjectName(QStringLiteral("SE"));
    BackupFolderDialog.setObjectName(QStringLiteral("DirectoryDialog1"));
    BackupFolderDialog.Color = ui::colorFromBgr(0x00BBF0F7);
    BackupFolderDialog.DirColor = ui::colorFromBgr(0x00E0F3F3);
    BackupFolderDialog.ShowHint = false;
    Timer1.setInterval(1000);

    connect(folderButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton2Click(); }); });
    connect(SpeedButtonCopy, &QPushButton::clicked, this, [this] { SpeedButtonCopyClick(); });
    connect(SpeedButtonClose, &QPushButton::clicked, this, [this] { SpeedButtonCloseClick(); });
    connect(helpButton, &QToolButton::clicked, this, [this] { emit helpRequested(HelpTopic); });
    connect(this, &TFormBackup::helpRequested, this, [](int topic) { ShowHelpTopic(topic); });
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

int TFormBackup::formatIndex() const { return formatTar->isChecked() ? 1 : 0; }

void TFormBackup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// A finished run leaves a countdown caption, a hidden start button and a file path behind. Undoing
// them on show lets the same window object be used again.
void TFormBackup::FormShow()
{
    Timer1.stop();
    SpeedButtonClose->setText(kCloseCaption);
    SpeedButtonCopy->show();
    placeLabel->setText(QStringLiteral("..."));
    closeAfterRun_ = false;
    ui::guarded([this] { InitBackupForm(); });
}

void TFormBackup::InitBackupForm()
{
    BackupDir = defaultBackupFolder();
    placeLabel->setText(QDir::toNativeSeparators(BackupDir));
    // Stays 0 without an open connection; backupScriptFolder() then picks its first entry, "8.3".
    ServerVersion = 0;
    if (hasDM() && DM().ZConnection.isOpen())
        ServerVersion = DM().ZConnection.serverVersion();
}

void TFormBackup::SpeedButton2Click()
{
    if (!BackupFolderDialog.Execute())
        return;
    const QString chosen = BackupFolderDialog.Directory;
    // Checked before BackupDir is assigned, so a refused choice leaves the earlier folder and its
    // label in force.
    if (chosen.contains(QLatin1Char(' '))) {
        ui::showMessage(QStringLiteral("A könyvtár útvonalában szóköz található! Válasszon másik könyvtárat, "
                                       "mivel a mentés nem hajtható végre!"));
        return;
    }
    BackupDir = asBackupFolder(chosen);
    placeLabel->setText(QDir::toNativeSeparators(BackupDir));
}

void TFormBackup::SpeedButtonCopyClick()
{
    // A second start while a run waits is refused by the runner with its message.
    ui::guarded([this] { runBackup(); });
}

void TFormBackup::runBackup()
{
    // The name is built once, so the label and the script get the same file even when the clock
    // moves on a second in between.
    const QString file = backupFileName(BackupDir, clock());
    placeLabel->setText(QDir::toNativeSeparators(file));
    // The default folder is the program's own choice: it is made when missing.
    // A folder the user picked exists, and a missing one is the script's error.
    if (BackupDir == defaultBackupFolder())
        QDir().mkpath(BackupDir);

    const db::ConnectionParams &p = DM().ZConnection.params();
    const MainTableType &s = AppSettings();
    const QString folder = programFilePath(QStringLiteral("backup_system/") + backupScriptFolder(ServerVersion));
    // The script's folder is also its working directory, so relative names inside the script
    // resolve there.
    SE.setDirectory(folder);
    SE.setFileName(QDir(folder).filePath(kScript));
    // The script receives these by position: host, port, user, database, format letter, target
    // file. A change of order here needs the same change in both platforms' scripts.
    SE.setParameters({p.host, s.Port, p.user, p.database, formatIndex() == 1 ? QStringLiteral("t") : QStringLiteral("c"),
                      QDir::toNativeSeparators(file)});
    // The password reaches the script through its environment only.
    SE.setEnvironment({QStringLiteral("PGPASSWORD=") + s.Password});
    SE.setShowCmd(TShellExec::scShowNormal);
    SE.setVerb(TShellExec::evOpen);

    // Cleared before the wait because only the close button sets it during the wait; a leftover
    // true would swallow this run's result.
    stoppedByClose_ = false;
    // The code keeps this mark when the wait ended without the script's end.
    constexpr quint32 kNoCode = 0xFFFFFFFFu;
    quint32 code = kNoCode;
    const bool started = SE.Execute(&code);
    const bool exited = code != kNoCode;
    // The close button has already closed the window, so neither a message nor a countdown may
    // follow.
    if (stoppedByClose_)
        return;
    // Three outcomes are reported: not started, ended with 0, ended with another code. A run that
    // started but returned no code gets no message and goes straight on to the closing steps.
    if (!started)
        ui::showMessage(QStringLiteral("A mentés sikertelen.\n\nA problémát a következők okozhatják:\n"
                                       "a mentéshez szükséges fájlok hiányoznak, vagy a fájlnév megadása a hibás."));
    else if (exited && code == 0)
        ui::showMessage(QStringLiteral("A mentés sikeres."));
    else if (exited)
        ui::showMessage(QStringLiteral("Hibakód: ") + QString::number(code));

    if (closeAfterRun_) {
        closeAfterRun_ = false;
        done(QDialog::Rejected);
        return;
    }
    // Set before showCountdown(), which prints it. With one tick a second the caption runs from 10
    // down to 1 and the tenth tick closes the window.
    CloseCountdown = 10;
    showCountdown();
    // Hidden so that no new run can start while the window is about to close itself.
    SpeedButtonCopy->hide();
    Timer1.start();
}

void TFormBackup::showCountdown()
{
    SpeedButtonClose->setText(kCloseCaption + QStringLiteral(" (") + QString::number(CloseCountdown) +
                              QStringLiteral(")"));
}

void TFormBackup::Timer1Timer()
{
    // At 2 the tick still shows 1; at 1 it closes, so "(0)" never appears.
    if (CloseCountdown > 1) {
        --CloseCountdown;
        showCountdown();
        return;
    }
    Timer1.stop();
    done(QDialog::Rejected);
}

void TFormBackup::SpeedButtonCloseClick()
{
    if (SE.isRunning()) {
        // Set before Cancel(), since cancelling ends the wait in runBackup(), which looks at the
        // flag right afterwards.
        stoppedByClose_ = true;
        SE.Cancel();
    }
    Timer1.stop();
    // done() does not pass through reject(), so the window closes at once even if the wait has not
    // yet unwound.
    done(QDialog::Rejected);
}

// Qt calls this for Esc and also when the visible dialog is closed by its title bar, so both are
// put off in the same way during a run.
void TFormBackup::reject()
{
    // Esc during a run: the window closes once the script has ended and its
    // result has been shown.
    if (SE.isRunning()) {
        closeAfterRun_ = true;
        return;
    }
    Timer1.stop();
    QDialog::reject();
}

// Calls InitBackupForm() itself because no show event does it here. It returns only when the
// script has ended or the wait was given up; the countdown caption and hidden button that remain
// are undone by the next FormShow().
void TFormBackup::BackupAtClose()
{
    InitBackupForm();
    SpeedButtonCopyClick();
    // Nothing is left to count down on a window that is not shown.
    Timer1.stop();
}

} // namespace zenka
