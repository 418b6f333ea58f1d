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
};

} // namespace zenka::test
