/*
 * Derives the version texts from the four-part file version and finds the program folder, which an
 * override can replace.
 */
#include "core/Version.h"

#include <QCoreApplication>
#include <QStringList>

namespace zenka {

namespace {
QString overridden;
}

QString GetVersionText(const QString &fileVersion)
{
    if (fileVersion.isEmpty())
        return {};
    const QStringList parts = fileVersion.split(QLatin1Char('.'));
    return QStringLiteral(" - v") + parts.mid(2).join(QLatin1Char('.'));
}

// The four characters dropped are the " - v" that GetVersionText puts in front; change both
// together.
QString versionForComparison(const QString &versionText) { return versionText.mid(4).trimmed(); }

QString programDirectory()
{
    QString d = overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}

void overrideProgramDirectory(const QString &dir) { overridden = dir; }

} // namespace zenka
