/*
 * Shows a frameless window that replaces a database's contents with a chosen backup file.
 * Construction reads the connection settings, each showing reads the login again, and picking a
 * file just remembers its path. The start button leads to runRestore(), which checks file,
 * settings, scripts, connection and archive in turn, asks for consent, and only then moves the old
 * data aside through KeptSchema. The restore script's exit code decides whether that data is
 * dropped or put back. While busy_ is set, a second start and closing the window are refused.
 */
#include "restore/TFormRestore.h"

#include "restore/KeptSchema.h"

#include "platform/files/PathCase.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/UiErrors.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace zenka::restore {

namespace {

#ifdef Q_OS_WIN
// Both scripts are looked up in backup_system/9.1 under the program folder.
const QString kScript = QStringLiteral("restore.bat");
const QString kCheckScript = QStringLiteral("check.bat");
#else
const QString kScript = QStringLiteral("restore.sh");
const QString kCheckScript = QStringLiteral("check.sh");
#endif
// The end of every refusal: the user knows that the database is untouched.
const QString kNothingChanged = QStringLiteral("ezért a visszaállítás nem indult el, semmi sem törlődött.");
// The code keeps this mark when the wait ended without the script's end.
constexpr quint32 kNoCode = 0xFFFFFFFFu;
// For the label only: runRestore() tests restoreFile, so this text is not taken for a path.
const QString kNoFile = QStringLiteral("...");
// The server's SQLSTATE for a login to a database it does not have.
constexpr char kDatabaseMissing[] = "3D000";

} // namespace

QString TFormRestore::missingDatabaseMessage(const MainTableType &settings)
{
    // The three-argument arg() fills all places in one pass, so a database name containing "%2" is
    // shown as it is.
    return QStringLiteral("A(z) „%1” adatbázis nem létezik a(z) %2:%3 kiszolgálón, ezért a visszaállítás nem "
                          "indult el, semmi sem törlődött.\n\n"
                          "Hozza létre az adatbázist üresen a kiszolgálón, vagy írja a meglévő adatbázis nevét a "
                          "program mappájában lévő zenkanet.ini fájl [Network] szakaszának DataBase sorába, majd "
                          "indítsa újra a programot.")
        .arg(settings.DataBase, settings.Host, settings.Port);
}

// Gives the first obstacle found, or an empty string when the restore may go on. The missing file
// is tested first, since it would otherwise be reported as a missing Host line in a file that does
// not exist.
QString TFormRestore::settingsProblem(const MainTableType &settings, bool settingsFileThere)
{
    const QString where = QStringLiteral("a program mappájában lévő zenkanet.ini fájl [Network] szakasza");
    if (!settingsFileThere)
        return QStringLiteral("A program mappájában nincs zenkanet.ini fájl, így nem tudható, melyik adatbázis "
                              "álljon vissza, ") + kNothingChanged;
    // Trimmed for the test, so a value of spaces counts as missing.
    if (settings.Host.trimmed().isEmpty())
        return QStringLiteral("A kiszolgáló nincs megadva (%1 Host sorában), ").arg(where) + kNothingChanged;
    if (settings.DataBase.trimmed().isEmpty())
        return QStringLiteral("Az adatbázis neve nincs megadva (%1 DataBase sorában), ").arg(where) + kNothingChanged;
    return {};
}

