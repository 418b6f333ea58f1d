#pragma once
// A data module connected to a fresh test database that holds the chemicals
// and protective-equipment tables (made by the project's own scripts) and a
// small user table for the rights, with helpers to show a register window.
#include "core/AppSettings.h"
#include "core/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"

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
        AppSettings() = {};
        MainTableType &s = AppSettings();
        s.LimitNum = 50;
        s.CurrentUser = "tesztelek";
        s.FormColor = 0x0077D0FB;
        s.PanelColor = 0x008FD9FC;
        s.GridColor = 0x00E0F3F3;
        s.GridTitleColor = 0x00B5E4F2;
        s.DBNavColor = 0x0005A2F5;
        database.exec(script("fixdata_vegyianyag.sql"));
        database.exec(script("fixdata_egyenivedelem.sql"));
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

    static QString script(const char *name)
    {
        QFile f(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/") + QString::fromLatin1(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return QString::fromUtf8(f.readAll());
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
