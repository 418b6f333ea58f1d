/*
 * Gathers one employee's examinations from six tables of different shape into one in-memory table
 * with uniform columns. A constant list describes the sources; CollectExaminations turns each
 * entry into a select, runs it for the employee and appends the rows under a running number. What
 * differs between the sources sits in the list, so the loop only tests for a fixed kind, extra
 * columns and a validity date.
 */
#include "employees/registerprints/CollectExaminations.h"

#include "employees/registerprints/RegisterPrintTexts.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <functional>

namespace zenka {

namespace {

// One source table: its fixed kind (or "" to read the row's `fajta`) and how
// a row's qualification reads.
struct Source {
    // Also the prefix of the key column: "dolgozo_hajos" is filtered by `dolgozo_hajos_dkod`.
    const char *table;
    const char *columns;   // besides datum_kelt and datum_ervenyes
    QString kind;
    // Called while the query stands on the row to be copied; a column it reads must also be named
    // in `columns`, or the select does not deliver it.
    std::function<QString(db::Query &)> qualification;
    bool hasValidity = true;
};

QString text(db::Query &q, const char *column)
{
    return q.fieldByName(QString::fromLatin1(column)).asString();
}

// A null flag counts as false, so an unanswered box never reaches the qualification as a yes.
bool flag(db::Query &q, const char *column)
{
    const db::Field &f = q.fieldByName(QString::fromLatin1(column));
    return !f.isNull() && f.asBoolean();
}

// Built once, on the first call. The order here is the order of the groups in the finished table,
// because the rows are not sorted again across sources.
const std::vector<Source> &sources()
{
    static const std::vector<Source> list = {
        {"dolgozo_orvalk", "fajta, alkalmas", {}, [](db::Query &q) { return text(q, "alkalmas"); }},
        {"dolgozo_gepalk", "alkalmas", QStringLiteral("Gépjárműalkalmassági"),
         [](db::Query &q) { return text(q, "alkalmas"); }},
        {"dolgozo_lofalk", "alkalmas", QStringLiteral("Fegyverviselési"),
         [](db::Query &q) { return text(q, "alkalmas"); }},
        {"dolgozo_hajos", "alkalmas_fedelzet, alkalmas_gep, alkalmas_seged", QStringLiteral("Belvízi hajós"),
         [](db::Query &q) {
             return BoatCrewQualification(text(q, "alkalmas_fedelzet"), text(q, "alkalmas_gep"),
                                          text(q, "alkalmas_seged"));
         }},
        {"dolgozo_foglalkoz", "foglalkozhat, idegfoglkozhat, nemfoglalkozhat, egfoglalkozhat",
         QStringLiteral("Foglalkoztathatóság"),
         [](db::Query &q) {
             return EmployabilityQualification(flag(q, "foglalkozhat"), flag(q, "idegfoglkozhat"),
                                               flag(q, "nemfoglalkozhat"), flag(q, "egfoglalkozhat"));
         }},
        {"dolgozo_oltas", "", QStringLiteral("Védőoltás felvétele"), [](db::Query &) { return QStringLiteral("-"); },
         false},
    };
    return list;
}

} // namespace

void DefineExaminationFields(db::MemTable &table)
{
    // A second call changes nothing, so the owner of the table can define the columns early and
    // CollectExaminations can still call this each time.
    if (table.definedFieldCount() != 0)
        return;
    table.setObjectName(QStringLiteral("MemoryTableVizsgalatok"));
    table.addField(QStringLiteral("kod"), db::FieldType::Integer);
    table.addField(QStringLiteral("datum_kelt"), db::FieldType::Date);
    table.addField(QStringLiteral("fajta"), db::FieldType::String, 60);
    table.addField(QStringLiteral("minosites"), db::FieldType::String, 60);
    table.addField(QStringLiteral("datum_ervenyes"), db::FieldType::Date);
}

void CollectExaminations(db::Connection &connection, int dolgozoKod, db::MemTable &table)
{
    DefineExaminationFields(table);
    if (!table.active())
        table.open();
    table.emptyTable();
    // Runs on across the sources: three rows from the first table and two from the second get 1 to
    // 3, then 4 and 5.
    int kod = 0;
    for (const Source &s : sources()) {
        const QString source = QString::fromLatin1(s.table);
        QString columns = QStringLiteral("datum_kelt");
        if (s.hasValidity)
            columns += QStringLiteral(", datum_ervenyes");
        if (*s.columns)
            columns += QStringLiteral(", ") + QString::fromLatin1(s.columns);
        db::Query q(&connection);
        q.readOnly = true;
        // Table and column names come from the constant list and are put into the text; the
        // employee's key is bound as a parameter. For vaccinations the text starts "select
        // datum_kelt from dolgozo_oltas where (dolgozo_oltas_dkod=:dkod)". Without "nulls last" a
        // descending order would put undated rows first.
        q.setSql({QStringLiteral("select %1 from %2").arg(columns, source),
                  QStringLiteral("where (%1_dkod=:dkod)").arg(source), QStringLiteral("order by datum_kelt desc nulls last")});
        q.setParam(QStringLiteral("dkod"), dolgozoKod);
        q.open();
        q.forEachRow([&] {
            table.append();
            table.fieldByName(QStringLiteral("kod")).setAsInteger(++kod);
            table.fieldByName(QStringLiteral("datum_kelt")).setAsDate(q.fieldByName(QStringLiteral("datum_kelt")).asDate());
            table.fieldByName(QStringLiteral("fajta")).setAsString(s.kind.isEmpty() ? text(q, "fajta") : s.kind);
            table.fieldByName(QStringLiteral("minosites")).setAsString(s.qualification(q));
            // The same test as in the select: without it, vaccinations would ask for a column the
            // query does not have. Their validity stays unset.
            if (s.hasValidity)
                table.fieldByName(QStringLiteral("datum_ervenyes"))
                    .setAsDate(q.fieldByName(QStringLiteral("datum_ervenyes")).asDate());
            table.post();
        });
    }
    table.first();
}

} // namespace zenka
