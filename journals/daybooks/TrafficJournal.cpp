/*
 * Collects the traffic journal of a period from the medical records and stores it as one user's
 * journal. The baseline pass goes first: it turns records into rows where a baseline record of the
 * same employee and day calls for their kind, and adds rows for the baseline's care groups. The
 * care record pass then merges its flags into those rows or adds new ones, so the two passes
 * cannot change places. NumberJournalDays() numbers and totals the result and ReplaceJournal()
 * writes it. Counts are addressed throughout by position in TrafficJournalTable().
 */
#include "journals/daybooks/TrafficJournal.h"

#include "core/AppSettings.h"
#include "core/TextRoutines.h"
#include "journals/daybooks/JournalDays.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultRows.h"

#include <QHash>
#include <array>

namespace zenka {

const JournalTable &TrafficJournalTable()
{
    // The order is a contract: opinionColumn() returns positions 0 to 5 directly, and the printed
    // report groups and titles the columns by position. A new column also needs kCounts raised.
    static const JournalTable t{
        QStringLiteral("naplo_forgalmi"),
        QStringLiteral("naplo_forgalmi_userkod"),
        {"a_elozetes",     "a_idoszakos",  "a_soronkivuli", "a_kulfoldi", "a_szakmai",   "a_zaro",
         "a_gepjarmu",     "a_lofegyver",  "a_egyeb",       "g_foglalkozas", "g_rehab",  "g_sziv",
         "g_mozgas",       "g_anyagcsere", "g_ideg",        "g_legzes",   "g_emeszto",   "g_vulnerabilis",
         "g_terhes",       "g_idosek",     "g_fiatalok",    "g_egyeb",    "s_baleset",   "s_munkabaleset",
         "s_heveny",       "s_foglalkozas", "s_expozicio",  "v_sziv",     "v_mozgas",    "v_legzes",
         "v_ideg",         "v_daganat",    "v_egyeb",       "e_ekg",      "e_audio",     "e_legzes",
         "e_egyeb",        "e_labor",      "e_oltas"},
        {QStringLiteral("naploszam")}};
    return t;
}

int TrafficColumn(const char *name)
{
    const int i = TrafficJournalTable().countColumns.indexOf(QLatin1String(name));
    // The name must be one of the table's. Release builds drop Q_ASSERT, and a -1 would then be
    // used as an index into a row's counts.
    Q_ASSERT(i >= 0);
    return i;
}

// Takes the number after the first slash, or the whole text when there is none: "2024/17" gives 17
// and "17" gives 17. An empty text, "2024/" or "2024/17/a" does not convert, so the row falls back
// to its position.
int TrafficRowNumber(const QString &naploszam, int position)
{
    const int slash = naploszam.indexOf(QLatin1Char('/'));
    const QString t = (slash < 0 ? naploszam : naploszam.mid(slash + 1)).trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : position;
}

namespace {

constexpr int kCounts = 39;

// One employee's day: the three keys of the record or baseline and its date.
struct DayKey {
    // Unlike MergeKey, this key keeps the real site for patients too, because it matches records
    // to baselines and not rows to rows.
    int employee = 0, partner = 0, site = 0;
    qint64 day = 0;
    bool operator==(const DayKey &) const = default;
};
size_t qHash(const DayKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.employee, k.partner, k.site, k.day);
}

// A record of one kind as the build needs it: the column it counts in and
// the value (1 fit or an item, 2 unfit), or for a vaccination whether any
// vaccine is ticked.
struct Record {
    DayKey key;
    QDate day;
    QString naploszam;
    QString name;
    QDate birth;
    // Position in the counting columns, set by the kind's evaluate(). The -1 must not survive it,
    // since the build uses the column as an index.
    int column = -1;
    int value = 0;
    // Set once a baseline has taken the record, so a second baseline of the same day does not
    // count it again.
    bool used = false;
    int next = -1;        // the kind's next record of the same day key, in reading order
};

// The records of one kind by their day key: the first and the last of each
// key, the others chained through Record::next (one entry a key, no list of
// its own).
struct RecordChain {
    // Both are indexes into the kind's record vector, and -1 means none.
    int first = -1, last = -1;
};

// Describes one record table: which baseline texts call for its records, which columns are read
// besides the common ones, and how a record becomes a column and a value. Table and column names
// go straight into the SQL text, so they have to be constants of the program.
struct RecordKind {
    QString table;
    QStringList baselineKinds;   // vizsgalatfajta texts the kind counts under
    bool vaccination = false;
    QString extraColumns;        // read after the common ones
    std::function<void(const db::ResultRows &, int row, Record &)> evaluate;
};

// The common columns of readRecords() take positions 0 to 7. Adding one there means raising this
// as well.
constexpr int kExtra = 8;   // first extra column of a record query

// Only the exact text "alkalmas" counts as fit. Another verdict, an empty one included, gives 2.
int fitness(const QString &verdict) { return verdict == QLatin1String("alkalmas") ? 1 : 2; }

// Finds the column of an opinion's kind without regard to case, by upper-casing both sides. These
// are the texts stored in the opinion itself, which differ from the baseline's: "előzetes" here,
// "Előzetes munkaköri" there. An unknown text counts under a_egyeb.
int opinionColumn(const QString &kind)
{
    static const std::array<std::pair<QString, int>, 6> columns{{
        {UpperCaseHu(QStringLiteral("előzetes")), 0},
        {UpperCaseHu(QStringLiteral("időszakos")), 1},
        {UpperCaseHu(QStringLiteral("soron kívüli")), 2},
        {UpperCaseHu(QStringLiteral("külföldi munkavállalás")), 3},
        {UpperCaseHu(QStringLiteral("szakmai alkalmassági")), 4},
        {UpperCaseHu(QStringLiteral("záróvizsgálati")), 5},
    }};
    const QString upper = UpperCaseHu(kind);
    for (const auto &[text, column] : columns)
        if (upper == text)
            return column;
    return TrafficColumn("a_egyeb");
}

// The order has two effects: a kind's position is its bit in the baseline pass, and records called
// for by the same baseline become rows in this order. The bits live in a quint32, so the list can
// hold at most 32 kinds.
const std::vector<RecordKind> &recordKinds()
{
    static const std::vector<RecordKind> kinds{
        {QStringLiteral("dolgozo_orvalk"),
         {QStringLiteral("Előzetes munkaköri"), QStringLiteral("Időszakos munkaköri"),
          QStringLiteral("Soron kívüli alkalmassági"), QStringLiteral("Külföldi munkavállalás"),
          QStringLiteral("Záróvizsgálat"), QStringLiteral("Szakmai alkalmassági")},
         false, QStringLiteral("r.fajta, r.alkalmas"),
         [](const db::ResultRows &q, int i, Record &r) {
             r.column = opinionColumn(q.text(i, kExtra));
             r.value = fitness(q.text(i, kExtra + 1));
         }},
        {QStringLiteral("dolgozo_gepalk"), {QStringLiteral("Gépjárművezetői")}, false, QStringLiteral("r.alkalmas"),
         [](const db::ResultRows &q, int i, Record &r) {
             r.column = TrafficColumn("a_gepjarmu");
             r.value = fitness(q.text(i, kExtra));
         }},
        {QStringLiteral("dolgozo_lofalk"), {QStringLiteral("Fegyverviselési")}, false, QStringLiteral("r.alkalmas"),
         [](const db::ResultRows &q, int i, Record &r) {
             r.column = TrafficColumn("a_lofegyver");
             r.value = fitness(q.text(i, kExtra));
         }},
        {QStringLiteral("dolgozo_bakter"), {QStringLiteral("Vizsgálatkérés")}, false, QString(),
         [](const db::ResultRows &, int, Record &r) {
             r.column = TrafficColumn("v_egyeb");
             // This record has no verdict to read, so its presence counts as one item.
             r.value = 1;
         }},
        {QStringLiteral("dolgozo_foglalkoz"), {QStringLiteral("Foglalkoztathatóság")}, false,
         QStringLiteral("r.nemfoglalkozhat"),
         [](const db::ResultRows &q, int i, Record &r) {
             r.column = TrafficColumn("a_egyeb");
             r.value = q.flag(i, kExtra) ? 2 : 1;
         }},
        {QStringLiteral("dolgozo_hajos"), {QStringLiteral("Belvízi hajós")}, false,
         QStringLiteral("r.alkalmas_fedelzet, r.alkalmas_gep, r.alkalmas_seged"),
         [](const db::ResultRows &q, int i, Record &r) {
             r.column = TrafficColumn("a_egyeb");
             // Being fit in one of the three roles is enough for a 1; the value is 2 only when
             // none of the three verdicts is "alkalmas".
             const bool fit = q.text(i, kExtra) == QLatin1String("alkalmas") ||
                              q.text(i, kExtra + 1) == QLatin1String("alkalmas") ||
                              q.text(i, kExtra + 2) == QLatin1String("alkalmas");
             r.value = fit ? 1 : 2;
         }},
        {QStringLiteral("dolgozo_oltas"), {QStringLiteral("Védőoltások")}, true,
         QStringLiteral("coalesce(r.b_kullancs or r.b_hastifusz or r.b_hepatitisb or r.b_hepatitisa or r.b_difteria "
                        "or r.b_mening or r.b_tetanusz or r.b_veszettseg or r.b_influenza or r.b_egyeb, false)"),
         [](const db::ResultRows &q, int i, Record &r) {
             // In SQL an "or" over nulls is true if one flag is true and otherwise null, and
             // coalesce turns that null into false. A record with nothing ticked gets value 0 and
             // later makes no row.
             r.column = TrafficColumn("e_oltas");
             r.value = q.flag(i, kExtra) ? 1 : 0;
         }},
    };
    return kinds;
}

// Reads one kind's records of the period and fills `byDay` with a chain for each employee and day.
// The left join keeps a record whose employee is not found; its name and birth date then come from
// nulls. Records without a date fail the "between" and are not read.
std::vector<Record> readRecords(db::Connection &c, const RecordKind &kind, const JournalPeriod &period,
                                QHash<DayKey, RecordChain> &byDay)
{
    const QString &t = kind.table;
    const QString sql =
        QStringLiteral("select r.%1_kod, r.%1_dkod, r.%1_pkod, r.%1_tkod, r.datum_kelt, r.naploszam, d.nev, "
                       "d.datum_szuletes%2 "
                       "from %1 r left join dolgozo d on d.dolgozo_kod = r.%1_dkod and d.dolgozo_pkod = r.%1_pkod "
                       "and d.dolgozo_tkod = r.%1_tkod "
                       "where r.datum_kelt between $1 and $2 "
                       "order by r.datum_kelt desc nulls last, r.naploszam, r.%1_kod")
            .arg(t, kind.extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + kind.extraColumns);
    const db::ResultRows q(c.exec(sql, {period.from, period.to}));
    // Sized at once, so a record's index equals its row in the result and can serve as a link.
    std::vector<Record> records(size_t(q.count()));
    byDay.reserve(q.count());
    for (int i = 0; i < q.count(); ++i) {
        Record &r = records[size_t(i)];
        r.day = q.date(i, 4);
        r.key = {q.integer(i, 1), q.integer(i, 2), q.integer(i, 3), r.day.toJulianDay()};
        r.naploszam = q.text(i, 5);
        r.name = q.text(i, 6);
        r.birth = q.date(i, 7);
        kind.evaluate(q, i, r);
        // Appends to the end of the key's chain. If records 0, 3 and 5 share a key, first is 0,
        // the links run 0 to 3 to 5, last is 5, and 5 keeps next = -1 as the end mark. Reading
        // order is thus kept within a day.
        RecordChain &chain = byDay[r.key];
        if (chain.last >= 0)
            records[size_t(chain.last)].next = i;
        else
            chain.first = i;
        chain.last = i;
    }
    return records;
}

// A row's merge keys: its employee, its partner code (the patients' site
// plays no part in their "-") and its day, and for a vaccination also its
// journal number.
struct MergeKey {
    int employee = 0, partner = 0, site = 0;
    qint64 day = 0;
    bool operator==(const MergeKey &) const = default;
};
size_t qHash(const MergeKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.employee, k.partner, k.site, k.day);
}

