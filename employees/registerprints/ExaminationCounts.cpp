#include "employees/registerprints/ExaminationCounts.h"

#include "employees/registerprints/RegisterPrintTexts.h"
#include "platform/db/MemTable.h"
#include "platform/db/ResultRows.h"

#include <QDate>

namespace zenka {

void DefineExaminationCountFields(db::MemTable &table)
{
    if (table.definedFieldCount() != 0)
        return;
    table.setObjectName(QStringLiteral("MemoryTableVizsgalatok2"));
    table.addField(QStringLiteral("KOD"), db::FieldType::Integer);
    table.addField(QStringLiteral("nev"), db::FieldType::String, 50);
    table.addField(QStringLiteral("beosztas"), db::FieldType::String, 150);
    table.addField(QStringLiteral("DATUM_ERVENYES"), db::FieldType::Date);
    table.addField(QStringLiteral("FAJTA"), db::FieldType::String, 60);
    table.addField(QStringLiteral("honap"), db::FieldType::String, 15);
    table.addField(QStringLiteral("feosztaly"), db::FieldType::String, 1);
    table.addField(QStringLiteral("anyn"), db::FieldType::String, 50);
    table.addField(QStringLiteral("szuletes_hely"), db::FieldType::String, 60);
    // The employee's birth date is a date (as in `dolgozo`) and is printed as
    // one: kept as a date, not as a local date-time (each of those costs a
    // look at the system's time zone).
    table.addField(QStringLiteral("datum_szuletes"), db::FieldType::Date);
    table.addField(QStringLiteral("taj"), db::FieldType::String, 20);
}

int CollectExaminationCounts(db::Connection &connection, int partnerKod, int year, const QString &kind,
                             db::MemTable &table)
{
    DefineExaminationCountFields(table);
    // One statement gives the rows in the list's order (month, employee,
    // date) instead of reading every employee's examinations twelve times.
    // It is read straight from its result: the rows only pass into the list.
    const db::ResultRows q(connection.exec(
        QStringLiteral("select d.dolgozo_kod, d.nev, d.feosztaly, d.anyn, d.szuletes_hely, d.datum_szuletes, d.taj, "
                       "a.vizsgalatfajta, a.datum_kelt, extract(month from a.datum_kelt)::integer as honap "
                       "from dolgozo d join dolgozo_alap a on (a.dolgozo_alap_dkod=d.dolgozo_kod) "
                       "where (d.dolgozo_pkod=$1) and (a.datum_kelt>=$2) and (a.datum_kelt<$3) "
                       "and (($4::text='-') or (a.vizsgalatfajta=$4::text)) "
                       "order by honap, d.dolgozo_kod, a.datum_kelt"),
        {partnerKod, QDate(year, 1, 1), QDate(year + 1, 1, 1), kind}));
    enum { Kod, Nev, Feosztaly, Anyn, Hely, Szuletes, Taj, Fajta, Kelt, Honap };

    // Loaded in one step: one value per defined column, row after row.
    const int rows = q.count();
    std::vector<QVariant> values;
    values.reserve(std::size_t(rows) * 11);
    const QVariant nullText(QMetaType::fromType<QString>());
    auto text = [&](int row, int column) { return q.isNull(row, column) ? nullText : QVariant(q.text(row, column)); };
    auto date = [&](int row, int column) {
        return q.isNull(row, column) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(q.date(row, column));
    };
    int lastMonth = 0;
    for (int i = 0; i < rows; ++i) {
        const int month = q.integer(i, Honap);
        values.push_back(q.integer(i, Kod));
        values.push_back(text(i, Nev));
        values.push_back(nullText);
        values.push_back(date(i, Kelt));
        values.push_back(text(i, Fajta));
        values.push_back(month != lastMonth ? QVariant(MonthName(month)) : nullText);
        values.push_back(text(i, Feosztaly));
        values.push_back(text(i, Anyn));
        values.push_back(text(i, Hely));
        values.push_back(date(i, Szuletes));
        values.push_back(text(i, Taj));
        lastMonth = month;
    }
    table.loadRows(std::move(values));
    table.first();
    return rows;
}

} // namespace zenka
