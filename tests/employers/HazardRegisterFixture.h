#pragma once
// A data module connected to a fresh test database that holds the chemicals
// and protective-equipment tables and the user tables (all made by the
// project's own scripts) for the rights, with helpers to show a register window.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TypeText.h"
#include "tests/support/UserRows.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

class HazardRegisterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        useWindowTestSettings();
        database.exec(schemaScript("fixdata_vegyianyag.sql"));
        database.exec(schemaScript("fixdata_egyenivedelem.sql"));
        createUserTables(database);
        dm = std::make_unique<TDM>();
        dm->ZConnection.open(database.params());
    }
    void TearDown() override
    {
        dm.reset();
        AppSettings() = {};
    }


    template <class W>
    static void showWindow(W &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    QString value(const QString &sql) { return database.scalar(sql, QStringLiteral("<null>")); }
    int count(const QString &table) { return value("select count(*) from " + table).toInt(); }

    // Typed as key presses.
    static void type(QWidget *w, const QString &text) { typeText(w, text); }
    static void key(QWidget *w, int k) { QTest::keyClick(w, Qt::Key(k)); }

    TestDatabase database;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
};

} // namespace zenka::test
