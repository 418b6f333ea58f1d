/*
 * Builds the small in-memory tables and name lists that the report tests print from. The table
 * builders declare the fields, open the table and post one row at a time, then pass ownership to
 * the caller, who must keep the table alive as long as a report points to it. The partner table is
 * moved back to its first row before it is returned; the site table stays where the last post left
 * it.
 */
#pragma once
// In-memory tables for the report tests.
#include "platform/db/MemTable.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace zenka::report::test {

// partner(partner_kod, nev, varos) with the given names, codes from 1.
inline std::unique_ptr<db::MemTable> partners(const QStringList &names, const QStringList &towns = {})
{
    auto t = std::make_unique<db::MemTable>();
    t->addField("partner_kod", db::FieldType::Integer);
    t->addField("nev", db::FieldType::String, 80);
    t->addField("varos", db::FieldType::String, 40);
    t->open();
    for (int i = 0; i < names.size(); ++i) {
        t->append();
        t->fieldByName("partner_kod").setValue(i + 1);
        t->fieldByName("nev").setValue(names[i]);
        // towns may be shorter than names; the rows past its end get a null string.
        t->fieldByName("varos").setValue(i < towns.size() ? towns[i] : QString());
        t->post();
    }
    t->first();
    return t;
}

// site(telephely_pkod, telephely_kod, nev) rows.
struct SiteRow {
    int partner;
    int code;
    QString name;
};

inline std::unique_ptr<db::MemTable> sites(const std::vector<SiteRow> &rows)
{
    auto t = std::make_unique<db::MemTable>();
    t->addField("telephely_pkod", db::FieldType::Integer);
    t->addField("telephely_kod", db::FieldType::Integer);
    t->addField("nev", db::FieldType::String, 80);
    t->open();
    for (const SiteRow &r : rows) {
        t->append();
        t->fieldByName("telephely_pkod").setValue(r.partner);
        t->fieldByName("telephely_kod").setValue(r.code);
        t->fieldByName("nev").setValue(r.name);
        t->post();
    }
    return t;
}

// Numbered names "Partner 001" ... for long lists.
inline QStringList numberedNames(int n, const QString &prefix = QStringLiteral("Partner"))
{
    QStringList l;
    // The zeros let tests match by prefix: "Partner 0" fits each number below 100.
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
    return l;
}

} // namespace zenka::report::test
