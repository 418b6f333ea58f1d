/*
 * Starts Xvfb and then openbox as child processes and holds their process numbers until they are
 * stopped. The order in start() matters: the server reports its display number through a pipe,
 * that number goes into DISPLAY, and only then can the window manager and the xprop probe find the
 * server through the environment they inherit. A failed start leaves whatever already runs in the
 * members, for the next start() or the destructor to stop.
 */
#include "tests/support/RealDisplay.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace zenka::test {

namespace {

// One budget for both waits in start(): if the server takes 2 s to report, about 18 s are left for
// the window manager.
constexpr int kStartWaitMs = 20000;

// Starts `program` with `args`, its standard output and error to /dev/null
// (the display number pipe, when given, as descriptor 3).
pid_t spawn(const QString &program, const QStringList &args, int displayPipe, QString &error)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        error = program + QStringLiteral(" is not installed (tools/install-deps installs it)");
        return -1;
    }
    std::vector<QByteArray> owned{QFile::encodeName(path)};
    for (const QString &a : args)
        owned.push_back(a.toLocal8Bit());
    // The pointers are taken only once `owned` is complete, and it must outlive the spawn call;
    // the list ends with a null pointer.
    std::vector<char *> argv;
    for (QByteArray &a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (displayPipe >= 0)
        posix_spawn_file_actions_adddup2(&actions, displayPipe, 3);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, owned.front().constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is made from `rc` and not from
    // errno.
    if (rc != 0) {
        error = program + QStringLiteral(" cannot be started: ") + QString::fromLocal8Bit(strerror(rc));
        return -1;
    }
    return pid;
}

// Asks with SIGTERM, waits up to 3 s, then kills. The waitpid calls also reap the child, so no
// zombie stays. Setting `pid` to -1 makes a second call do nothing.
void stop(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    QDeadlineTimer deadline(3000);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        QThread::msleep(10);
    }
    pid = -1;
}

// A true answer has also reaped the child, so its number may be given to another process: the
// caller must set its member to -1, or stop() would signal a stranger.
bool exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

} // namespace

RealDisplay::~RealDisplay()
{
    // The manager goes first, while the server it is a client of still runs.
    stop(manager_);
    stop(server_);
}

bool RealDisplay::start(QString &error)
{
    // A start tried before goes first.
    stop(manager_);
    stop(server_);
    // Xvfb finds a free display number itself and writes it to descriptor 3.
    int fds[2];
    if (pipe(fds) != 0) {
        error = QStringLiteral("no pipe");
        return false;
    }
    server_ = spawn(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                     QStringLiteral("-dpi"), QStringLiteral("96")},
                    fds[1], error);
    // With the parent's copy of the write end closed, read() returns 0 once the server is gone.
    close(fds[1]);
    if (server_ < 0) {
        close(fds[0]);
        return false;
    }
    QByteArray digits;
    char c = 0;
    // Without this, read() would block and neither the deadline nor an early exit would be
    // noticed.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    QDeadlineTimer deadline(kStartWaitMs);
    while (!deadline.hasExpired()) {
        const ssize_t n = read(fds[0], &c, 1);
        if (n == 1) {
            if (c == '\n')
                break;
            digits += c;
        } else if (n == 0 || (n < 0 && errno != EAGAIN)) {
            break;
        } else {
            if (exited(server_)) {
                server_ = -1;
                break;
            }
            QThread::msleep(5);
        }
    }
    close(fds[0]);
    bool ok = false;
    number_ = digits.toInt(&ok);
    // No digits, after a timeout or an early end of the server, fail the conversion too.
    if (!ok) {
        error = QStringLiteral("Xvfb gave no display number");
        return false;
    }
    qputenv("DISPLAY", name().toLatin1());

    manager_ = spawn(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, -1, error);
    if (manager_ < 0)
        return false;
    // The window manager runs once it names itself on the root window.
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty()) {
        error = QStringLiteral("xprop is not installed (tools/install-deps installs it)");
        return false;
    }
    // xprop prints "window id" only when the property is set; until then each round asks again
    // with a new process.
    while (!deadline.hasExpired()) {
        QProcess p;
        p.start(xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        p.waitForFinished(3000);
        if (p.readAllStandardOutput().contains("window id"))
            return true;
        if (exited(manager_)) {
            manager_ = -1;
            error = QStringLiteral("openbox stopped");
            return false;
        }
        QThread::msleep(20);
    }
    error = QStringLiteral("openbox did not start");
    return false;
}

} // namespace zenka::test
