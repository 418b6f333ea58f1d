/*
 * Builds a user's vaccination journal from one query over the period. Each vaccination record with
 * a ticked kind becomes one row in memory, NumberJournalDays adds the numbers and totals, and
 * ReplaceJournal stores the result. A single list of kinds drives the journal's column list, the
 * select list and the indices into a row, so its order ties the three together.
 */
#include "journals/daybooks/VaccinationJournal.h"

#include "journals/daybooks/JournalDays.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultRows.h"

namespace zenka {

namespace {

// The vaccine kinds in the journal's column order, with the record's batch
// column (named apart for the two hepatitis kinds).
struct VaccineKind {
    const char *kind;
    const char *batch;
};
// The position k of an entry is its index in the counts and s_ texts, and kKindCount + k its index
// in the batch texts. For mening, k = 5: the query gives its tick, product and batch in columns
// 21, 22 and 23, and the row keeps them in counts[5], texts[5] and texts[15].
constexpr VaccineKind kKinds[] = {
    {"kullancs", "r_kullancs"},       {"hastifusz", "r_hastifusz"}, {"hepatitisb", "r_hepatitis_b"},
    {"hepatitisa", "r_hepatitis_a"},  {"difteria", "r_difteria"},   {"mening", "r_mening"},
    {"tetanusz", "r_tetanusz"},       {"veszettseg", "r_veszettseg"}, {"influenza", "r_influenza"},
    {"egyeb", "r_egyeb"},
};
constexpr int kKindCount = int(std::size(kKinds));

} // namespace

const JournalTable &VaccinationJournalTable()
{
    static const JournalTable t = [] {
        JournalTable j{QStringLiteral("naplo_oltas"), QStringLiteral("naplo_oltas_userkod"), {}, {}};
        for (const VaccineKind &k : kKinds)
            j.countColumns << QStringLiteral("b_") + QLatin1String(k.kind);
        // Two loops, because the row builder expects the s_ columns together ahead of the batch
        // columns, kKindCount apart.
        for (const VaccineKind &k : kKinds)
            j.textColumns << QStringLiteral("s_") + QLatin1String(k.kind);
        for (const VaccineKind &k : kKinds)
            j.textColumns << QLatin1String(k.batch);
        return j;
    }();
    return t;
}

std::vector<JournalRow> VaccinationJournalRows(db::Connection &connection, const JournalPeriod &period,
                                               const QDate &today, const JournalProgress &progress)
{
    progress.row(0, 1);
    QStringList columns;
    // Three columns per kind in the order tick, product, batch, which the 3 * k arithmetic below
    // relies on. A null tick counts as not ticked.
    for (const VaccineKind &k : kKinds)
        columns << QStringLiteral("coalesce(o.b_%1, false), o.s_%1, o.%2").arg(QLatin1String(k.kind), QLatin1String(k.batch));
    // Both ends of the period are included, and a record without datum_kelt drops out, since null
    // fails the between. Rows arrive by partner and name, not by day.
    const db::ResultRows q(connection.exec(
        QStringLiteral("select d.dolgozo_kod, d.dolgozo_pkod, d.dolgozo_tkod, o.datum_kelt, d.nev, d.datum_szuletes, %1 "
                       "from partner p join dolgozo d on d.dolgozo_pkod = p.partner_kod "
                       "join dolgozo_oltas o on o.dolgozo_oltas_dkod = d.dolgozo_kod "
                       "and o.dolgozo_oltas_pkod = d.dolgozo_pkod and o.dolgozo_oltas_tkod = d.dolgozo_tkod "
                       "where coalesce(p.naplo, false) = false and o.datum_kelt between $1 and $2 "
                       "order by p.partner_kod, d.nev, d.dolgozo_kod, o.datum_kelt desc nulls last, o.dolgozo_oltas_kod")
            .arg(columns.join(QStringLiteral(", "))),
        {period.from, period.to}));
    constexpr int kFirst = 6;
    std::vector<JournalRow> events;
    events.reserve(size_t(q.count()));
    for (int i = 0; i < q.count(); ++i) {
        if (i % kProgressRows == 0)
            progress.row(i, q.count());
        JournalRow r;
        r.texts.resize(2 * kKindCount);
        bool any = false;
        for (int k = 0; k < kKindCount; ++k) {
            // Product and batch texts of an unticked kind are left out of the row, even when the
            // record has them.
            if (!q.flag(i, kFirst + 3 * k))
                continue;
            any = true;
            r.counts[size_t(k)] = 1;
            r.texts[size_t(k)] = q.text(i, kFirst + 3 * k + 1);
            r.texts[size_t(kKindCount + k)] = q.text(i, kFirst + 3 * k + 2);
        }
        if (!any)
            continue;
        r.employee = q.integer(i, 0);
        r.code = JournalPartnerCode(q.integer(i, 1), q.integer(i, 2), false);
        r.day = q.date(i, 3);
        r.name = q.text(i, 4);
        r.birth = q.date(i, 5);
        events.push_back(std::move(r));
    }
    JournalTotals totals;
    // The row number is simply the position in the day; nothing is parsed from a journal number
    // here.
    totals.number = [](const JournalRow &, int position) { return position; };
    totals.countColumns = kKindCount;
    totals.textColumns = 2 * kKindCount;
    totals.grandTotalNumber = 0;
    progress.row(q.count(), q.count());
    return NumberJournalDays(std::move(events), totals, period.periodMode, today);
}

int BuildVaccinationJournal(db::Connection &connection, int userKod, const JournalPeriod &period,
                            const AuditStamp &stamp, const JournalProgress &progress)
{
    // The rows come through a callback, so ReplaceJournal decides when the query runs. The stamp's
    // date serves as the grand total's date.
    return ReplaceJournal(
        connection, VaccinationJournalTable(), userKod, stamp,
        [&] { return VaccinationJournalRows(connection, period, stamp.date, progress); }, kJournalBuildWaitMs,
        progress);
}

} // namespace zenka
