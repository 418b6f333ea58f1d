// Times ZenkaNet's start-up, from starting the process to its login window,
// against a bare Qt Widgets program (bare_startup) that connects to the same
// database, looks up the same tables in the catalogue and shows one window.
//
// It creates the database zenka_startup_bench on the server named by PGHOST,
// PGPORT and PGUSER (PGPASSWORD when set), lets ZenkaNet create its tables in
// a first run, then starts both programs in turn, each time in a program
// folder of ZenkaNet's (a copy of the executable with its scripts and a
// settings file naming that database, and a download server folder whose
// version file names the running version), prints the medians and drops the
// database again.
//
//   startup_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <stdexcept>
#include <vector>

using namespace zenka;
using bench::env;
using bench::median;
using bench::serverParams;

namespace {

const char *const kDatabase = "zenka_startup_bench";
constexpr double kTarget = 2.0;
constexpr int kTimeoutMs = 60000;

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A program folder of ZenkaNet: the executable, its scripts and defaults, a
// settings file naming the database, and runtime and cache folders of its own.
class ProgramFolder {
public:
    explicit ProgramFolder(const db::ConnectionParams &p)
    {
        const QFileInfo exe(QStringLiteral(ZENKANET_EXE));
        program_ = dir_.filePath(exe.fileName());
        QFile::copy(exe.absoluteFilePath(), program_);
        QFile::setPermissions(program_, QFile::permissions(program_) | QFileDevice::ExeOwner);
        copyTree(exe.absolutePath() + QStringLiteral("/SQL"), dir_.filePath(QStringLiteral("SQL")));
        copyTree(exe.absolutePath() + QStringLiteral("/SQLUpdate"), dir_.filePath(QStringLiteral("SQLUpdate")));
        // The download server is a folder holding a version file that names the
        // running version: the version check finds nothing new.
        QFile defaults(exe.absolutePath() + QStringLiteral("/defaults.ini"));
        QByteArray text = defaults.open(QIODevice::ReadOnly) ? defaults.readAll() : QByteArray();
        text.replace("DownloadServer=", "DownloadServer=" + QUrl::fromLocalFile(dir_.filePath("server")).toEncoded());
        writeFile(dir_.filePath(QStringLiteral("defaults.ini")), text);
        const QStringList version = QStringLiteral(ZENKA_VERSION).split(QLatin1Char('.')).mid(2);
        writeFile(dir_.filePath(QStringLiteral("server/zenkanet/info_zenkanet.txt")),
                  "[Information]\nVersion=" + version.join(QLatin1Char('.')).toUtf8() + "\n");
        writeFile(dir_.filePath(QStringLiteral("zenkanet.ini")),
                  QStringLiteral("[Network]\nHost=%1\nPort=%2\nDataBase=%3\nUser=%4\nPassword=%5\n")
                      .arg(p.host, p.port, p.database, p.user, p.password)
                      .toUtf8());
        QDir(dir_.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(dir_.filePath(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QString path() const { return dir_.path(); }
    QString program() const { return program_; }

    QProcessEnvironment environment(const db::ConnectionParams &p) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.filePath(QStringLiteral("run")));
        e.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("cache")));
        e.insert(QStringLiteral("ZENKA_SPLASH_MS"), QStringLiteral("0"));
        e.insert(QStringLiteral("ZENKA_SHOWN_LOG"), QStringLiteral("/dev/stdout"));
        // For the baseline, which takes libpq's own variables.
        e.insert(QStringLiteral("PGHOST"), p.host);
        e.insert(QStringLiteral("PGPORT"), p.port);
        e.insert(QStringLiteral("PGDATABASE"), p.database);
        e.insert(QStringLiteral("PGUSER"), p.user);
        if (!p.password.isEmpty())
            e.insert(QStringLiteral("PGPASSWORD"), p.password);
        return e;
    }

private:
    QTemporaryDir dir_;
    QString program_;
};

// Starts `program` and returns the milliseconds until it writes the line
// `shown` to stdout; then ends it. Negative when it ends or times out first.
double timeToWindow(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                    const QString &shown, QString &output)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray out;
    const QByteArray wanted = shown.toUtf8() + '\n';
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    double ms = -1;
    while (t.elapsed() < kTimeoutMs) {
        if (!p.waitForReadyRead(kTimeoutMs - int(t.elapsed())))
            break;
        out += p.readAllStandardOutput();
        if (out.startsWith(wanted) || out.contains('\n' + wanted)) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
    }
    output = QString::fromUtf8(out) + QString::fromUtf8(p.readAllStandardError());
    p.kill();
    p.waitForFinished(10000);
    return ms;
}

struct Contender {
    const char *name;
    QString program;
    QStringList args;
    QString shown;   // the object name of the window it waits for
    std::vector<double> times;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv);
    const db::ConnectionParams server = serverParams(QStringLiteral("postgres"));
    const db::ConnectionParams target = serverParams(QString::fromLatin1(kDatabase));
    std::printf("server %s:%s as %s; median of %d runs after %d warm-up runs\n", qPrintable(server.host),
                qPrintable(server.port), qPrintable(server.user), o.runs, o.warmup);

    db::Connection admin;
    int rc = 0;
    try {
        admin.open(server);
        PQsetNoticeProcessor(admin.handle(), [](void *, const char *) {}, nullptr);
        bench::recreateDatabase(admin, kDatabase);

        const ProgramFolder folder(target);
        const QProcessEnvironment env = folder.environment(target);

        // The first run creates the tables and the administrator: the database
        // is up to date for every measured run.
        QString output;
        const double first = timeToWindow(folder.program(), {}, env, QStringLiteral("FormConnect"), output);
        if (first < 0)
            throw std::runtime_error("ZenkaNet did not reach its login window:\n" + output.toStdString());
        std::printf("first run (creates the tables): %.0f ms\n", first);

        std::vector<Contender> contenders = {
            {"ZenkaNet to the login window", folder.program(), {}, QStringLiteral("FormConnect"), {}},
            {"bare Qt Widgets program", QStringLiteral(BARE_STARTUP_EXE), {folder.path()},
             QStringLiteral("BareWindow"), {}},
        };
        // In turn, so that drift on the machine spreads over both.
        for (int r = 0; r < o.warmup + o.runs; ++r)
            for (Contender &c : contenders) {
                const double ms = timeToWindow(c.program, c.args, env, c.shown, output);
                if (ms < 0)
                    throw std::runtime_error(std::string(c.name) + " did not show its window:\n" +
                                             output.toStdString());
                if (r >= o.warmup)
                    c.times.push_back(ms);
            }

        const double program = median(contenders[0].times), bare = median(contenders[1].times);
        std::printf("\n%-32s %10s %10s %10s\n", "case", "median ms", "min ms", "max ms");
        for (const Contender &c : contenders)
            std::printf("%-32s %10.1f %10.1f %10.1f\n", c.name, median(c.times),
                        *std::min_element(c.times.begin(), c.times.end()),
                        *std::max_element(c.times.begin(), c.times.end()));
        const double ratio = program / bare;
        std::printf("\nratio %.2fx, target %.2fx: %s\n", ratio, kTarget, ratio <= kTarget ? "PASS" : "OVER");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
