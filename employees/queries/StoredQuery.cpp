/*
 * Reads stored query files into plain values and holds the rules that apply to them: the
 * searchable column, the date put in for NOW and the target of a jump. It neither runs a statement
 * nor touches a window, so the caller decides when each rule is used.
 */
#include "employees/queries/StoredQuery.h"

#include "core/AppSettings.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathCase.h"

#include <QDir>
#include <QFileInfo>

namespace zenka {

namespace {
const QString kSection = QStringLiteral("Search");
}

QString StoredQuery::searchColumn() const
{
    if (search == QLatin1String("nev") || search == QLatin1String("dolgozo.nev"))
        return QStringLiteral("nev");   // the server names the column of "dolgozo.nev" so
    return {};
}

QString StoredQueryFolder() { return files::resolveIgnoringCase(AppSettings().ProgramDir, kSection); }

StoredQuery ReadStoredQuery(const QString &path)
{
    files::IniFile file(path);
    file.load();
    StoredQuery q;
    q.path = path;
    const QFileInfo info(path);
    // Only the last extension goes: "a.b.sql" has 7 characters, less 3 for the suffix and 1 for
    // the dot, leaving "a.b".
    q.name = info.fileName().left(info.fileName().size() - info.suffix().size() - 1);
    q.info = file.readString(kSection, QStringLiteral("Info")).trimmed();
    q.sql = file.readString(kSection, QStringLiteral("SQL"));
    q.search = file.readString(kSection, QStringLiteral("Srch"));
    q.target = file.readString(kSection, QStringLiteral("Goto"));
    return q;
}

std::vector<StoredQuery> StoredQueries(const QString &folder)
{
    std::vector<StoredQuery> queries;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : entries)
        if (f.suffix().compare(QLatin1String("sql"), Qt::CaseInsensitive) == 0)
            queries.push_back(ReadStoredQuery(f.filePath()));
    return queries;
}

QString ReplaceNow(const QString &sql, const QDate &today)
{
    QString result = sql;
    result.replace(QStringLiteral("NOW"), QLatin1Char('\'') + today.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''),
                   Qt::CaseSensitive);
    return result;
}

// The target must match exactly, letter case included. A result with the employee key and the
// target "partner" goes nowhere, as does one without the key and the target "dolgozo".
QueryJump JumpOf(bool hasEmployeeKey, const QString &target)
{
    if (hasEmployeeKey && target == QLatin1String("dolgozo"))
        return QueryJump::Employee;
    if (!hasEmployeeKey && target == QLatin1String("partner"))
        return QueryJump::Partner;
    return QueryJump::None;
}

} // namespace zenka