TFormRestore::TFormRestore(const QString &programDir, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormRestore"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Restore DataBase v0.2"));
    setFixedSize(741, 226);
    // May be empty here; FormCreate() then puts the executable's folder in its place.
    AppSettings.ProgramDir = programDir;

    titlePanel = new QFrame(this);
    titlePanel->setObjectName(QStringLiteral("Panel2"));
    // A child widget does not paint its own background by default, so without this the colour set
    // below would not show.
    titlePanel->setAutoFillBackground(true);
    QPalette titlePalette = titlePanel->palette();
    titlePalette.setColor(QPalette::Window, QColor(0x1f, 0x4e, 0x79));
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    titlePanel->setPalette(titlePalette);
    // Created after the panel's palette is set and as its child, so it inherits the white text.
    titleLabel = new QLabel(QStringLiteral("Restore DataBase v0.2"), titlePanel);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);
    closeButton = new QToolButton(titlePanel);
    closeButton->setObjectName(QStringLiteral("SpeedButton1"));
    closeButton->setIcon(ui::standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setAutoRaise(true);
    auto *titleRow = new QHBoxLayout(titlePanel);
    titleRow->addWidget(titleLabel, 1);
    titleRow->addWidget(closeButton);
    // Panel and label both need the filter, because a press on the label reaches the label first.
    // eventFilter() turns either into a window drag.
    titlePanel->installEventFilter(this);
    titleLabel->installEventFilter(this);

    sidePicture = new QLabel(this);
    sidePicture->setObjectName(QStringLiteral("Image1"));
    sidePicture->setPixmap(ui::standardIcon(QStyle::SP_DriveHDIcon).pixmap(64, 64));
    topPicture = new QLabel(this);
    topPicture->setObjectName(QStringLiteral("Image2"));
    topPicture->setPixmap(ui::standardIcon(QStyle::SP_BrowserReload).pixmap(32, 32));

    auto *place = new QGroupBox(QStringLiteral(" Mentés helye "), this);
    fileLabel = new QLabel(kNoFile, place);
    fileLabel->setObjectName(QStringLiteral("Label2"));
    fileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    pickFileButton = new QToolButton(place);
    pickFileButton->setObjectName(QStringLiteral("SpeedButton2"));
    pickFileButton->setIcon(ui::standardIcon(QStyle::SP_DialogOpenButton));
    auto *placeRow = new QHBoxLayout(place);
    placeRow->addWidget(fileLabel, 1);
    placeRow->addWidget(pickFileButton);

    startButton = new QPushButton(QStringLiteral("Visszaállítás indítása"), this);
    startButton->setObjectName(QStringLiteral("SpeedButton3"));

    auto *right = new QVBoxLayout;
    right->addWidget(topPicture, 0, Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(place);
    right->addStretch();
    right->addWidget(startButton, 0, Qt::AlignRight);
    auto *body = new QHBoxLayout;
    body->addWidget(sidePicture, 0, Qt::AlignTop);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titlePanel);
    auto *inner = new QWidget(this);
    inner->setLayout(body);
    layout->addWidget(inner, 1);

    SE.setObjectName(QStringLiteral("SE"));
    connect(closeButton, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(pickFileButton, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(startButton, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    // Runs inside the constructor, so a message about an unreadable settings file appears before
    // the window does.
    FormCreate();
}

void TFormRestore::FormCreate()
{
    if (AppSettings.ProgramDir.isEmpty())
        AppSettings.ProgramDir = QCoreApplication::applicationDirPath();
    // File names are appended to this folder, so it must end in a separator: "/opt/app" becomes
    // "/opt/app/", and "/opt/app/" stays as it is.
    if (!AppSettings.ProgramDir.endsWith(QLatin1Char('/')))
        AppSettings.ProgramDir += QLatin1Char('/');
    // The settings are read once per window, so a change to zenkanet.ini counts after a restart.
    // After a failed read they stay as they were, and settingsProblem() catches an empty Host or
    // DataBase when a restore is started.
    LoadNetworkSettings(AppSettings);
}

void TFormRestore::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centred at the first showing only, so a window the user has dragged keeps its place when
    // shown again. On an available area of 1920 by 1040 at the origin, the centres (959, 519) and
    // (370, 112) give the position (589, 407).
    if (!centred_ && screen()) {
        centred_ = true;
        move(screen()->availableGeometry().center() - rect().center());
    }
    FormShow();
}

// Runs at every showing, so a password file changed meanwhile is used from the next showing on.
// Without any login line both fields become empty.
void TFormRestore::FormShow()
{
    const PgLogin login = restoreLogin(AppSettings.ProgramDir);
    PgUser = login.user;
    PgPassword = login.password;
}

bool TFormRestore::eventFilter(QObject *watched, QEvent *event)
{
    // The window has no border: it is dragged by its title panel.
    if ((watched == titlePanel || watched == titleLabel) && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && windowHandle()) {
        // The window system carries out the drag from here on. windowHandle() is tested above
        // because it is null until the native window exists.
        windowHandle()->startSystemMove();
        // The press is consumed and does not reach the panel or label itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// close() passes through closeEvent(), so this button is refused during a restore too.
void TFormRestore::SpeedButton1Click() { close(); }

void TFormRestore::SpeedButton2Click()
{
    const QString chosen = ui::Dialogs::current().openFileName(this, QStringLiteral("Mentés kiválasztása"),
                                                               AppSettings.ProgramDir, QString());
    // A cancelled dialog leaves the earlier choice in force.
    if (chosen.isEmpty())
        return;
    restoreFile = chosen;
    fileLabel->setText(QDir::toNativeSeparators(chosen));
}

void TFormRestore::SpeedButton3Click()
{
    // The start button is not disabled during a restore, so a further click is answered here and
    // cannot begin a second run.
    if (busy_) {
        ui::showMessage(QStringLiteral("Nem indíthat újabb műveletet. Végrehajtás folyamatban."));
        return;
    }
    // Exceptions must not leave a Qt handler. What runRestore() throws, such as a refused login,
    // ends in reportError().
    ui::guarded([this] { runRestore(); });
}

// Until setAside() each return leaves the database as it was. After it, the script's result leads
// to either drop() or putBack().
void TFormRestore::runRestore()
{
    if (restoreFile.isEmpty()) {
        ui::showMessage(QStringLiteral("Nincsen beállítva állomány!"));
        return;
    }
    // Everything the restore needs is checked before the old data is set
    // aside: the file, the settings, the scripts, the connection and the
    // file's contents.
    const QFileInfo file(restoreFile);
    if (!file.isFile() || !file.isReadable()) {
        ui::showMessage(QStringLiteral("A kiválasztott állomány nem olvasható:\n") +
                        QDir::toNativeSeparators(restoreFile));
        return;
    }
    const bool settingsFileThere =
        QFileInfo::exists(files::resolveIgnoringCase(AppSettings.ProgramDir, QStringLiteral("zenkanet.ini")));
    if (const QString problem = settingsProblem(AppSettings, settingsFileThere); !problem.isEmpty()) {
        ui::showMessage(problem);
        return;
    }
    const QString folder = files::resolveIgnoringCase(AppSettings.ProgramDir, QStringLiteral("backup_system/9.1"));
    // The restore script is looked for now, although it runs last, so that its absence is not
    // discovered after the old data has been moved.
    for (const QString &name : {kScript, kCheckScript}) {
        const QString script = QDir(folder).filePath(name);
        if (!QFileInfo(script).isFile()) {
            ui::showMessage(QStringLiteral("A visszaállító parancsfájl hiányzik:\n") +
                            QDir::toNativeSeparators(script));
            return;
        }
    }

    busy_ = true;
    // Clears the flag on every return and on an exception. If it stayed set, the window could no
    // longer be closed or start another restore.
    const auto done = qScopeGuard([this] { busy_ = false; });
    try {
        // Uses the login read by FormShow(). The same host, port, database and user are handed to
        // the restore script later.
        ZConnection.open({AppSettings.Host, AppSettings.Port, AppSettings.DataBase, PgUser, PgPassword});
    } catch (const db::DbError &e) {
        // The server's code, not its text: the server may speak any language.
        if (e.sqlState != QLatin1String(kDatabaseMissing))
            throw;
        // The user reads a Hungarian explanation instead of the server's error, so the error
        // itself is kept in the log.
        ui::logKeptError(QStringLiteral("Visszaállítás"), e);
        ui::showMessage(missingDatabaseMessage(AppSettings));
        return;
    }
    // Covers an open() that returns without an exception but leaves no connection.
    if (!ZConnection.isOpen()) {
        ui::showMessage(QStringLiteral("Az adatbázis nem törölhető - a folyamat megszakítva!"));
        return;
    }
    // The server's pg_restore must read the file as an archive; a text file
    // named like a backup, a cut or foreign file is refused here.
    quint32 code = kNoCode;
    // False means the script did not start. A script that started and failed gives true with a
    // nonzero code.
    if (!runScript(folder, kCheckScript, {restoreFile}, &code))
        return;   // a failed start was told by the runner
    // Only 0 lets the restore go on. kNoCode means that no exit code arrived: the run ends here
    // too, but the file is not called damaged, since nothing was learned about it.
    if (code != 0) {
        if (code != kNoCode)
            ui::showMessage(QStringLiteral("A kiválasztott állomány nem a program adatbázis-mentése, vagy sérült "
                                           "(a kiszolgáló visszaállító programja nem tudja olvasni), ") +
                            kNothingChanged + QStringLiteral("\n") + QDir::toNativeSeparators(restoreFile));
        return;
    }
    // The last point at which the user can turn back with nothing changed. It comes after the
    // checks, so the question is asked only about a file that the check script accepted.
    if (!ui::askYes(QStringLiteral("A(z) ") + AppSettings.DataBase +
                        QStringLiteral(" adatbázis minden adata törlődik, és a helyére a kiválasztott mentés "
                                       "kerül:\n") +
                        QDir::toNativeSeparators(restoreFile) + QStringLiteral("\nFolytatja a visszaállítást?"),
                    QStringLiteral("Figyelmeztetés a felhasználónak")))
        return;

    // The time is taken here, after the user's answer, and names the kept schema for this run.
    KeptSchema kept(ZConnection, QDateTime::currentDateTime());
    // From here on public is empty and the old data lives under the kept name, until drop() or
    // putBack().
    kept.setAside();
    // The check left 0 in this variable. Without the reset, a restore that ended without an exit
    // code would look successful, and the old data would be dropped.
    code = kNoCode;
    // The script receives its parameters by position, so this order must match what the script
    // expects.
    const bool started = runScript(folder, kScript,
                                   {AppSettings.Host, AppSettings.Port, PgUser, AppSettings.DataBase, restoreFile},
                                   &code);
    // Both conditions are needed: the script started and it reported 0. Any other result keeps the
    // old data.
    if (started && code == 0) {
        // Dropping comes before the message, so success is not announced if the drop throws.
        kept.drop();
        ui::showMessage(QStringLiteral("A visszaállítás sikeres!"));
        return;
    }
    // Whatever ended the restore otherwise, the old data takes its place back.
    kept.putBack();
    // Built after putBack() has returned, so the user is told that the data is intact only once it
    // is back in place.
    const QString keptText = QStringLiteral("\nAz adatbázis a visszaállítás előtti állapotában maradt, minden "
                                            "adata megvan.");
    if (!started)
        ui::showMessage(QStringLiteral("A visszaállítás sikertelen!") + keptText);
    else if (code != kNoCode)
        ui::showMessage(QStringLiteral("A visszaállítás sikertelen! Hibakód: ") + QString::number(code) +
                        QStringLiteral("\nA mentés nem tölthető be ezen a kiszolgálón (a visszaállító program "
                                       "hibával állt le).") +
                        keptText);
}

// Runs one script from its own folder and gives true if it started. Its exit code goes to *code,
// which callers preset to kNoCode so that a missing result can be told from 0.
bool TFormRestore::runScript(const QString &folder, const QString &script, const QStringList &parameters,
                             quint32 *code)
{
    // SE is shared by the check and the restore, so folder, file, parameters and environment are
    // set anew for each run.
    SE.setDirectory(folder);
    SE.setFileName(QDir(folder).filePath(script));
    SE.setParameters(parameters);
    // The password reaches the script through its environment only.
    SE.setEnvironment({QStringLiteral("PGPASSWORD=") + PgPassword});
    SE.setVerb(TShellExec::evOpen);
    SE.setShowCmd(TShellExec::scShowNormal);
    return SE.Execute(code);
}

void TFormRestore::closeEvent(QCloseEvent *event)
{
    // A restore that has begun ends with the old data dropped or put back:
    // the window waits for it.
    if (busy_) {
        // Ignoring the event keeps the window open. Closing it midway could leave the old data
        // under its kept name and public half filled.
        event->ignore();
        ui::showMessage(QStringLiteral("A visszaállítás folyamatban van, az ablak a végén zárható be."));
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace zenka::restore
