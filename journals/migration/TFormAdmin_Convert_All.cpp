/*
 * Runs the whole migration inside one timer tick, on the thread that also paints the window.
 * FormShow connects to the old folder and starts the timer only when that succeeds; Timer1Timer
 * then checks the field maps, may ask the user, and runs FullMigration to its end. The flag
 * running_ spans the check, the question and the run, and both ways of closing the window, Esc and
 * the button, respect it. Afterwards the result decides whether the button appears.
 */
#include "journals/migration/TFormAdmin_Convert_All.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "journals/BoxedPage.h"
#include "journals/migration/FullMigration.h"
#include "journals/migration/ImportOptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/KeyRules.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

TFormAdmin_Convert_All::TFormAdmin_Convert_All(QWidget *parent) : PlainWindow(parent)
{
    setObjectName(QStringLiteral("FormAdmin_Convert_All"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    QVBoxLayout *column = boxedColumn(this);
    QWidget *frame = column->parentWidget();
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(3);

    titleLabel = new QLabel(QStringLiteral("ZENKA-ből importálás - Varázsló"), frame);
    titleLabel->setObjectName(QStringLiteral("Label2"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    // The title is a fifth larger than the default font: 9 points become 10.8.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    titleLabel->setFont(bold);
    column->addWidget(titleLabel);
    warningLabel = new QLabel(QStringLiteral("A másolás több 10 percet is igénybe vehet adatbázis mérettől függően!"), frame);
    warningLabel->setObjectName(QStringLiteral("Label3"));
    QPalette red = warningLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warningLabel->setPalette(red);
    column->addWidget(warningLabel);
    stepLabel = new QLabel(frame);
    stepLabel->setObjectName(QStringLiteral("Label1"));
    column->addWidget(stepLabel);
    stepBar = new QProgressBar(frame);
    stepBar->setObjectName(QStringLiteral("ProgressBar1"));
    stepBar->setTextVisible(false);
    // A range of 0 to 1 with value 0 draws an empty bar; a range of 0 to 0 would show Qt's moving
    // busy bar instead.
    stepBar->setRange(0, 1);
    stepBar->setValue(0);
    column->addWidget(stepBar);
    MemoLog = new QPlainTextEdit(frame);
    MemoLog->setObjectName(QStringLiteral("MemoLog"));
    MemoLog->setReadOnly(true);
    MemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(MemoLog, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    SpeedButtonOk = new QToolButton(frame);
    SpeedButtonOk->setObjectName(QStringLiteral("SpeedButtonOk"));
    SpeedButtonOk->setText(QStringLiteral("Rendben"));
    SpeedButtonOk->setMinimumWidth(90);
    // Hidden until the end, its place kept, so the log does not move under it.
    QSizePolicy keepPlace = SpeedButtonOk->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    SpeedButtonOk->setSizePolicy(keepPlace);
    SpeedButtonOk->hide();
    buttons->addWidget(SpeedButtonOk);
    column->addLayout(buttons);
    connect(SpeedButtonOk, &QToolButton::clicked, this, [this] { SpeedButtonOkClick(); });

    startTimer = new QTimer(this);
    startTimer->setObjectName(QStringLiteral("Timer1"));
    // The delay gives the window time to appear and be painted before the run takes over the
    // thread. The timer repeats by default, so its handler has to stop it.
    startTimer->setInterval(1000);
    connect(startTimer, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Esc closes the window, but not while the run holds it.
    keys->bind(Qt::Key_Escape, [this] { reject(); }, [this] { return !running_; });
    resize(524, 218);
}

void TFormAdmin_Convert_All::FormShow()
{
    centreOnScreen(this);
    SpeedButtonOk->hide();
    stepLabel->clear();
    stepBar->setRange(0, 1);
    stepBar->setValue(0);
    // The migrating user's row: the copies take its group and key.
    db::Query &user = DM().ZQueryUser;
    if (!user.active())
        user.open();
    user.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive);
    // Without a connection the timer is never started, so nothing is copied, and the button is
    // shown at once to let the user leave.
    if (DatabaseImport.connect(ImportOptions().OldDataFolder)) {
        MemoLog->clear();
        addLog(QStringLiteral("Csatlakozás az adatbázishoz - Rendben"));
        startTimer->start();
    } else {
        SpeedButtonOk->show();
    }
}

void TFormAdmin_Convert_All::Timer1Timer()
{
    // Once per showing.
    startTimer->stop();
    // The method is public, so a call made while a run is under way must not start a second
    // migration on the same connection.
    if (running_)
        return;
    running_ = true;
    FullMigration migration(DatabaseImport, DM().ZConnection, ImportOptions());
    // Maps that would have every row refused are named before anything is copied.
    const QStringList unpaired = migration.unpairedRequiredColumns();
    if (!unpaired.isEmpty()) {
        addLog(QStringLiteral("Hiányzó kötelező mezőpárok:\n") + unpaired.join(QLatin1Char('\n')));
        if (!ui::askYes(QStringLiteral("Ezekben a mezőmegfeleltetésekben a céltábla kötelező oszlopainak nincs párja, "
                                       "az ilyen sorokat a szerver elutasítja:\n%1\n\nFolytatható az átvétel?")
                            .arg(unpaired.join(QLatin1Char('\n'))),
                        QStringLiteral("Hiányzó mezőpárok"))) {
            // Cleared before leaving, since with the flag still set neither Esc nor the button
            // would close the window.
            running_ = false;
            addLog(QStringLiteral("Az átvétel nem indult el."));
            SpeedButtonOk->show();
            return;
        }
    }
    bool finished = false;
    {
        // The steps' captions, rows and log lines are shown while it runs;
        // nothing the user does reaches the window inside its transactions.
        ui::JobProgress job(this);
        migration.caption = [&](const QString &text) { job.text(stepLabel, text); };
        migration.log = [&](const QString &line) {
            addLog(line);
            job.paintNow();
        };
        migration.rowSteps = job.steps(stepBar);
        finished = migration.run();
        // The callbacks were made from job, which ends with this block, while migration lives on
        // for stopMessage() and skipped() below. Dropping them here keeps migration from calling
        // into an object that is gone.
        migration.caption = nullptr;
        migration.log = nullptr;
        migration.rowSteps = nullptr;
    }
    running_ = false;
    // A stopped run returns with the button still hidden; running_ is already false, so Esc works
    // again.
    if (!finished) {
        addLog(migration.stopMessage());
        ui::showMessage(migration.stopMessage());
        return;
    }
    SpeedButtonOk->show();
    if (migration.skipped() > 0)
        ui::showMessage(QStringLiteral("Kihagyott Dolgozók száma: ") + QString::number(migration.skipped()));
}

void TFormAdmin_Convert_All::SpeedButtonOkClick()
{
    if (!running_)
        accept();
}

void TFormAdmin_Convert_All::addLog(const QString &line)
{
    MemoLog->appendPlainText(line);
    // Moves the view to the newest line even when the user has scrolled up, because
    // appendPlainText follows the end only if the view was already there.
    MemoLog->verticalScrollBar()->setValue(MemoLog->verticalScrollBar()->maximum());
}

} // namespace zenka
