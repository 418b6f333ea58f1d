#include "platform/system/ProgramLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QSysInfo>

namespace zenka::system {

namespace {
QMutex &logMutex()
{
    static QMutex m;
    return m;
}
QString &customPath()
{
    static QString p;
    return p;
}
constexpr qint64 kDefaultMaxSize = 1 << 20;
qint64 &customMaxSize()
{
    static qint64 size = 0;
    return size;
}
// How long a writer waits for another program's write to the same log.
constexpr int kLockWaitMs = 2000;

// Who writes: the workstation and the program with its process id, as
// "WS-01\tZenkaNet[4711]".
QString writer()
{
    static const QString host = [] {
        const QString name = QSysInfo::machineHostName();
        return name.isEmpty() ? QStringLiteral("?") : name;
    }();
    return host + QLatin1Char('\t') + QCoreApplication::applicationName() + QLatin1Char('[') +
           QString::number(QCoreApplication::applicationPid()) + QLatin1Char(']');
}
} // namespace

QString ProgramLog::path()
{
    QMutexLocker lock(&logMutex());
    if (!customPath().isEmpty())
        return customPath();
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/ZenkaNet/zenkanet.log");
}

void ProgramLog::setPath(const QString &p)
{
    QMutexLocker lock(&logMutex());
    customPath() = p;
}

void ProgramLog::setMaxSize(qint64 bytes)
{
    QMutexLocker lock(&logMutex());
    customMaxSize() = bytes;
}

qint64 ProgramLog::maxSize()
{
    QMutexLocker lock(&logMutex());
    return customMaxSize() > 0 ? customMaxSize() : kDefaultMaxSize;
}

void ProgramLog::write(const QString &where, const QString &what)
{
    const QString file = path();
    const qint64 limit = maxSize();
    QString text = what;
    text.replace(QLatin1Char('\n'), QLatin1String(" | "));
    const QByteArray line = (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                             QLatin1Char('\t') + writer() + QLatin1Char('\t') + where + QLatin1Char('\t') + text +
                             QLatin1Char('\n'))
                                .toUtf8();

    QMutexLocker lock(&logMutex());
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Every copy of the program the user runs writes this file: the size
    // check, the rotation and the write are one step under a lock that the
    // other processes honour, so that none of them rotates away what another
    // has just written. A lock not had in time (a folder without rights for
    // it) still lets the line be appended, without rotating.
    QLockFile others(file + QStringLiteral(".lock"));
    const bool locked = others.tryLock(kLockWaitMs);
    if (locked && QFileInfo(file).size() >= limit) {
        const QString older = file + QStringLiteral(".1");
        QFile::remove(older);
        QFile::rename(file, older);
    }
    // Unbuffered: the line goes to the file at once (in one write where line
    // ends are not translated).
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        return;   // nowhere to write: the log must never stop the program
    f.write(line);
}

} // namespace zenka::system
