/*
 * Turns Qt's asynchronous network reply into a blocking call: a local event loop runs until the
 * reply finishes, while signal handlers append the body to a QSaveFile and restart the idle timer.
 * A timeout and a failed write both abort the reply, so they leave the loop through the same
 * finished signal as a success. The target is replaced only by the final commit, after the error,
 * status and length checks.
 */
#include "platform/system/HttpDownload.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <cmath>

namespace zenka::system {

int downloadPercent(qint64 received, qint64 total)
{
    if (total <= 0)
        return 0;
    // Dividing as double keeps the fraction: 2 of 3 bytes give 66.67, rounded to 67, where integer
    // division would give 0.
    return int(std::lround(double(received) / double(total) * 100.0));
}

bool downloadToFile(const QUrl &url, const QString &targetPath, const DownloadProgress &progress, int idleTimeoutMs)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(targetPath).absolutePath());
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The body as sent, so that its length can be held against the announced one.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = manager.get(request);

    bool writeFailed = false;
    qint64 written = 0;
    QEventLoop loop;
    QTimer idle;
    // Restarted on each arrival, so it limits the silence between pieces and not the length of the
    // whole download.
    idle.setSingleShot(true);
    const auto takeBody = [&] {
        const QByteArray piece = reply->readAll();
        if (piece.isEmpty() || writeFailed)
            return;
        if (file.write(piece) != piece.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        written += piece.size();
    };
    QObject::connect(&idle, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        idle.start(idleTimeoutMs);
        takeBody();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        idle.start(idleTimeoutMs);
        // An error page is no part of the file: its bytes are not progress.
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (progress && code >= 200 && code < 300)
            progress(received, total);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start(idleTimeoutMs);
    // If the reply has already finished, its signal is past and exec() would wait for a quit that
    // never comes.
    if (!reply->isFinished())
        loop.exec();
    // Takes what is still buffered in the reply, so that the length check below counts it.
    takeBody();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // Status 0 means that the reply carries no HTTP status, as with a file URL.
    bool ok = !writeFailed && reply->error() == QNetworkReply::NoError &&
              (status == 0 || (status >= 200 && status < 300));
    // With 1000 bytes announced and 900 written the download fails; without an announced length
    // this check is skipped.
    if (ok && announced.isValid() && announced.toLongLong() != written)
        ok = false;
    reply->deleteLater();
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace zenka::system
