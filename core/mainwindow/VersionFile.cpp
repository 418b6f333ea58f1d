#include "core/mainwindow/VersionFile.h"

#include "core/InstallDefaults.h"
#include "platform/files/IniFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace zenka {

VersionFile readVersionFile(const QString &path)
{
    VersionFile v;
    if (!QFileInfo::exists(path))
        return v;
    files::IniFile ini(path);
    if (!ini.load())
        return v;
    const QString section = QStringLiteral("Information");
    v.version = ini.readString(section, QStringLiteral("Version")).trimmed();
    v.info = ini.readString(section, QStringLiteral("Info"));
    // A page that is not the version file (an error page served as text)
    // names no version; it must not read as a newer one.
    v.readable = !v.version.isEmpty();
    return v;
}

QStringList versionInfoLines(const QString &info)
{
    QStringList lines;
    if (info.isEmpty())
        return lines;
    QString rest = info;
    if (!rest.contains(QLatin1Char('#')))
        return {QString()};
    int hash;
    while ((hash = rest.indexOf(QLatin1Char('#'))) >= 0) {
        lines << rest.left(hash);
        rest = rest.mid(hash + 1).left(999);
    }
    return lines;
}

QUrl downloadUrl(const QString &server, const QString &fileName)
{
    QString base = server.trimmed();
    if (base.isEmpty())
        return {};
    if (!base.contains(QStringLiteral("://")))
        base = QStringLiteral("http://") + base;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + QStringLiteral("/zenkanet/") + fileName);
}

QString downloadServerSetting() { return installDefault(QStringLiteral("DownloadServer")); }

bool downloadToFile(const QUrl &url, const QString &targetPath, int timeoutMs)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300));
    const QByteArray body = ok ? reply->readAll() : QByteArray();
    reply->deleteLater();
    if (!ok)
        return false;
    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    QFile f(targetPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(body) == body.size();
}

} // namespace zenka
