#pragma once
// A data module on a fresh test database with the code tables made by the
// project's own creation scripts (without their installed rows, so that each
// test lists its own), the user tables for the rights and the settlement
// table, with helpers to show a window and to read the database.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TypeText.h"
#include "tests/support/UserRows.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

// The table part of a creation script: everything before its rows.
inline QString schemaTable(const QString &script)
{
    const QString text = schemaScript(script);
    const qsizetype rows = text.indexOf(QStringLiteral("\nINSERT INTO"));
    return rows < 0 ? text : text.left(rows);
}

class CodeTableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        useWindowTestSettings();
        for (const char *table : {"fixdata_utcanevek", "fixdata_teaor", "fixdata_feor", "fixdata_beutalas",
                                  "fixdata_expozicio", "fixdata_bno", "fixdata_rendelok", "fixdata_helyseg"})
            database.exec(schemaTable(QString::fromLatin1(table) + QStringLiteral(".sql")));
        createUserTables(database);
        addUserRow(database, QStringLiteral("tesztelek"), {QStringLiteral("u_utcanev"), QStringLiteral("u_rendelok")});
        dm = std::make_unique<TDM>();
        dm->ZConnection.open(database.params());
    }
    void TearDown() override
    {
        dm.reset();
        AppSettings() = {};
    }

    // The logged-in user's rights.
    void setRights(bool streets, bool surgeries)
    {
        database.exec(QStringLiteral("UPDATE zenka_user SET u_utcanev = %1, u_rendelok = %2")
                          .arg(streets ? "true" : "false", surgeries ? "true" : "false"));
        dm->ZQueryUser.close();
    }

    template <class W>
    static void showWindow(W &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    QString value(const QString &sql) { return database.scalar(sql, QStringLiteral("<null>")); }

    TestDatabase database;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
};

} // namespace zenka::test