// Serves the vaccinations, which join a row only when the journal number is the same too.
struct NumberKey {
    MergeKey day;
    QString naploszam;
    bool operator==(const NumberKey &) const = default;
};
size_t qHash(const NumberKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.day, k.naploszam);
}

// The journal being built, with the first row of each merge key.
class EventRows {
public:
    // Rows are only appended, never removed or reordered while the passes run, because the two
    // hashes hold indexes into this vector.
    std::vector<JournalRow> rows;

    // Room for `n` rows and their keys.
    void reserve(int n)
    {
        rows.reserve(size_t(n));
        byNumber_.reserve(n);
        byDay_.reserve(n);
    }

    // Appends a row even if one with the same keys exists; a caller that wants to merge asks
    // find() first. The returned reference lasts only until the next add(), which may move the
    // vector's storage, so callers use it at once.
    JournalRow &add(int employee, int partner, int site, const QDate &day, const QString &name, const QDate &birth,
                    const QString &naploszam)
    {
        JournalRow &r = rows.emplace_back();
        r.day = day;
        r.employee = employee;
        r.code = code(partner, site);
        r.name = name;
        r.birth = birth;
        r.texts.assign(1, naploszam);
        const int at = int(rows.size()) - 1;
        // The keys are entered for each new row, but a key keeps the index of its first one. If
        // rows 4 and 9 share employee, partner code and day, find() without a number returns row
        // 4.
        const MergeKey key = mergeKey(employee, partner, site, day);
        // A merge goes to the first match.
        if (FirstRow &f = byNumber_[NumberKey{key, naploszam}]; f.at < 0)
            f.at = at;
        if (FirstRow &f = byDay_[key]; f.at < 0)
            f.at = at;
        return r;
    }
    // The first row of the same employee, partner code, day (and journal number).
    JournalRow *find(int employee, int partner, int site, const QDate &day, const QString *naploszam)
    {
        // A null `naploszam` means that any number will do; an empty string is a number like
        // others and matches only rows added with an empty one. The pointer returned is valid
        // until the next add().
        const MergeKey key = mergeKey(employee, partner, site, day);
        if (naploszam) {
            const auto it = byNumber_.constFind(NumberKey{key, *naploszam});
            return it == byNumber_.constEnd() ? nullptr : &rows[size_t(it->at)];
        }
        const auto it = byDay_.constFind(key);
        return it == byDay_.constEnd() ? nullptr : &rows[size_t(it->at)];
    }

private:
    static MergeKey mergeKey(int employee, int partner, int site, const QDate &day)
    {
        // The patients' rows all read "-": one code whatever their site.
        return {employee, partner, partner == PaciensPartnerKod ? 0 : site, day.toJulianDay()};
    }
    // One text per partner code, shared by its rows.
    const QString &code(int partner, int site)
    {
        // Packs the partner into the upper and the site into the lower 32 bits: partner 5 and site
        // 3 give 5 * 4294967296 + 3 = 21474836483. The cast to quint32 keeps a negative site from
        // spilling into the partner's half.
        const qint64 key = (qint64(partner) << 32) | quint32(partner == PaciensPartnerKod ? 0 : site);
        auto it = codes_.find(key);
        if (it == codes_.end())
            it = codes_.insert(key, JournalPartnerCode(partner, site, true));
        // The reference points into the hash and may go stale with the next insertion. add()
        // copies the text at once.
        return *it;
    }
    // The first row of a key; a key read before any row has none.
    struct FirstRow {
        // The default of -1 lets operator[] create the entry and add() see that no row has claimed
        // it yet.
        int at = -1;
    };
    QHash<NumberKey, FirstRow> byNumber_;
    QHash<MergeKey, FirstRow> byDay_;
    QHash<qint64, QString> codes_;
};

