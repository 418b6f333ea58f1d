#include "platform/system/ProgramLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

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
    QMutexLocker lock(&logMutex());
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (QFileInfo(file).size() >= limit) {
        const QString older = file + QStringLiteral(".1");
        QFile::remove(older);
        QFile::rename(file, older);
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;   // nowhere to write: the log must never stop the program
    QString text = what;
    text.replace(QLatin1Char('\n'), QLatin1String(" | "));
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
                         QLatin1Char('\t') + where + QLatin1Char('\t') + text + QLatin1Char('\n');
    f.write(line.toUtf8());
}

} // namespace zenka::system
