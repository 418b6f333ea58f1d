#pragma once
// The clinical sheets on the project's schema: the register shown on one
// employee of the working site, helpers that add the employee's baseline
// examinations and sheet rows, and a sheet window of the test's choice.
// Other windows (the BNO picker) are reached through the program's window
// table, as the program does.
#include "core/controls/TFormSelectData.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "core/users/CurrentUser.h"
#include "employees/EmployeeRecordWindow.h"
#include "employers/EmployerWindows.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "tests/employees/EmployeeFixture.h"

namespace zenka::test {

class SheetFixture : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        employee = addEmployee("Aladár", partner, site,
                               ", leanykorinev, anyn, szuletes_hely, datum_szuletes, taj",
                               ", 'Kis Aladár', 'Nagy Anna', 'Szeged', '1980-05-06', '123-456-788'");
        secondEmployee = addEmployee("Béla", partner, site);
        open();
        locate("Aladár");
    }
    void TearDown() override
    {
        sheet.reset();
        EmployeeFixture::TearDown();
    }

    // The sheet window (made once per test) shown modally above the register, as its button does.
    template <class T>
    T &openSheet()
    {
        if (!sheet)
            sheet = std::make_unique<T>();
        sheet->show();
        QApplication::setActiveWindow(sheet.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        return static_cast<T &>(*sheet);
    }
    // The employer windows (the pickers) join the program's window table.
    void makeWindowTable() { registerEmployerWindows(); }

    // The logged-in user signs as "Dr. Orvos Olga" (identifier 123456789,
    // stamp number 55555 not printed) with "Szeged" as default place of issue.
    void setSigningDoctor()
    {
        database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Orvos Olga', kelthely_van = true, kelthely = 'Szeged',"
                      " alairas_antsz = '123456789', pecsetszam_van = false, alairas_pecsetszam = '55555'"
                      " WHERE felhasznalo = 'admin'");
        ReopenCurrentUser();
    }
    int addBaseline(const QString &date, const QString &naploszam, const QString &kind, int dkod = 0)
    {
        return scalar(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                     " datum_kelt, naploszam, vizsgalatfajta) VALUES (%1, %2, %3, '%4', '%5', '%6')"
                                     " RETURNING dolgozo_alap_kod")
                          .arg(partner)
                          .arg(site)
                          .arg(dkod ? dkod : employee)
                          .arg(date, naploszam, kind))
            .toInt();
    }
    // A row of `table` for the employee with further columns.
    void addRow(const QString &table, const QString &date, const QString &columns = {}, const QString &values = {})
    {
        database.exec(QStringLiteral("INSERT INTO %1 (%1_pkod, %1_tkod, %1_dkod, datum_kelt%2) VALUES (%3, %4, %5, '%6'%7)")
                          .arg(table, columns)
                          .arg(partner)
                          .arg(site)
                          .arg(employee)
                          .arg(date, values));
    }
    // Picks the pick list's row with this date; no date: closes it without a pick.
    void answerPick(const QString &date = {})
    {
        dialogs.modalHandlers.push_back([this, date](QDialog &d) {
            auto *pick = dynamic_cast<TFormSelectData *>(&d);
            if (!pick)
                return int(QDialog::Rejected);
            ++picksShown;
            if (date.isEmpty())
                return int(QDialog::Rejected);
            EXPECT_TRUE(pick->settings().ListSource->locate("datum_kelt", QDate::fromString(date, Qt::ISODate)));
            pick->Pick();
            return pick->result();
        });
    }
    int picksShown = 0;
    int employee = 0, secondEmployee = 0;
    std::unique_ptr<EmployeeRecordWindow> sheet;
};

} // namespace zenka::test