// The baseline's care-group flags and the journal columns they set.
const std::array<std::pair<const char *, const char *>, 10> kBaselineCareGroups{{
    {"g_foglalkozasi", "g_foglalkozas"}, {"g_rehab", "g_rehab"},   {"g_sziv", "g_sziv"},
    {"g_mozgas", "g_mozgas"},            {"g_anyag", "g_anyagcsere"}, {"g_ideg", "g_ideg"},
    {"g_legzo", "g_legzes"},             {"g_emeszto", "g_emeszto"}, {"g_vulnerabilis", "g_vulnerabilis"},
    {"g_egyeb", "g_egyeb"},
}};

// The care record's flags and the journal columns they set.
const std::array<std::pair<const char *, const char *>, 29> kCareFlags{{
    {"s_sziv", "v_sziv"},
    {"s_mozgas", "v_mozgas"},
    {"s_legzo", "v_legzes"},
    {"s_ideg", "v_ideg"},
    {"s_daganat", "v_daganat"},
    {"s_egyeb", "v_egyeb"},
    {"g_foglalkozasi", "g_foglalkozas"},
    {"g_rehab", "g_rehab"},
    {"g_sziv", "g_sziv"},
    {"g_mozgas", "g_mozgas"},
    {"g_anyag", "g_anyagcsere"},
    {"g_ideg", "g_ideg"},
    {"g_legzo", "g_legzes"},
    {"g_emeszto", "g_emeszto"},
    {"g_vulnerabilis", "g_vulnerabilis"},
    {"g_terhes", "g_terhes"},
    {"g_idosek", "g_idosek"},
    {"g_fiatal", "g_fiatalok"},
    {"g_egyeb", "g_egyeb"},
    {"baleset", "s_baleset"},
    {"munkabaleset", "s_munkabaleset"},
    {"hevenyr", "s_heveny"},
    {"fbetegseg", "s_foglalkozas"},
    {"fexpozicio", "s_expozicio"},
    {"e_ekg", "e_ekg"},
    {"e_audiohelyben", "e_audio"},
    {"e_legzeshelyben", "e_legzes"},
    {"e_egyebhyelyben", "e_egyeb"},
    {"e_labor", "e_labor"},
}};

