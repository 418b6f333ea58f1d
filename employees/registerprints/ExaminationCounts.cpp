#include "employees/registerprints/ExaminationCounts.h"

#include "employees/registerprints/RegisterPrintTexts.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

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
    table.addField(QStringLiteral("datum_szuletes"), db::FieldType::DateTime);
    table.addField(QStringLiteral("taj"), db::FieldType::String, 20);
}

int CollectExaminationCounts(db::Connection &connection, int partnerKod, int year, const QString &kind,
                             db::MemTable &table)
{
    DefineExaminationCountFields(table);
    // One statement gives the rows in the list's order (month, employee,
    // date) instead of reading every employee's examinations twelve times.
    db::Query q(&connection);
    q.readOnly = true;
    q.setSql({QStringLiteral("select d.dolgozo_kod, d.nev, d.feosztaly, d.anyn, d.szuletes_hely, d.datum_szuletes, d.taj,"),
              QStringLiteral("       a.vizsgalatfajta, a.datum_kelt, extract(month from a.datum_kelt)::integer as honap"),
              QStringLiteral("from dolgozo d join dolgozo_alap a on (a.dolgozo_alap_dkod=d.dolgozo_kod)"),
              QStringLiteral("where (d.dolgozo_pkod=:pkod) and (a.datum_kelt>=:tol) and (a.datum_kelt<:ig)"),
              QStringLiteral("  and ((:fajta='-') or (a.vizsgalatfajta=:fajta))"),
              QStringLiteral("order by honap, d.dolgozo_kod, a.datum_kelt")});
    q.setParam(QStringLiteral("pkod"), partnerKod);
    q.setParam(QStringLiteral("tol"), QDate(year, 1, 1));
    q.setParam(QStringLiteral("ig"), QDate(year + 1, 1, 1));
    q.setParam(QStringLiteral("fajta"), kind);
    q.open();

    // Loaded in one step: one value per defined column, row after row.
    std::vector<QVariant> values;
    values.reserve(std::size_t(q.recordCount()) * 11);
    int lastMonth = 0, rows = 0;
    db::Field &kod = q.fieldByName(QStringLiteral("dolgozo_kod")), &nev = q.fieldByName(QStringLiteral("nev")),
              &feosztaly = q.fieldByName(QStringLiteral("feosztaly")), &anyn = q.fieldByName(QStringLiteral("anyn")),
              &hely = q.fieldByName(QStringLiteral("szuletes_hely")),
              &szuletes = q.fieldByName(QStringLiteral("datum_szuletes")), &taj = q.fieldByName(QStringLiteral("taj")),
              &fajta = q.fieldByName(QStringLiteral("vizsgalatfajta")), &kelt = q.fieldByName(QStringLiteral("datum_kelt")),
              &honap = q.fieldByName(QStringLiteral("honap"));
    auto orNull = [](const db::Field &f, QMetaType type) { return f.isNull() ? QVariant(type) : f.value(); };
    q.forEachRow([&] {
        const int month = honap.asInteger();
        values.push_back(kod.asInteger());
        values.push_back(orNull(nev, QMetaType::fromType<QString>()));
        values.push_back(QVariant(QMetaType::fromType<QString>()));
        values.push_back(orNull(kelt, QMetaType::fromType<QDate>()));
        values.push_back(orNull(fajta, QMetaType::fromType<QString>()));
        values.push_back(month != lastMonth ? QVariant(MonthName(month)) : QVariant(QMetaType::fromType<QString>()));
        values.push_back(orNull(feosztaly, QMetaType::fromType<QString>()));
        values.push_back(orNull(anyn, QMetaType::fromType<QString>()));
        values.push_back(orNull(hely, QMetaType::fromType<QString>()));
        values.push_back(szuletes.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(szuletes.asDateTime()));
        values.push_back(orNull(taj, QMetaType::fromType<QString>()));
        lastMonth = month;
        ++rows;
    });
    table.loadRows(std::move(values));
    table.first();
    return rows;
}

} // namespace zenka
