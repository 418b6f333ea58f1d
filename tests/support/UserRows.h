#pragma once
// The program's own user tables (made by the project's scripts) with one
// group, and a login's row in them with the rights a test gives it.
#include "tests/support/TestDatabase.h"
#include "tests/support/WindowTestSupport.h"

#include <QStringList>

namespace zenka::test {

inline void createUserTables(const TestDatabase &db)
{
    db.exec(schemaScript(QStringLiteral("zenka_user_group.sql")) + schemaScript(QStringLiteral("zenka_user.sql")) +
            QStringLiteral("INSERT INTO zenka_user_group (group_name) VALUES ('orvosok');"));
}

// A row for `login` in the group; `rights` are the user's flag columns set true.
inline void addUserRow(const TestDatabase &db, const QString &login, const QStringList &rights = {},
                       const QStringList &withheld = {})
{
    QStringList columns{QStringLiteral("user_gkod"), QStringLiteral("felhasznalo"), QStringLiteral("jelszo"),
                        QStringLiteral("nev"), QStringLiteral("group_name"), QStringLiteral("superuser")};
    QStringList values{QStringLiteral("user_group_kod"), QStringLiteral("'%1'").arg(login), QStringLiteral("''"),
                       QStringLiteral("'%1'").arg(login), QStringLiteral("group_name"), QStringLiteral("false")};
    for (const QString &r : rights) {
        columns << r;
        values << QStringLiteral("true");
    }
    for (const QString &r : withheld) {
        columns << r;
        values << QStringLiteral("false");
    }
    db.exec(QStringLiteral("INSERT INTO zenka_user (%1) SELECT %2 FROM zenka_user_group WHERE group_name = 'orvosok'")
                .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

} // namespace zenka::test