// Lists the flags as "a.g_foglalkozasi, a.g_rehab, ...". The result columns come in the array's
// order, which is why the passes can read flag g at a fixed offset plus g.
QString flagList(const auto &flags, const QString &alias)
{
    QStringList l;
    for (const auto &[flag, column] : flags)
        l << alias + QLatin1Char('.') + QLatin1String(flag);
    return l.join(QStringLiteral(", "));
}

// Drives the build from the baseline records. A record of the seven kinds reaches the journal only
// if a baseline with the same employee, partner, site and day names its kind, or for vaccinations
// has its `oltas` flag set. All kinds are read up front, so matching takes hash lookups and no
// query for each baseline.
void baselinePass(db::Connection &c, const JournalPeriod &period, EventRows &journal, const JournalProgress &progress)
{
    const auto &kinds = recordKinds();
    std::vector<std::vector<Record>> records(kinds.size());
    std::vector<QHash<DayKey, RecordChain>> byDay(kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k) {
        // The reading is shown as kinds.size() + 1 steps; the extra step is the baseline query
        // that follows.
        progress.row(int(k), int(kinds.size()) + 1);
        records[k] = readRecords(c, kinds[k], period, byDay[k]);
    }
    progress.row(int(kinds.size()), int(kinds.size()) + 1);

    const db::ResultRows b(c.exec(
        QStringLiteral("select a.dolgozo_alap_dkod, a.dolgozo_alap_pkod, a.dolgozo_alap_tkod, a.datum_kelt, "
                       "a.vizsgalatfajta, coalesce(a.oltas, false), d.nev, d.datum_szuletes, %1 "
                       "from dolgozo_alap a left join dolgozo d on d.dolgozo_kod = a.dolgozo_alap_dkod "
                       "and d.dolgozo_pkod = a.dolgozo_alap_pkod and d.dolgozo_tkod = a.dolgozo_alap_tkod "
                       "where a.datum_kelt between $1 and $2 "
                       "order by a.datum_kelt desc nulls last, a.naploszam, a.dolgozo_alap_kod")
            .arg(flagList(kBaselineCareGroups, QStringLiteral("a"))),
        {period.from, period.to}));
    // The select puts eight columns before the care groups, at positions 0 to 7.
    constexpr int kGroups = 8;
    std::array<int, kBaselineCareGroups.size()> groupColumns{};
    // Column positions are looked up once here, since TrafficColumn() searches the table by name.
    for (size_t g = 0; g < kBaselineCareGroups.size(); ++g)
        groupColumns[g] = TrafficColumn(kBaselineCareGroups[g].second);
    const int oltas = TrafficColumn("e_oltas");

    // A guess and no limit: a baseline may add several rows or none, and the vector grows if
    // needed.
    journal.reserve(b.count());
    // The kinds each baseline kind text names, as bits of the kinds' order.
    QHash<QString, quint32> namedKinds;
    for (size_t k = 0; k < kinds.size(); ++k)
        for (const QString &text : kinds[k].baselineKinds)
            namedKinds[text] |= 1u << k;

    for (int i = 0; i < b.count(); ++i) {
        if (i % kProgressRows == 0)
            progress.row(i, b.count());
        const QDate day = b.date(i, 3);
        const DayKey key{b.integer(i, 0), b.integer(i, 1), b.integer(i, 2), day.toJulianDay()};
        // A text that names no kind gives 0, so such a baseline can bring in only vaccinations and
        // its own care groups.
        const quint32 named = namedKinds.value(b.text(i, 4));
        const bool vaccinates = b.flag(i, 5);
        for (size_t k = 0; k < kinds.size(); ++k) {
            const RecordKind &rk = kinds[k];
            if (!(named & (1u << k)) && !(rk.vaccination && vaccinates))
                continue;
            const auto found = byDay[k].constFind(key);
            if (found == byDay[k].constEnd())
                continue;
            for (int at = found->first; at >= 0; at = records[k][size_t(at)].next) {
                Record &r = records[k][size_t(at)];
                if (r.used)
                    continue;
                // Marked before the value is looked at, so a vaccination with nothing ticked is
                // used up as well and simply leaves no row.
                r.used = true;
                if (!rk.vaccination) {
                    // An opinion or examination gets a row of its own, even beside others of the
                    // same employee and day.
                    journal.add(r.key.employee, r.key.partner, r.key.site, r.day, r.name, r.birth, r.naploszam)
                        .counts[size_t(r.column)] = r.value;
                } else if (r.value) {
                    // A vaccination joins the first row with the same employee, partner code, day
                    // and journal number. A preliminary opinion and a vaccination both numbered
                    // "2024/5" on one day thus give a single row, with 1 or 2 in a_elozetes and 1
                    // in e_oltas.
                    JournalRow *row = journal.find(r.key.employee, r.key.partner, r.key.site, r.day, &r.naploszam);
                    if (!row)
                        row = &journal.add(r.key.employee, r.key.partner, r.key.site, r.day, r.name, r.birth,
                                           r.naploszam);
                    row->counts[size_t(oltas)] = 1;
                }
            }
        }
        bool anyGroup = false;
        for (size_t g = 0; g < groupColumns.size(); ++g)
            anyGroup = anyGroup || b.flag(i, kGroups + int(g));
        if (anyGroup) {
            // The care groups of a baseline share one new row, which has no journal number and
            // follows the rows of the records that this baseline brought in.
            JournalRow &row = journal.add(key.employee, key.partner, key.site, day, b.text(i, 6), b.date(i, 7), {});
            for (size_t g = 0; g < groupColumns.size(); ++g)
                if (b.flag(i, kGroups + int(g)))
                    row.counts[size_t(groupColumns[g])] = 1;
        }
    }
}

