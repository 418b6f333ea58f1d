#pragma once
// A program folder with the project's schema and a data module over it, the
// logged-in user "admin" with a working partner and site made by hand (the
// partner register is not needed for these tests), and file helpers.
#include "core/controls/TFormSelectData.h"
#include "platform/ui/DBGrid.h"
#include "tests/core/DataModuleFixture.h"

namespace zenka::test {

class TextsFixture : public DataModuleFixture {
protected:
    // A group and the logged-in user "admin" working at the given partner and site.
    void addUser(int partnerKod = 0, int siteKod = 0, const QString &kelthely = {})
    {
        database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('Orvosok')");
        database.exec(QStringLiteral("INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser,"
                                     " partner_kod, telephely_kod, alairas_antsz, kelthely, kelthely_van)"
                                     " SELECT user_group_kod, 'admin', 'x', 'Admin', 'Orvosok', true, %1, %2,"
                                     " '123456789', %3, %4 FROM zenka_user_group")
                          .arg(partnerKod)
                          .arg(siteKod)
                          .arg(kelthely.isEmpty() ? QStringLiteral("null") : "'" + kelthely + "'")
                          .arg(kelthely.isEmpty() ? "false" : "true"));
        AppSettings().CurrentUser = QStringLiteral("admin");
        if (dm)
            dm->ZQueryUser.close();   // read again with the new row
    }
    // The logged-in user becomes "tesztelek": a login other than "admin",
    // which reaches only its group's partners.
    void logInAsGroupMember()
    {
        database.exec("UPDATE zenka_user SET felhasznalo = 'tesztelek'");
        AppSettings().CurrentUser = QStringLiteral("tesztelek");
        if (dm)
            dm->ZQueryUser.close();
    }
    // The next pick list is only read: the `column` of its rows goes into `rows`.
    void readNextPickList(QStringList &rows, const QString &column)
    {
        dialogs.modalHandlers.push_back([&rows, column](QDialog &d) {
            auto &pick = dynamic_cast<TFormSelectData &>(d);
            db::Dataset &list = *pick.DBGrid->dataset();
            list.forEachRow([&] { rows << list.fieldByName(column).asString(); });
            return int(QDialog::Rejected);
        });
    }
    // A partner with one site; returns the partner's key (the site's is siteOf()).
    int addPartner(const QString &name)
    {
        const int kod = scalar(QStringLiteral("INSERT INTO partner (nev, isz, telepules, cim, vezeto, telefon, email,"
                                              " adoszam, bankszamla) VALUES ('%1', '6720', 'Szeged', 'Kárász utca 5.',"
                                              " 'Kovács Éva', '06-62-123456', 'iroda@pelda.hu', '12345678-2-06',"
                                              " '11735005-20512345') RETURNING partner_kod")
                                   .arg(name))
                            .toInt();
        addSite(kod, name + " központ");
        return kod;
    }
    int addSite(int partnerKod, const QString &name)
    {
        return scalar(QStringLiteral("INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim) VALUES"
                                     " (%1, '%2', '6720', 'Szeged', 'Fő tér 1.') RETURNING telephely_kod")
                          .arg(partnerKod)
                          .arg(name))
            .toInt();
    }
    int siteOf(int partnerKod)
    {
        return scalar(QStringLiteral("SELECT min(telephely_kod) FROM telephely WHERE telephely_pkod = %1").arg(partnerKod))
            .toInt();
    }
    void addOwner()
    {
        database.exec("INSERT INTO tulajdonos (nev, isz, telepules, cim, telefon, email, adoszam, bankszamla,"
                      " kapcsolat) VALUES ('Üzemorvos Kft.', '1111', 'Budapest', 'Fő utca 1.', '06-1-234-5678',"
                      " 'rendelo@pelda.hu', '87654321-1-41', '10700024-12345678', 'Dr. Szabó Anna')");
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace zenka::test
