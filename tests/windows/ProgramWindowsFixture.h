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
        // The logged-in user's row, which windows of the user's own rows need.
        database.exec("insert into zenka_user_group (group_name) values ('admin');"
                      "insert into zenka_user (user_gkod, felhasznalo, jelszo, nev, group_name, superuser)"
                      " select user_group_kod, 'tesztelek', 'x', 'Teszt Elek', 'admin', true from zenka_user_group");
        dm->ZQueryUser.close();
    }
};

} // namespace zenka::test