// Adds the care records of partners whose `naplo` flag is false or null. The joins are inner, so a
// care record without its employee or partner is left out.
void careRecordPass(db::Connection &c, const JournalPeriod &period, EventRows &journal, const JournalProgress &progress)
{
    const db::ResultRows q(c.exec(
        QStringLiteral("select d.dolgozo_kod, d.dolgozo_pkod, d.dolgozo_tkod, e.datum_kelt, d.nev, d.datum_szuletes, %1 "
                       "from partner p join dolgozo d on d.dolgozo_pkod = p.partner_kod "
                       "join dolgozo_ellatas e on e.dolgozo_ellatas_dkod = d.dolgozo_kod "
                       "and e.dolgozo_ellatas_pkod = d.dolgozo_pkod and e.dolgozo_ellatas_tkod = d.dolgozo_tkod "
                       "where coalesce(p.naplo, false) = false and e.datum_kelt between $1 and $2 "
                       "order by p.partner_kod, d.nev, d.dolgozo_kod, e.datum_kelt desc nulls last, e.naploszam, "
                       "e.dolgozo_ellatas_kod")
            .arg(flagList(kCareFlags, QStringLiteral("e"))),
        {period.from, period.to}));
    // Six columns come before the flags, at positions 0 to 5.
    constexpr int kFlags = 6;
    std::array<int, kCareFlags.size()> columns{};
    for (size_t f = 0; f < kCareFlags.size(); ++f)
        columns[f] = TrafficColumn(kCareFlags[f].second);
    for (int i = 0; i < q.count(); ++i) {
        if (i % kProgressRows == 0)
            progress.row(i, q.count());
        bool any = false;
        for (size_t f = 0; f < columns.size() && !any; ++f)
            any = q.flag(i, kFlags + int(f));
        // A care record with no flag set must neither add an empty row nor touch an existing one.
        if (!any)
            continue;
        const int employee = q.integer(i, 0), partner = q.integer(i, 1), site = q.integer(i, 2);
        const QDate day = q.date(i, 3);
        // Merges by employee, partner code and day, whatever the journal number. The match may be
        // a row of the baseline pass or one added here for an earlier care record of the same day.
        JournalRow *row = journal.find(employee, partner, site, day, nullptr);
        if (!row)
            row = &journal.add(employee, partner, site, day, q.text(i, 4), q.date(i, 5), QString());
        // Writing 1 cannot overwrite an "unfit" 2: verdicts go only into the a_ columns, and no
        // flag in kCareFlags leads to one of those.
        for (size_t f = 0; f < columns.size(); ++f)
            if (q.flag(i, kFlags + int(f)))
                row->counts[size_t(columns[f])] = 1;
        row->name = q.text(i, 4);
        row->birth = q.date(i, 5);
    }
}

} // namespace

