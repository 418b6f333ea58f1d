#pragma once
// The program's one HTTP client: downloads a URL into a file. The body is
// written as it arrives to a temporary file beside the target, which takes
// the target's name only when the whole body has arrived; a failed or cut
// transfer leaves no file of the target's name behind.
#include <QString>
#include <QUrl>
#include <functional>

namespace zenka::system {

// Told of each piece that arrived: the bytes so far and the whole size (-1 or
// 0 when the server does not say). Events are processed while it waits, so a
// window shown meanwhile repaints.
using DownloadProgress = std::function<void(qint64 received, qint64 total)>;

// A progress bar's value from 0 to 100: received / total rounded, 0 without a
// size.
int downloadPercent(qint64 received, qint64 total);

// Downloads `url` into `targetPath` (its folder is created). False on any
// failure: no address, no answer for `idleTimeoutMs` at a time, an HTTP error
// status, fewer bytes than the announced size, a file that cannot be written.
bool downloadToFile(const QUrl &url, const QString &targetPath, const DownloadProgress &progress = {},
                    int idleTimeoutMs = 20000);

} // namespace zenka::system
