#include "shared/TShellExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace zenka {

std::function<bool(const QString &)> TShellExec::openDocument = [](const QString &) { return false; };
std::function<void(const QString &)> TShellExec::reportFailure = [](const QString &text) {
    qWarning("%s", qUtf8Printable(text));
};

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

// How a script without its executable bit is run: the interpreter named on
// its "#!" line when that one can run, else /bin/sh; the interpreter's own
// argument from that line comes first. Empty for a file that is no script.
QStringList scriptCommand(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return {};
#else
    QFile f(path);
    QByteArray first;
    if (f.open(QIODevice::ReadOnly))
        first = f.readLine(512).trimmed();
    const bool shebang = first.startsWith("#!");
    if (!shebang && QFileInfo(path).suffix().compare(QLatin1String("sh"), Qt::CaseInsensitive) != 0)
        return {};
    if (shebang) {
        const QStringList parts =
            QString::fromLocal8Bit(first.mid(2)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!parts.isEmpty() && QFileInfo(parts.first()).isExecutable() && !QFileInfo(parts.first()).isDir())
            return parts.mid(0, 2);
    }
    return {QStringLiteral("/bin/sh")};
#endif
}

// The cause of a process that did not start, for the user.
QString startFailure(QProcess::ProcessError error)
{
    if (error == QProcess::Timedout)
        return QStringLiteral("A program nem indult el időben.");
    return QStringLiteral("A program nem indítható el: nincs futtatási joga, vagy hiányzik, ami futtatná.");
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
        return failed(path, QStringLiteral("A fájl nem létezik."));
    const auto notHere = [&] {
        return failed(path, QStringLiteral("A(z) „%1” művelet itt nem végezhető el.").arg(verbText(verb_)));
    };
    const auto toDesktop = [&] {
        if (openDocument && openDocument(path))
            return true;
        return failed(path, QStringLiteral("Nincs program, amely megnyitná."));
    };
    if (info.isDir())
        return verb_ == evOpen || verb_ == evExplore ? toDesktop() : notHere();
    const QStringList script = info.isExecutable() ? QStringList() : scriptCommand(path);
    if (!info.isExecutable() && script.isEmpty())
        // A document: only opening it has a desktop counterpart here.
        return verb_ == evOpen ? toDesktop() : notHere();
    if (verb_ != evOpen)
        return notHere();
    if (!directory_.isEmpty() && !QFileInfo(directory_).isDir())
        return failed(path, QStringLiteral("A munkakönyvtár nem létezik: ") + QDir::toNativeSeparators(directory_));
    if (script.isEmpty())
        return startProcess(path, path, parameters_, exitCode);
    return startProcess(path, script.first(), script.mid(1) + QStringList{path} + parameters_, exitCode);
}

bool TShellExec::failed(const QString &path, const QString &cause)
{
    if (reportFailure)
        reportFailure(QStringLiteral("Nem sikerült elindítani: ") + QDir::toNativeSeparators(path) +
                      QLatin1Char('\n') + cause);
    return false;
}

bool TShellExec::startProcess(const QString &path, const QString &program, const QStringList &arguments,
                              quint32 *exitCode)
{
    // No parent: deleting the owner must not kill a process that runs on.
    auto *p = new QProcess;
    p->setProgram(program);
    p->setArguments(arguments);
    if (!directory_.isEmpty())
        p->setWorkingDirectory(directory_);
    if (!environment_.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &pair : environment_) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq > 0)
                env.insert(pair.left(eq), pair.mid(eq + 1));
        }
        p->setProcessEnvironment(env);
    }
    // The process writes where this program writes, as a shell-started one would.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted(kStartTimeoutMs)) {
        const QProcess::ProcessError error = p->error();
        delete p;
        return failed(path, startFailure(error));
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
