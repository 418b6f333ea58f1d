/*
 * Works on path text alone and asks nothing of the file system. windowsParts splits a Windows path
 * into root and rest, and normalizedDirectory joins the two again in one standard form. The parent
 * and root tests normalize first, so they can compare and cut plain strings.
 */
#include "core/controls/DirectoryPaths.h"

namespace zenka {

namespace {

const QChar kBackslash = QLatin1Char('\\');
const QChar kSlash = QLatin1Char('/');

// Splits a Windows path that already has backslashes into its root ("C:\",
// "\\server\share\", "\" or nothing for a relative path) and the rest.
struct WindowsParts {
    QString root;
    QString rest;
};

// Expects slashes already turned into backslashes. For a drive path the rest keeps its leading
// backslash: "C:\Adat" gives "C:\" and "\Adat".
WindowsParts windowsParts(const QString &p)
{
    if (p.size() >= 2 && p[1] == QLatin1Char(':'))
        return {p.left(2) + kBackslash, p.mid(2)};
    if (p.startsWith(QStringLiteral("\\\\"))) {
        const int server = p.indexOf(kBackslash, 2);
        const int share = server < 0 ? -1 : p.indexOf(kBackslash, server + 1);
        // A share name without a closing backslash is all root, so "\\server\share" gives
        // "\\server\share\" and no rest.
        if (share < 0)
            return {p + kBackslash, {}};
        return {p.left(share + 1), p.mid(share + 1)};
    }
    if (p.startsWith(kBackslash))
        return {QString(kBackslash), p.mid(1)};
    return {{}, p};
}

QString windowsRoot(const QString &p) { return windowsParts(p).root; }

QString withoutTrailing(QString rest, QChar separator)
{
    while (rest.endsWith(separator))
        rest.chop(1);
    return rest;
}

} // namespace

PathStyle nativePathStyle()
{
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

QString normalizedDirectory(const QString &path, PathStyle style)
{
    if (path.isEmpty())
        return {};
    if (style == PathStyle::Windows) {
        QString p = path;
        p.replace(kSlash, kBackslash);
        auto [root, rest] = windowsParts(p);
        // The root already ends in a backslash, so those leading the rest would double it. A
        // relative path has no root to join and is left alone.
        while (rest.startsWith(kBackslash) && !root.isEmpty())
            rest.remove(0, 1);
        return root + withoutTrailing(rest, kBackslash);
    }
    const bool absolute = path.startsWith(kSlash);
    QString rest = withoutTrailing(path, kSlash);
    // Trimming "/" or "//" leaves nothing, which would read as an empty path.
    if (absolute && rest.isEmpty())
        return QString(kSlash);
    return rest;
}

QString rootDirectory(const QString &path, PathStyle style)
{
    if (style == PathStyle::Windows) {
        QString p = path;
        p.replace(kSlash, kBackslash);
        return windowsRoot(p);
    }
    return QString(kSlash);
}

QString parentDirectory(const QString &path, PathStyle style)
{
    const QString n = normalizedDirectory(path, style);
    const QString root = style == PathStyle::Windows ? windowsRoot(n) : (n.startsWith(kSlash) ? QString(kSlash) : QString());
    // A relative name without a separator gives -1, below the empty root's size 0, so its parent
    // is empty.
    const int cut = n.lastIndexOf(style == PathStyle::Windows ? kBackslash : kSlash);
    // Cutting into the root (C:\Adat gives C:) leaves the root itself.
    if (cut < root.size())
        return root;
    return normalizedDirectory(n.left(cut), style);
}

bool isRootDirectory(const QString &path, PathStyle style)
{
    const QString n = normalizedDirectory(path, style);
    return !n.isEmpty() && n == rootDirectory(n, style);
}

} // namespace zenka
