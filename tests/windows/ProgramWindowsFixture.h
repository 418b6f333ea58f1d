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
    // A partner of the login's group with one site, chosen as the working
    // partner and site, and one survey there: the per-partner windows' rows
    // belong to them (a new assessment picks its survey).
    void addWorkingSiteWithSurvey()
    {
        database.exec(QStringLiteral(
            "INSERT INTO partner (nev, isz, telepules, cim, group_name) VALUES ('Próba Kft.', '6720', 'Szeged', 'Fő tér 1.', 'Próba');"
            "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim) SELECT partner_kod, 'Központ', '6720',"
            " 'Szeged', 'Fő tér 1.' FROM partner;"
            "UPDATE zenka_user SET partner_kod = (SELECT partner_kod FROM partner),"
            " telephely_kod = (SELECT telephely_kod FROM telephely);"
            "INSERT INTO kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia)"
            " SELECT telephely_pkod, telephely_kod, 'Próba' FROM telephely;"));
        dm->ZQueryUser.close();
        dm->ZQueryUser.open();
    }
    // The practice (its journal counter) and, at the working site, the
    // employee the per-employee windows open on, born 1980 (the driver and
    // firearm windows compute their validity from it), with one examination
    // of each kind the windows pick.
    void addEmployeeWithExaminations()
    {
        database.exec(QStringLiteral(
            // The practice (its journal counter) and the employee the
            // per-employee windows open on, with a baseline examination.
            "INSERT INTO tulajdonos (nev) VALUES ('Próba Rendelő');"
            "INSERT INTO dolgozo (nev, dolgozo_pkod, dolgozo_tkod, feosztaly, okmany) SELECT 'Próba Pál',"
            " telephely_pkod, telephely_kod, 'A', 'TAJ szám (xxx-xxx-xxx)' FROM telephely;"
            "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
            " vizsgalatfajta) SELECT dolgozo_pkod, dolgozo_tkod, dolgozo_kod, current_date, 'P-1', 'Sürgős ellátás'"
            " FROM dolgozo;"
            "UPDATE dolgozo SET datum_szuletes = '1980-01-01';"
            // One examination of each kind the other windows pick.
            "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
            " vizsgalatfajta) SELECT dolgozo_pkod, dolgozo_tkod, dolgozo_kod, current_date, k.naploszam, k.fajta"
            " FROM dolgozo, (VALUES ('P-2', 'Vizsgálatkérés'), ('P-3', 'Gépjárművezetői'), ('P-4', 'Fegyverviselési'),"
            " ('P-5', 'Belvízi hajós'), ('P-6', 'Foglalkoztathatóság'), ('P-7', 'Védőoltások')) AS k (naploszam, fajta);"));
    }
};

} // namespace zenka::test
