#pragma once
// The employee register on the project's schema: the logged-in user "admin"
// working at a partner's site, a second site and a second partner, a small
// FEOR code list, and helpers that add employees and read them back. The
// register comes from the program's window table, as in the program; a test
// registers further windows into that table and reaches them through it.
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "employees/register/TFormDolgozok.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "tests/employers/TextsFixture.h"

#include <QTest>

namespace zenka::test {

class EmployeeFixture : public TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        startWithSchema();
        AppSettings().ProgramDir = programDir;
        AppSettings().LimitNum = 50;
        programState() = {};
        partner = addPartner("Kalap Kft.");
        site = siteOf(partner);
        secondSite = addSite(partner, "Kalap Kft. telep");
        other = addPartner("Más Bt.");
        addUser(partner, site);
        // A few rows of the FEOR list, in place of the installed excerpt.
        database.exec("DELETE FROM fixdata_feor;"
                      "INSERT INTO fixdata_feor (szam, szoveg) VALUES ('2', 'Szellemi foglalkozások'),"
                      " ('22', 'Egészségügyi foglalkozások'), ('221', 'Orvosok'), ('2211', 'Általános orvos'),"
                      " ('2212', 'Belgyógyász'), ('7', 'Ipari foglalkozások'), ('7111', 'Kőműves')");
        registerWindowFactory("TFormDolgozok", []() -> QWidget * { return new TFormDolgozok; });
        windows = std::make_unique<StartupWindows>();
        windows->create(windowCreationTable());
    }
    void TearDown() override
    {
        window = nullptr;
        windows.reset();
        programState() = {};
        TextsFixture::TearDown();
    }

    TFormDolgozok &open()
    {
        if (!window)
            window = programWindow<TFormDolgozok>();
        window->show();
        return *window;
    }
    // An employee; `columns` and `values` add further columns (", taj" / ", '123-456-788'").
    int addEmployee(const QString &name, int p, int s, const QString &columns = {}, const QString &values = {})
    {
        return scalar(QStringLiteral("INSERT INTO dolgozo (nev, dolgozo_pkod, dolgozo_tkod, feosztaly, okmany%1)"
                                     " VALUES ('%2', %3, %4, 'A', 'TAJ szám (xxx-xxx-xxx)'%5) RETURNING dolgozo_kod")
                          .arg(columns, name)
                          .arg(p)
                          .arg(s)
                          .arg(values))
            .toInt();
    }
    QString column(int kod, const QString &c)
    {
        return scalar(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM dolgozo WHERE dolgozo_kod = %2").arg(c).arg(kod));
    }
    QString userKeys()
    {
        return scalar("SELECT partner_kod || '/' || telephely_kod FROM zenka_user WHERE felhasznalo = 'admin'");
    }
    // The names the register lists, in order.
    QStringList listed()
    {
        QStringList names;
        db::Query &d = window->ZQueryDolgozo;
        d.forEachRow([&] { names << d.fieldByName("nev").asString(); });
        return names;
    }
    // The prepared document of the next print (the preview closed at once).
    report::Document printedDocument(const std::function<void()> &print)
    {
        report::Document doc;
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
                doc = preview->document();
            return int(QDialog::Rejected);
        });
        print();
        return doc;
    }
    // The preview's page texts of the next print.
    QStringList printed(const std::function<void()> &print) { return printedDocument(print).pageTexts(); }
    // Columns of the newest row of a table (by its `<table>_kod`) that matches `where`.
    QString row(const QString &table, const QString &columns, const QString &where = QStringLiteral("true"))
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %2_kod DESC LIMIT 1").arg(columns, table, where));
    }
    void locate(const QString &name) { ASSERT_TRUE(window->ZQueryDolgozo.locate("nev", name)) << name.toStdString(); }

    int partner = 0, site = 0, secondSite = 0, other = 0;
    // The program's window table (the windows go before the data module).
    std::unique_ptr<StartupWindows> windows;
    TFormDolgozok *window = nullptr;
};

} // namespace zenka::test
