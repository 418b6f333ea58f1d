#pragma once
// A small practice for the journal tests: partner 1 (in the journals),
// partner 2 (`naplo` true) and the patients' pseudo-partner, with one site
// each; employees, baseline examinations and their records written by
// plain statements on the test database.
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QString>

namespace zenka::test {

class JournalPractice {
public:
    // With `partners`, writes the three partners and their sites first.
    explicit JournalPractice(const TestDatabase &db, bool partners = true) : db_(db)
    {
        if (!partners)
            return;
        db_.exec("insert into partner (partner_kod, nev, isz, telepules, cim, naplo) values "
                 "(1, 'Alfa Kft', '1111', 'Budapest', 'Fő u. 1', null), "
                 "(2, 'Béta Zrt', '2222', 'Vác', 'Híd u. 2', true), "
                 "(999999999, 'Páciensek', '-', '-', '-', false)");
        db_.exec("insert into telephely (telephely_kod, telephely_pkod, nev) values "
                 "(11, 1, 'Központ'), (21, 2, 'Üzem'), (999999999, 999999999, 'Páciensek')");
    }

    static QString sql(const QDate &d) { return "'" + d.toString(Qt::ISODate) + "'"; }
    static QString sql(const QString &s) { return s.isNull() ? QStringLiteral("null") : "'" + s + "'"; }

    // An employee of a partner's site (the patients' site for partner 999999999).
    void employee(int kod, int partner, const QString &name, const QDate &birth = {}) const
    {
        const int site = partner == 1 ? 11 : partner == 2 ? 21 : 999999999;
        db_.exec(QStringLiteral("insert into dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev, datum_szuletes) "
                                "values (%1, %2, %3, %4, %5)")
                     .arg(kod).arg(partner).arg(site).arg(sql(name), birth.isValid() ? sql(birth) : "null"));
    }
    // A baseline examination of an employee; `extra` sets more columns ("oltas = true, g_sziv = true").
    void baseline(int kod, int employee, const QDate &day, const QString &naploszam, const QString &kind,
                  const QString &extra = {}) const
    {
        db_.exec(QStringLiteral("insert into dolgozo_alap (dolgozo_alap_kod, dolgozo_alap_dkod, dolgozo_alap_pkod, "
                                "dolgozo_alap_tkod, datum_kelt, naploszam, vizsgalatfajta) "
                                "select %1, dolgozo_kod, dolgozo_pkod, dolgozo_tkod, %2, %3, %4 from dolgozo "
                                "where dolgozo_kod = %5")
                     .arg(kod).arg(sql(day), sql(naploszam), sql(kind)).arg(employee));
        if (!extra.isEmpty())
            db_.exec(QStringLiteral("update dolgozo_alap set %1 where dolgozo_alap_kod = %2").arg(extra).arg(kod));
    }
    // A record of a per-employee table hung on a baseline, on the baseline's
    // employee and keys; `columns` and `values` are the record's own.
    void record(const QString &table, int baseline, const QDate &day, const QString &naploszam,
                const QString &columns = {}, const QString &values = {}) const
    {
        db_.exec(QStringLiteral("insert into %1 (%1_dkod, %1_pkod, %1_tkod, %1_akod, datum_kelt, naploszam%2) "
                                "select dolgozo_alap_dkod, dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_kod, "
                                "%3, %4%5 from dolgozo_alap where dolgozo_alap_kod = %6")
                     .arg(table, columns.isEmpty() ? QString() : ", " + columns, sql(day), sql(naploszam),
                          values.isEmpty() ? QString() : ", " + values)
                     .arg(baseline));
    }
    // A record of an employee without a baseline (care records, vaccinations).
    void employeeRecord(const QString &table, int employee, const QDate &day, const QString &columns,
                        const QString &values) const
    {
        db_.exec(QStringLiteral("insert into %1 (%1_dkod, %1_pkod, %1_tkod, datum_kelt, %2) "
                                "select dolgozo_kod, dolgozo_pkod, dolgozo_tkod, %3, %4 from dolgozo "
                                "where dolgozo_kod = %5")
                     .arg(table, columns, sql(day), values)
                     .arg(employee));
    }

private:
    const TestDatabase &db_;
};

} // namespace zenka::test
