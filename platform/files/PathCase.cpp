/*
 * Walks the relative path part by part, appending to the result the name that is really on disk,
 * so each folder is searched under its already corrected parent. Backslashes count as separators
 * and empty parts are dropped.
 */
#include "platform/files/PathCase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zenka::files {

QString resolveIgnoringCase(const QString &base, const QString &relative)
{
    QString path = base;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        QString chosen = part;
        // The folder is listed only when the exact name is missing, so an exact match wins over
        // one in another letter case.
        if (!QFileInfo::exists(path + part)) {
            const QStringList entries = QDir(path.isEmpty() ? QStringLiteral(".") : path)
                                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = e;
                    break;
                }
        }
        path += chosen;
        if (i + 1 < parts.size())
            path += QLatin1Char('/');
    }
    return path;
}

} // namespace zenka::files
