#include "shared/ShellExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace zenka {

std::function<bool(const QString &)> TShellExec::openDocument = [](const QString &) { return false; };

namespace {

constexpr int kWaitStepMs = 50;
constexpr int kStartTimeoutMs = 30000;

// A bare name that is not a file here is looked up in the program search path,
// as the shell would; everything else is taken relative to the current folder.
QString resolveFile(const QString &fileName)
{
    QFileInfo info(fileName);
    if (!info.exists() && !fileName.contains(u'/') && !fileName.contains(QDir::separator())) {
        const QString found = QStandardPaths::findExecutable(fileName);
        if (!found.isEmpty())
            return found;
    }
    return info.absoluteFilePath();
}

// Lets a process that is no longer waited for run to its end: QProcess kills
// its process when destroyed, so the object stays alive until the process
// finishes and is deleted then.
void letRunOn(QProcess *p)
{
    if (p->state() == QProcess::NotRunning) {
        delete p;
        return;
    }
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
}

// The exit code of an ended process; a process killed by a signal never reads
// as a success.
quint32 exitCodeOf(const QProcess &p)
{
    if (p.exitStatus() == QProcess::CrashExit)
        return p.exitCode() != 0 ? quint32(p.exitCode()) : 1u;
    return quint32(p.exitCode());
}

} // namespace

TShellExec::TShellExec(QObject *parent) : QObject(parent) {}

TShellExec::~TShellExec()
{
    // Destroyed by an event handler while Execute waits: the process runs on.
    if (process_)
        letRunOn(process_);
}

QString TShellExec::verbText(TVerb v)
{
    switch (v) {
    case evEdit: return QStringLiteral("edit");
    case evExplore: return QStringLiteral("explore");
    case evFind: return QStringLiteral("find");
    case evOpen: return QStringLiteral("open");
    case evPrint: return QStringLiteral("print");
    case evProperties: return QStringLiteral("properties");
    }
    return {};
}

bool TShellExec::Execute(quint32 *exitCode)
{
    if (running_)
        throw ShellExecError(QStringLiteral("Nem indíthat újabb műveletet. Végrehajtás folyamatban."));
    if (fileName_.isEmpty())
        throw ShellExecError(QStringLiteral("A fájlnév nincs megadva"));

    cancelled_ = false;
    quitRequested_ = false;
    running_ = true;
    struct ClearRunning {
        QPointer<TShellExec> self;
        ~ClearRunning()
        {
            if (self)
                self->running_ = false;
        }
    } clearRunning{this};

    const QString path = resolveFile(fileName_);
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    if (info.isDir())
        return (verb_ == evOpen || verb_ == evExplore) && openDocument && openDocument(path);
    if (info.isExecutable())
        return verb_ == evOpen && startProcess(path, exitCode);
    // A document: only opening it has a desktop counterpart here.
    return verb_ == evOpen && openDocument && openDocument(path);
}

bool TShellExec::startProcess(const QString &program, quint32 *exitCode)
{
    // No parent: deleting the owner must not kill a process that runs on.
    auto *p = new QProcess;
    p->setProgram(program);
    p->setArguments(parameters_);
    if (!directory_.isEmpty())
        p->setWorkingDirectory(directory_);
    // The process writes where this program writes, as a shell-started one would.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted(kStartTimeoutMs)) {
        delete p;
        return false;
    }

    process_ = p;
    QCoreApplication *app = QCoreApplication::instance();
    if (app)
        app->installEventFilter(this);

    QPointer<TShellExec> self(this);
    bool finished = false;
    struct Release {
        QPointer<TShellExec> self;
        QProcess *p;
        bool &finished;
        ~Release()
        {
            if (!self)
                return;  // the destructor already let the process run on
            if (QCoreApplication::instance())
                QCoreApplication::instance()->removeEventFilter(self);
            self->process_ = nullptr;
            if (finished)
                delete p;
            else
                letRunOn(p);
        }
    } release{self, p, finished};

    for (;;) {
        if (cancelled_ || quitRequested_ || QCoreApplication::closingDown())
            break;
        if (p->state() == QProcess::NotRunning || p->waitForFinished(kWaitStepMs)) {
            finished = true;
            break;
        }
        QCoreApplication::processEvents();
        if (!self)
            return true;
    }

    if (finished && exitCode)
        *exitCode = exitCodeOf(*p);
    return true;
}

void TShellExec::Cancel()
{
    // The waiting loop runs on this thread and sees the flag as soon as the
    // handler that called this returns.
    if (running_)
        cancelled_ = true;
}

bool TShellExec::eventFilter(QObject *watched, QEvent *event)
{
    // A quit request (last window closed, QCoreApplication::quit) ends the wait.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
        quitRequested_ = true;
    return QObject::eventFilter(watched, event);
}

} // namespace zenka