std::vector<JournalRow> ReadTrafficEvents(db::Connection &connection, const JournalPeriod &period,
                                          const JournalProgress &progress)
{
    EventRows journal;
    baselinePass(connection, period, journal, progress);
    careRecordPass(connection, period, journal, progress);
    progress.row(1, 1);
    // A member of a local object is not moved by a plain return, so without std::move all the rows
    // would be copied.
    return std::move(journal.rows);
}

std::vector<JournalRow> TrafficJournalRows(db::Connection &connection, const JournalPeriod &period,
                                           const QDate &today, const JournalProgress &progress)
{
    JournalTotals totals;
    // Rows with a journal number print the part after the slash; rows made from care groups or
    // care records have an empty text here and get their position. texts[0] exists because add()
    // always assigns exactly one text.
    totals.number = [](const JournalRow &r, int position) { return TrafficRowNumber(r.texts[0], position); };
    // Must equal the size of the table's countColumns, so that the totals cover the whole row.
    totals.countColumns = kCounts;
    totals.textColumns = 1;
    totals.grandTotalNumber = 999999;
    return NumberJournalDays(ReadTrafficEvents(connection, period, progress), totals, period.periodMode, today);
}

// Hands the collecting over as a callback, so ReplaceJournal() decides when it runs. The lambda
// captures by reference and must not outlive this call. "Today" is the stamp's date, which keeps
// the journal and its audit data on the same day.
int BuildTrafficJournal(db::Connection &connection, int userKod, const JournalPeriod &period,
                        const AuditStamp &stamp, const JournalProgress &progress)
{
    return ReplaceJournal(
        connection, TrafficJournalTable(), userKod, stamp,
        [&] { return TrafficJournalRows(connection, period, stamp.date, progress); }, kJournalBuildWaitMs, progress);
}

} // namespace zenka
