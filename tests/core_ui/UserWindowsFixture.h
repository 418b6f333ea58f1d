/*
 * Prepares a database with the real schema, window-test settings and two user groups, and gives
 * its derived tests short ways to fill it and to drive windows. SetUp builds on the data module's
 * own set-up, so the helpers may be called once it has run. Rows go in by direct SQL, past the
 * windows under test: partners and sites return their new key for the next call, users are found
 * again by login name. Windows are shown and activated through one helper, so that key presses
 * reach them.
 */
#pragma once
// The data module on the real schema with two user groups, the logged-in
// user "tesztelek" and helpers to add users, partners and sites, for the
// tests of the user, profile, chooser, owner and options windows.
#include "core/login/Passwords.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/support/TypeText.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QTest>

namespace zenka::test {

class UserWindowsFixture : public DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        MainTableType &s = AppSettings();
        // The test settings are loaded over the whole settings object, so the program directory
        // set up before is kept and put back.
        const QString programDirKept = s.ProgramDir;
        useWindowTestSettings();
        AppSettings().ProgramDir = programDirKept;
        database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('orvosok'), ('nover');");
    }

    // A user of a group; `rights` are further boolean columns set true.
    void addUser(const QString &login, bool superuser, const QString &group = QStringLiteral("orvosok"),
                 const QString &jelszo = QStringLiteral("-"), const QStringList &rights = {})
    {
        // Each extra column brings its own leading comma, so an empty list of rights adds nothing
        // to the statement.
        QString columns, values;
        for (const QString &r : rights) {
            columns += ", " + r;
            values += ", true";
        }
        // The group's key is taken from its name by the SELECT; a name that is not in the group
        // table gives no row, and so no user.
        database.exec(QStringLiteral("INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser%1)"
                                     " SELECT user_group_kod, '%2', '%3', 'N. %2', group_name, %4%5"
                                     " FROM zenka_user_group WHERE group_name = '%6';")
                          .arg(columns, login, jelszo, superuser ? "true" : "false", values, group));
    }
    // `extra` and `extraValues` are pasted in after the last column and value, so each must begin
    // with a comma and both must have the same number of items.
    int addPartner(const QString &name, const QString &group, const QString &extra = {}, const QString &extraValues = {})
    {
        return scalar(QStringLiteral("INSERT INTO partner (nev, isz, telepules, cim, group_name%1) VALUES"
                                     " ('%2', '1011', 'Budapest', 'Fő utca 1.', '%3'%4) RETURNING partner_kod")
                          .arg(extra, name, group, extraValues))
            .toInt();
    }
    int addSite(int partner, const QString &name, bool closed = false)
    {
        // The first arg() fills %1 and the second fills %2 to %4 together. A closed site gets both
        // the flag and today's date, an open one false and null, so the two columns agree.
        return scalar(QStringLiteral("INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim, megszunt,"
                                     " datum_megszunt) VALUES (%1, '%2', '1011', 'Budapest', 'Fő utca 1.', %3, %4)"
                                     " RETURNING telephely_kod")
                          .arg(partner)
                          .arg(name, closed ? "true" : "false", closed ? "current_date" : "null"))
            .toInt();
    }
    QString userValue(const QString &login, const QString &column)
    {
        // The cast lets a column of any type, such as a boolean right, be compared as text.
        return database.scalar("select " + column + "::text from zenka_user where felhasznalo = '" + login + "'",
                               QStringLiteral("<null>"));
    }

    template <class W>
    static void showWindow(W &w)
    {
        // Keyboard focus needs an active window, so the helper waits for the activation. A failure
        // is recorded, but the test goes on.
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void key(QWidget *w, int k) { QTest::keyClick(w, Qt::Key(k)); }
};

} // namespace zenka::test
