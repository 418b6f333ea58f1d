#pragma once
// The baseline examination window over the register's current employee, on
// the project's schema: the owner row with yesterday's high counter, the
// program's window table (the regulation windows, the register), and
// helpers that add stored examinations and read them back.
#include "core/startup/Startup.h"
#include "employees/EmployeeWindows.h"
#include "employees/baseline/TFormDolgozo_Alapstatusz.h"
#include "platform/ui/DBComboBox.h"
#include "tests/employees/EmployeeFixture.h"
#include "tests/support/TypeText.h"

#include <QLineEdit>

namespace zenka::test {

class BaselineWindowFixture : public EmployeeFixture {
protected:
    void SetUp() override
    {
        EmployeeFixture::SetUp();
        addOwner();
        database.exec("UPDATE tulajdonos SET naploszam = 41, naplodatum = current_date - 1");
        employee = addEmployee("Kiss Anna", partner, site, ", kartonszam", ", 'K-17'");
        registerEmployeeWindows();
        open();
    }
    void TearDown() override
    {
        baseline.reset();
        EmployeeFixture::TearDown();
    }
    TFormDolgozo_Alapstatusz &openBaseline()
    {
        if (!baseline)
            baseline = std::make_unique<TFormDolgozo_Alapstatusz>();
        baseline->show();
        return *baseline;
    }
    // A stored examination of the employee; `columns` and `values` add more.
    int addExamination(const QString &date, const QString &kind, const QString &columns = {}, const QString &values = {})
    {
        return scalar(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                     " datum_kelt, vizsgalatfajta, naploszam%1) VALUES (%2, %3, %4, '%5', '%6',"
                                     " replace('%5', '-', '') || '/1'%7) RETURNING dolgozo_alap_kod")
                          .arg(columns)
                          .arg(partner)
                          .arg(site)
                          .arg(employee)
                          .arg(date, kind, values))
            .toInt();
    }
    QString stored(int kod, const QString &column)
    {
        return scalar(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM dolgozo_alap WHERE dolgozo_alap_kod = %2")
                          .arg(column)
                          .arg(kod));
    }
    QString counter() { return scalar("SELECT naploszam || ' ' || (naplodatum = current_date) FROM tulajdonos"); }
    static QString today(int n) { return QDate::currentDate().toString("yyyyMMdd") + "/" + QString::number(n); }
    db::Field &field(const char *name) { return baseline->dataset().fieldByName(QString::fromLatin1(name)); }
    // Types into a findings list as the user does.
    void typeFinding(const char *fieldName, const QString &text)
    {
        auto *combo = baseline->editorAs<ui::DBSuggestComboBox>(QString::fromLatin1(fieldName));
        ASSERT_NE(combo, nullptr);
        combo->lineEdit()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
        else
            typeText(combo->lineEdit(), text);
    }

    int employee = 0;
    std::unique_ptr<TFormDolgozo_Alapstatusz> baseline;
};

} // namespace zenka::test
