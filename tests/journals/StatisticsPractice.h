/*
 * Writes practice rows for the statistics tests straight into the test database, with statements
 * filled in by QString::arg. The rows hang on one another: a partner comes first together with its
 * site, then its employees, then their baselines, and the opinions and other records last.
 * Baselines, records and care rows are inserted by a select that copies the keys from the row they
 * hang on, so when that row is absent the insert adds nothing and raises no error.
 */
#pragma once
// A small practice for the statistics tests: partners with their contracts,
// headcount categories and TEÁOR codes (one site each, key partner * 10 + 1),
// employees, baseline examinations and their records, written by plain
// statements on the test database.
#include "tests/support/TestDatabase.h"

#include <QDate>
#include <QString>

namespace zenka::test {

class StatisticsPractice {
public:
    explicit StatisticsPractice(const TestDatabase &db) : db_(db) {}

    // An invalid date becomes null, so a contract without an end or an opinion without a validity
    // is passed as {}.
    static QString sql(const QDate &d) { return d.isValid() ? "'" + d.toString(Qt::ISODate) + "'" : "null"; }
    // Null and empty differ here: QString() gives null, while an empty string that is not null
    // gives ''.
    static QString sql(const QString &s) { return s.isNull() ? QStringLiteral("null") : "'" + s + "'"; }

    void partner(int kod, const QString &name, const QDate &start, const QDate &end, const QString &category,
                 const QString &teaor, bool naplo = false) const
    {
        // The number fills %1, then the list fills %2 to %7 in one pass. A false naplo is written
        // as null, not as false.
        db_.exec(QStringLiteral("insert into partner (partner_kod, nev, isz, telepules, cim, datum_szkezdete, "
                                "datum_szvege, letszamkategoria, teaor, naplo) values (%1, %2, '1111', 'Budapest', "
                                "'Fő u. 1', %3, %4, %5, %6, %7)")
                     .arg(kod)
                     .arg(sql(name), sql(start), sql(end), sql(category), sql(teaor), naplo ? "true" : "null"));
        // Partner 10 gets site 101. employee() works out its site key by the same formula, so the
        // two must change together.
        db_.exec(QStringLiteral("insert into telephely (telephely_kod, telephely_pkod, nev) values (%1, %2, 'Központ')")
                     .arg(kod * 10 + 1)
                     .arg(kod));
    }
    void employee(int kod, int partner, const QString &neme, const QString &statusz, const QString &feosztaly) const
    {
        // %1 stands twice, as the key and in the name: employee 101 is called 'Dolgozó 101'.
        db_.exec(QStringLiteral("insert into dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev, neme, statusz, "
                                "feosztaly) values (%1, %2, %3, 'Dolgozó %1', %4, %5, %6)")
                     .arg(kod)
                     .arg(partner)
                     .arg(partner * 10 + 1)
                     .arg(sql(neme), sql(statusz), sql(feosztaly)));
    }
    // A baseline examination; `flags` sets more columns ("f_konnyu = true").
    void baseline(int kod, int employee, const QDate &day, const QString &naploszam, const QString &flags = {}) const
    {
        db_.exec(QStringLiteral("insert into dolgozo_alap (dolgozo_alap_kod, dolgozo_alap_dkod, dolgozo_alap_pkod, "
                                "dolgozo_alap_tkod, datum_kelt, naploszam, vizsgalatfajta) select %1, dolgozo_kod, "
                                "dolgozo_pkod, dolgozo_tkod, %2, %3, 'Időszakos munkaköri' from dolgozo "
                                "where dolgozo_kod = %4")
                     .arg(kod)
                     .arg(sql(day), sql(naploszam))
                     .arg(employee));
        // Without flags there is nothing to set, and an update with an empty set list would be a
        // syntax error.
        if (!flags.isEmpty())
            db_.exec(QStringLiteral("update dolgozo_alap set %1 where dolgozo_alap_kod = %2").arg(flags).arg(kod));
    }
    // A record hung on a baseline, on the baseline's keys.
    void record(const QString &table, int baseline, const QDate &day, const QString &columns = {},
                const QString &values = {}) const
    {
        // The table name is also the prefix of its key columns: dolgozo_orvalk gives
        // dolgozo_orvalk_dkod and so on. The extra columns and values bring their own leading
        // comma, and must agree in number and order.
        db_.exec(QStringLiteral("insert into %1 (%1_dkod, %1_pkod, %1_tkod, %1_akod, datum_kelt%2) "
                                "select dolgozo_alap_dkod, dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_kod, "
                                "%3%4 from dolgozo_alap where dolgozo_alap_kod = %5")
                     .arg(table, columns.isEmpty() ? QString() : ", " + columns, sql(day),
                          values.isEmpty() ? QString() : ", " + values)
                     .arg(baseline));
    }
    // An occupational opinion of a baseline (its journal number, kind, verdict, validity).
    void opinion(int baseline, const QDate &day, const QString &fajta, const QString &alkalmas,
                 const QDate &validUntil = {}) const
    {
        // The journal number is read back from the baseline by a subselect, so the opinion carries
        // the same number without the caller repeating it.
        record("dolgozo_orvalk", baseline, day, "naploszam, fajta, alkalmas, datum_ervenyes",
               QStringLiteral("(select naploszam from dolgozo_alap where dolgozo_alap_kod = %1), %2, %3, %4")
                   .arg(baseline)
                   .arg(sql(fajta), sql(alkalmas), sql(validUntil)));
    }
    // A care record of an employee without a baseline.
    void care(int employee, const QDate &day, const QString &flags) const
    {
        db_.exec(QStringLiteral("insert into dolgozo_ellatas (dolgozo_ellatas_dkod, dolgozo_ellatas_pkod, "
                                "dolgozo_ellatas_tkod, datum_kelt) select dolgozo_kod, dolgozo_pkod, dolgozo_tkod, "
                                "%1 from dolgozo where dolgozo_kod = %2")
                     .arg(sql(day))
                     .arg(employee));
        // The insert leaves the key to the database, so the new row is found as the one with the
        // highest key. The flags must hold at least one assignment.
        db_.exec(QStringLiteral("update dolgozo_ellatas set %1 where dolgozo_ellatas_kod = "
                                "(select max(dolgozo_ellatas_kod) from dolgozo_ellatas)")
                     .arg(flags));
    }

private:
    // Held by reference, so the database must outlive this object.
    const TestDatabase &db_;
};

} // namespace zenka::test
