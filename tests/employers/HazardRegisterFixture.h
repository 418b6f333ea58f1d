#pragma once
// A data module connected to a fresh test database that holds the chemicals
// and protective-equipment tables (made by the project's own scripts) and a
// small user table for the rights, with helpers to show a register window.
#include "core/AppSettings.h"
#include "core/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"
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
        database.exec("CREATE TABLE zenka_user (user_kod serial primary key, felhasznalo varchar(20),"
                      " u_kockazat boolean)");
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

    QString value(const QString &sql)
    {
        auto c = database.connect();
        db::ResultPtr r = c->exec(sql);
        return PQntuples(r.get()) ? (PQgetisnull(r.get(), 0, 0) ? QStringLiteral("<null>")
                                                                : QString::fromUtf8(PQgetvalue(r.get(), 0, 0)))
                                  : QStringLiteral("<none>");
    }
    int count(const QString &table) { return value("select count(*) from " + table).toInt(); }

    // Typed as key presses.
    static void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            const int key = c.toUpper().unicode();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    static void key(QWidget *w, int k) { QTest::keyClick(w, Qt::Key(k)); }

    TestDatabase database;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
};

} // namespace zenka::test
