/*
 * Gives tests of the partner window a base that works on two sides: SQL sent straight to the test
 * database lays down and reads back rows, while key presses and typed text go to the widgets.
 * SetUp connects the data module to that same database, so both sides see the same rows. The
 * window is made at the first open(), which leaves a test room to add rows or change settings
 * before it is built. TearDown drops the window before the data module.
 */
#pragma once
// A data module on a fresh test database with the partner register's tables
// (made by the project's own scripts), two user groups and three logins.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "employers/partners/TFormPartner.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TypeText.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

class PartnerRegisterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings and program state are shared beyond one test, so both start from a known value
        // before the data module is made.
        useWindowTestSettings();
        programState() = {};
        for (const char *script : {"zenka_user_group.sql", "zenka_user.sql", "fixdata_helyseg.sql", "partner.sql",
                                   "telephely.sql", "dolgozo.sql", "partner_kapcsolat.sql"})
            database.exec(schemaScript(QString::fromLatin1(script)));
        // 'admin' is a superuser in csop1, 'tesztelek' an ordinary login of the same group and
        // 'masik' one of the other group. Each login carries its group both as a number and as a
        // name, and the two have to agree.
        database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('csop1'), ('csop2');"
                      "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, partner_kilepett) VALUES"
                      " (1, 'admin', '-', 'Admin', 'csop1', true, false), (1, 'tesztelek', '-', 'Teszt Elek', 'csop1', false, false),"
                      " (2, 'masik', '-', 'Másik', 'csop2', false, false)");
        // Made after the scripts and the logins, so the user query opens on a finished database.
        dm = std::make_unique<TDM>();
        dm->ZConnection.open(database.params());
        dm->ZQueryUser.open();
    }
    void TearDown() override
    {
        window.reset();
        dm.reset();
        AppSettings() = {};
        programState() = {};
    }

    // Repeated calls show the same window with its state kept. Key presses and focus need an
    // active window, hence the wait; a timeout is recorded as a failure but the window is still
    // returned.
    TFormPartner &open()
    {
        if (!window)
            window = std::make_unique<TFormPartner>();
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Hides and shows the same object, so its constructor does not run again. open() must have
    // been called before.
    void reopen()
    {
        window->hide();
        open();
    }

    // A partner of a group with its head office; returns the partner's key.
    int addPartner(const QString &name, const QString &group = "csop1", bool ended = false, bool contracted = true)
    {
        // RETURNING lets the insert itself yield the new key. The four texts are filled in by a
        // single arg() call, so a "%2" within a name stays plain text.
        const int key = value(QStringLiteral("INSERT INTO partner (nev, isz, telepules, cim, group_name, datum_szvege,"
                                             " szerzodeses) VALUES ('%1', '9021', 'Győr', 'Fő u. 1.', '%2', %3, %4)"
                                             " RETURNING partner_kod")
                                  .arg(name, group, ended ? QStringLiteral("'2024-01-31'") : QStringLiteral("NULL"),
                                       contracted ? QStringLiteral("true") : QStringLiteral("false")))
                            .toInt();
        addSite(key, name);
        return key;
    }
    int addSite(int partner, const QString &name)
    {
        return value(QStringLiteral("INSERT INTO telephely (telephely_pkod, nev) VALUES (%1, '%2') RETURNING telephely_kod")
                         .arg(partner)
                         .arg(name))
            .toInt();
    }
    void addEmployee(int partner, int site, const QString &name, const QString &feosztaly, const QString &statusz)
    {
        // The text "<null>" is written as SQL NULL, the same mark value() hands to scalar(); an
        // empty string is stored as an empty string.
        auto lit = [](const QString &v) { return v == "<null>" ? QStringLiteral("NULL") : QLatin1Char('\'') + v + QLatin1Char('\''); };
        database.exec(QStringLiteral("INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, feosztaly, statusz) VALUES"
                                     " (%1, %2, '%3', %4, %5)")
                          .arg(partner)
                          .arg(site)
                          .arg(name, lit(feosztaly), lit(statusz)));
    }

    QString value(const QString &sql) { return database.scalar(sql, QStringLiteral("<null>")); }
    int count(const QString &table) { return value("select count(*) from " + table).toInt(); }
    static void type(QWidget *w, const QString &text) { typeText(w, text); }
    static void key(QWidget *w, int k) { QTest::keyClick(w, Qt::Key(k)); }

    // Members are destroyed in reverse order, so the database declared first outlives the data
    // module and the window.
    TestDatabase database;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormPartner> window;
};

} // namespace zenka::test
