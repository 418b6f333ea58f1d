#pragma once
// The data module on the real schema, with the settings a window expects
// (page size, a login with its user row), for tests of the program's windows together.
#include "tests/core/DataModuleFixture.h"

namespace zenka::test {

class ProgramWindowsFixture : public DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        AppSettings().LimitNum = 50;
        AppSettings().CurrentUser = QStringLiteral("tesztelek");
        // The login's row: its group owns the partners it saves and lists.
        database.exec("INSERT INTO zenka_user_group (group_name) VALUES ('Próba');"
                      "INSERT INTO zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser)"
                      " SELECT user_group_kod, 'tesztelek', '-', 'Teszt Elek', 'Próba', false FROM zenka_user_group"
                      " WHERE group_name='Próba'");
        dm->ZQueryUser.open();
    }
    // A partner with one site, the login's working partner and site: the rows
    // of the per-partner registers belong to them.
    void addWorkingPartnerAndSite()
    {
        database.exec(QStringLiteral(
            "INSERT INTO partner (nev, isz, telepules, cim, group_name) VALUES ('Próba Kft.', '6720', 'Szeged', 'Fő tér 1.', 'Próba');"
            "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim) SELECT partner_kod, 'Központ', '6720',"
            " 'Szeged', 'Fő tér 1.' FROM partner;"
            "UPDATE zenka_user SET partner_kod = (SELECT partner_kod FROM partner),"
            " telephely_kod = (SELECT telephely_kod FROM telephely);"));
    }
};

} // namespace zenka::test
