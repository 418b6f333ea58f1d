#pragma once
// A data module on a fresh test database that holds the user tables, a program
// folder with the installation's defaults.ini, and a login window whose
// commands, user panel and program end are recorded.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/login/TFormConnect.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

class LoginFixture : public WindowFixture<TFormConnect> {
protected:
    void SetUp() override
    {
        AppSettings() = {};
        AppSettings().ProgramDir = dir.path() + "/";
        writeDefaults("[Defaults]\nAdminPassword=pexor\n");
        database.exec(schemaScript("zenka_user_group.sql") + schemaScript("zenka_user.sql"));
        openDataModule();
    }

    void writeDefaults(const QByteArray &content)
    {
        QFile f(dir.path() + "/defaults.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // A user of group "orvosok"; `extra` is a list of further columns set in the
    // insert (", u_partner, u_dolgozo" with `values` ", true, false").
    void addUser(const QString &login, const QString &jelszo, bool superuser = false, const QString &extra = {},
                 const QString &values = {})
    {
        database.exec(QStringLiteral(
                          "INSERT INTO zenka_user_group (group_name) SELECT 'orvosok' WHERE NOT EXISTS"
                          " (SELECT 1 FROM zenka_user_group WHERE group_name = 'orvosok');"
                          "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser, login%1)"
                          " SELECT user_group_kod, '%2', '%3', 'Teszt Elek', 'orvosok', %4, false%5"
                          " FROM zenka_user_group WHERE group_name = 'orvosok';")
                          .arg(extra, login, jelszo, superuser ? "true" : "false", values));
    }

    QString value(const QString &sql) { return database.scalar(sql); }
    QString loginFlag(const QString &login)
    {
        return value("select coalesce(login::text, 'null') from zenka_user where felhasznalo = '" + login + "'");
    }

    // The login window as the main window sets it up, shown and active.
    TFormConnect &openWindow(const QString &lastUser = {})
    {
        window = std::make_unique<TFormConnect>();
        window->setCommandEnabled = [this](const QString &action, bool enabled) {
            commands[action] = enabled;
            ++commandCalls;
        };
        window->setUserPanel = [this](const QString &user) { panel = user; };
        QObject::connect(window.get(), &TFormConnect::endProgram, [this] { ++ends; });
        window->EditUser->setText(lastUser);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Types the name and password and presses "Belépés".
    void attempt(const QString &login, const QString &password)
    {
        window->EditUser->setText(login);
        window->EditPassword->setText(password);
        QTest::mouseClick(window->SpeedButtonPost, Qt::LeftButton);
    }
    QString failureText(int left)
    {
        return QStringLiteral("Hibás felhasználói név vagy jelszó! Még %1 próbálkozás lehet!").arg(left);
    }

    QTemporaryDir dir;    QMap<QString, bool> commands;
    int commandCalls = 0;
    QString panel;
    int ends = 0;
};

} // namespace zenka::test
