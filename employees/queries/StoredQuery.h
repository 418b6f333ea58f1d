#pragma once
// The stored queries of the installation: files with the extension ".sql"
// (any letter case) in the program folder's Search folder (any letter case),
// each in settings-file layout with the section "Search" and the keys Info,
// SQL, Srch and Goto. The program only reads them.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace zenka {

struct StoredQuery {
    QString path;     // the file
    QString name;     // the file's name without its extension
    QString info;     // Info, trimmed
    QString sql;      // SQL, one line, as written (NOW not yet replaced)
    QString search;   // Srch: "nev" or "dolgozo.nev"; anything else searches nothing
    QString target;   // Goto: "dolgozo" or "partner"; anything else jumps nowhere

    // The line of the window's list: name, " - ", Info.
    QString listLine() const { return name + QStringLiteral(" - ") + info; }
    // The result column the find box searches; empty when none.
    QString searchColumn() const;
};

// The Search folder of the program folder, whatever its letter case.
QString StoredQueryFolder();
// The query files of a folder in alphabetical order (letter case ignored),
// each read whole.
std::vector<StoredQuery> StoredQueries(const QString &folder);
StoredQuery ReadStoredQuery(const QString &path);

// Every "NOW" (capital letters, also inside a longer word) becomes the date
// quoted in the form the server reads ('2024-01-15'); the rest of the
// statement stays whole.
QString ReplaceNow(const QString &sql, const QDate &today);

// Where a result row jumps: to the employee register when the result has the
// column dolgozo_kod and the target is "dolgozo", to the partner register
// when it has no such column and the target is "partner"; else nowhere.
enum class QueryJump { None, Employee, Partner };
QueryJump JumpOf(bool hasEmployeeKey, const QString &target);

} // namespace zenka
