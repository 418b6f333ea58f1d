#include "journals/statistics/AnnualStatistics.h"

#include "core/TextRoutines.h"
#include "journals/statistics/StatisticsCells.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultRows.h"

#include <array>
#include <unordered_map>
#include <utility>

namespace zenka {

namespace {

// A flag column of a record and the cell its true values count in.
struct FlagCell {
    const char *column;
    const char *cell;
};

// The flags the baseline routines count (physical load, physical,
// chemical and biological agents, the other factors but the two shift
// flags, care groups and vaccinations), in their cells' order.
const std::vector<FlagCell> &baselineFlags()
{
    static const std::vector<FlagCell> flags = [] {
        std::vector<FlagCell> f{
            {"f_konnyu", "_2_1_f_1"},        {"f_kozepes", "_2_1_f_2"},       {"f_nehez", "_2_1_f_3"},
            {"f_ho", "_2_1_f_4"},            {"f_hideg", "_2_1_f_5"},
            {"m_zaj", "_2_2_mf_1"},          {"m_hvibracio", "_2_2_mf_2"},    {"m_evbiracio", "_2_2_mf_3"},
            {"m_tulnyomas", "_2_2_mf_4"},    {"m_ion", "_2_2_mf_5"},          {"m_ultraibolya", "_2_2_mf_6"},
            {"b_bakterium", "_2_2_mb_01"},   {"b_virus", "_2_2_mb_02"},       {"b_parazita", "_2_2_mb_03"},
            {"b_gomba", "_2_2_mb_04"},
            {"i_pszichoszoc", "_2_2_me_1"},  {"i_ergonomia", "_2_2_me_2"},    {"i_fokozottpsz", "_2_2_me_3"},
            {"i_kepernyos", "_2_2_me_4_1"},  {"be_baleset", "_2_2_me_b"},
            {"be_jarvany_01", "_2_2_me_j_01"}, {"be_jarvany_02", "_2_2_me_j_02"}, {"be_jarvany_03", "_2_2_me_j_03"},
            {"be_jarvany_04", "_2_2_me_j_04"}, {"be_jarvany_05", "_2_2_me_j_05"}, {"be_jarvany_06", "_2_2_me_j_06"},
            {"be_jarvany_07", "_2_2_me_j_07"}, {"be_jarvany_08", "_2_2_me_j_08"}, {"be_jarvany_09", "_2_2_me_j_09"},
            {"g_foglalkozasi", "_3_2_g_01"}, {"g_rehab", "_3_2_g_02"},        {"g_sziv", "_3_2_g_03"},
            {"g_mozgas", "_3_2_g_04"},       {"g_anyag", "_3_2_g_05"},        {"g_ideg", "_3_2_g_06"},
            {"g_legzo", "_3_2_g_07"},        {"g_emeszto", "_3_2_g_08"},      {"g_vulnerabilis", "_3_2_g_09"},
            {"g_egyeb", "_3_2_g_10"},
            {"v_hastifusz", "_3_3_v_01"},    {"v_kullancs", "_3_3_v_02"},     {"v_hepb", "_3_3_v_03"},
            {"v_hepa", "_3_3_v_04"},         {"v_veszettseg", "_3_3_v_05"},   {"v_difteria", "_3_3_v_06"},
            {"v_tetanusz", "_3_3_v_07"},     {"v_mening", "_3_3_v_08"},
        };
        static const char *const chemicals[] = {
            "k_arzen",  "k_benzol",  "k_benzola", "k_benzoln", "k_dimetil", "k_dioxan",  "k_etilen",  "k_etileno",
            "k_higany", "k_mangan",  "k_kadmium", "k_krom",    "k_metilb",  "k_metilk",  "k_kriolit", "k_nikkel",
            "k_nitrogen", "k_olom",  "k_szelen",  "k_szenken", "k_szentet", "k_sztirol", "k_tetra",   "k_toluol",
            "k_triklor", "k_trotyl", "k_vanadium", "k_vinil",  "k_novenyv",
        };
        static std::array<QByteArray, 29> cells;
        for (int i = 0; i < 29; ++i) {
            cells[size_t(i)] = "_2_2_mk_" + QByteArray::number(i + 1);
            f.push_back({chemicals[i], cells[size_t(i)].constData()});
        }
        return f;
    }();
    return flags;
}

const std::vector<FlagCell> &vaccinationFlags()
{
    static const std::vector<FlagCell> flags{
        {"b_hastifusz", "_3_3_v_01"},  {"b_kullancs", "_3_3_v_02"}, {"b_hepatitisb", "_3_3_v_03"},
        {"b_hepatitisa", "_3_3_v_04"}, {"b_veszettseg", "_3_3_v_05"}, {"b_difteria", "_3_3_v_06"},
        {"b_tetanusz", "_3_3_v_07"},   {"b_mening", "_3_3_v_08"},   {"b_influenza", "_3_3_v_09"},
        {"b_egyeb", "_3_3_v_egyeb"},
    };
    return flags;
}

const std::vector<FlagCell> &careEventFlags()
{
    static const std::vector<FlagCell> flags{
        {"g_foglalkozasi", "_3_2_g_01"}, {"g_rehab", "_3_2_g_02"},   {"g_sziv", "_3_2_g_03"},
        {"g_mozgas", "_3_2_g_04"},       {"g_anyag", "_3_2_g_05"},   {"g_ideg", "_3_2_g_06"},
        {"g_legzo", "_3_2_g_07"},        {"g_emeszto", "_3_2_g_08"}, {"g_vulnerabilis", "_3_2_g_09"},
        {"g_egyeb", "_3_2_g_10"},        {"munkabaleset", "_3_2_g_11"}, {"hevenyr", "_3_2_g_12"},
    };
    return flags;
}

QString columnList(const QString &alias, const std::vector<FlagCell> &flags)
{
    QStringList parts;
    for (const FlagCell &f : flags)
        parts << alias + QLatin1Char('.') + QLatin1String(f.column);
    return parts.join(QStringLiteral(", "));
}

// The employers counted: a contract that overlaps the period (begun by its
// start and not ended by it, or begun within it before its last day), not
// kept out of the statistics, and the one partner when filtered.
// Parameters: $1 period start, $2 period end, $3 filter, $4 partner key.
const QString kSelected = QStringLiteral(
    "with sel as (select partner_kod, letszamkategoria, teaor, nev from partner "
    "where ((datum_szkezdete <= $1::date and (datum_szvege is null or datum_szvege > $1::date)) "
    "or (datum_szkezdete >= $1::date and datum_szkezdete < $2::date)) "
    "and (naplo is null or not naplo) and (not $3::boolean or partner_kod = $4::integer)) ");

// The records of a per-employee table in the period of a selected
// employer: the partner, employee and site keys, then `columns`. Whether a
// record belongs to an employee of its employer by all three keys is
// looked up in the employees read once (Employees), not joined again by
// every statement.
QString recordSql(const QString &table, const QString &columns, const QString &tail = {})
{
    // The employer is tested as a key of the selection (a semi-join the
    // server hashes or probes), not joined as a table: a join to the
    // selection's rows is planned as a loop over them for every record.
    return kSelected + QStringLiteral("select r.%1_pkod, r.%1_dkod, r.%1_tkod, %2 from %1 r "
                                      "where r.datum_kelt between $1::date and $2::date "
                                      "and r.%1_pkod in (select partner_kod from sel) %3")
                           .arg(table, columns, tail);
}
// The first column of `columns` in a row of recordSql.
constexpr int kRecordColumns = 3;

// The employees of the selected employers by their key.
class Employees {
public:
    struct Employee {
        int partner;
        int site;
        bool man;       // "Férfi"
        bool working;   // "Munkában"
    };
    void read(const db::ResultRows &q)
    {
        map_.reserve(size_t(q.count()));
        for (int i = 0; i < q.count(); ++i)
            // An employee without a partner or site key matches no record.
            if (!q.isNull(i, 1) && !q.isNull(i, 2))
                map_.emplace(q.integer(i, 0), Employee{q.integer(i, 1), q.integer(i, 2),
                                                       q.text(i, 3) == QStringLiteral("Férfi"),
                                                       q.text(i, 4) == QStringLiteral("Munkában")});
    }
    // The employee of a record row of recordSql when his partner and site
    // are the record's; nullptr otherwise.
    const Employee *of(const db::ResultRows &q, int row) const
    {
        if (q.isNull(row, 0) || q.isNull(row, 1) || q.isNull(row, 2))
            return nullptr;
        const auto it = map_.find(q.integer(row, 1));
        if (it == map_.end() || it->second.partner != q.integer(row, 0) || it->second.site != q.integer(row, 2))
            return nullptr;
        return &it->second;
    }

private:
    std::unordered_map<int, Employee> map_;
};

struct Employer {
    int sizeClass = -1;     // 0 micro, 1 small, 2 medium, 3 large; -1 no category
    int section = 0;        // 1.10 section, 0 none
    int working = 0;        // employees "Munkában"
    std::array<int, 4> byClass{};   // of them in health class A to D
    bool examined = false;  // a baseline examination in the period
    bool counted() const { return examined && sizeClass >= 0; }
};

int sizeClass(const QString &category)
{
    static const QHash<QString, int> classes{{"0", 0}, {"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}, {"5", 3}};
    return classes.value(category, -1);
}

// Counters by cell, with the cell indices found once.
class Counters {
public:
    Counters()
    {
        const QStringList fields = ComputedStatisticsFields();
        for (int i = 0; i < fields.size(); ++i)
            index_.insert(fields[i], i);
        values_.assign(size_t(fields.size()), 0);
    }
    int index(const char *cell) const
    {
        const int i = index_.value(QLatin1String(cell), -1);
        Q_ASSERT(i >= 0);
        return i;
    }
    int &operator[](const char *cell) { return values_[size_t(index(cell))]; }
    int &at(int i) { return values_[size_t(i)]; }
    int sum(std::initializer_list<const char *> cells)
    {
        int s = 0;
        for (const char *c : cells)
            s += (*this)[c];
        return s;
    }
    QHash<QString, int> cells() const
    {
        QHash<QString, int> out;
        for (auto it = index_.begin(); it != index_.end(); ++it)
            out.insert(it.key(), values_[size_t(it.value())]);
        return out;
    }

private:
    QHash<QString, int> index_;
    std::vector<int> values_;
};

// One baseline row's flags from column `first` on, with the employee's sex
// in column `sex`: the in-period routines and their twins alike.
class BaselineCounting {
public:
    explicit BaselineCounting(Counters &c) : c_(c)
    {
        for (const FlagCell &f : baselineFlags())
            cells_.push_back(c.index(f.cell));
        night_ = c.index("_2_2_me_4_2");
        nightMen_ = c.index("_2_2_me_4_2f");
        nightWomen_ = c.index("_2_2_me_4_2n");
        shift_ = c.index("_2_2_me_4_3");
        shiftMen_ = c.index("_2_2_me_4_3f");
        shiftWomen_ = c.index("_2_2_me_4_3n");
        other_ = c.index("_3_3_v_egyeb");
    }
    static QString columns(const QString &alias)
    {
        return columnList(alias, baselineFlags()) +
               QStringLiteral(", %1.i_ejszakai, %1.i_valtott, %1.v_szoveg").arg(alias);
    }
    void count(const db::ResultRows &q, int row, int first, bool man)
    {
        int col = first;
        for (int cell : cells_)
            if (q.flag(row, col++))
                ++c_.at(cell);
        if (q.flag(row, col)) {
            ++c_.at(night_);
            ++c_.at(man ? nightMen_ : nightWomen_);
        }
        if (q.flag(row, col + 1)) {
            ++c_.at(shift_);
            ++c_.at(man ? shiftMen_ : shiftWomen_);
        }
        if (!q.text(row, col + 2).isEmpty())
            ++c_.at(other_);
    }

private:
    Counters &c_;
    std::vector<int> cells_;
    int night_, nightMen_, nightWomen_, shift_, shiftMen_, shiftWomen_, other_;
};

void countFlags(Counters &c, const std::vector<FlagCell> &flags, const db::ResultRows &q, int row, int first)
{
    int col = first;
    for (const FlagCell &f : flags)
        if (q.flag(row, col++))
            ++c[f.cell];
}

// The occupational opinion table: kind (upper-cased) and verdict to a cell.
void countOpinion(Counters &c, const QString &kind, const QString &verdict)
{
    struct Kind {
        QString upper;
        const char *fit, *temporary, *unfit;
    };
    static const std::vector<Kind> kinds{
        {UpperCaseHu(QStringLiteral("előzetes")), "_3_1_ea_a", "_3_1_ea_ia", "_3_1_ea_na"},
        {UpperCaseHu(QStringLiteral("időszakos")), "_3_1_ia_a", "_3_1_ia_ia", "_3_1_ia_na"},
        {UpperCaseHu(QStringLiteral("soron kívüli")), "_3_1_sa_a", "_3_1_sa_ia", "_3_1_sa_na"},
        {UpperCaseHu(QStringLiteral("külföldi munkavállalás")), "_3_1_ka_a", nullptr, "_3_1_ka_na"},
    };
    static const QString closing = UpperCaseHu(QStringLiteral("záróvizsgálati"));
    const QString upper = UpperCaseHu(kind);
    for (const Kind &k : kinds) {
        if (upper != k.upper)
            continue;
        const char *cell = verdict == QLatin1String("alkalmas")                    ? k.fit
                           : verdict == QLatin1String("ideiglenesen nem alkalmas") ? k.temporary
                           : verdict == QLatin1String("nem alkalmas")              ? k.unfit
                                                                                   : nullptr;
        if (cell)
            ++c[cell];
        return;
    }
    ++c[upper == closing ? "_3_1_za" : "_3_1_ta"];
}

} // namespace

int TeaorSection(const QString &teaor)
{
    if (teaor.size() < 2 || !teaor.at(0).isDigit() || !teaor.at(1).isDigit())
        return 0;
    const int division = teaor.left(2).toInt();
    // The first division of each section A to U, and the last one of U.
    static const int firsts[] = {1, 5, 10, 35, 36, 41, 45, 49, 55, 58, 64, 68, 69, 77, 84, 85, 86, 90, 94, 97, 99};
    static const int lasts[] = {3, 9, 33, 35, 39, 43, 47, 53, 56, 63, 66, 68, 75, 82, 84, 85, 88, 93, 96, 98, 99};
    for (int s = 0; s < 21; ++s)
        if (division >= firsts[s] && division <= lasts[s])
            return s + 1;
    return 0;
}

// The verdicts the driver window stores ("alkalmas", "korlátozással
// alkalmas", "alkalmatlan") and the older texts.
Verdict DriverVerdict(const QString &alkalmas)
{
    if (alkalmas == QLatin1String("alkalmas") || alkalmas == QStringLiteral("korlátozással alkalmas"))
        return Verdict::Fit;
    if (alkalmas == QLatin1String("alkalmatlan") || alkalmas == QLatin1String("nem alkalmas") ||
        alkalmas == QLatin1String("ideiglenesen nem alkalmas"))
        return Verdict::Unfit;
    return Verdict::None;
}

// The firearm window's "alkalmas" and "alkalmatlan", and the older texts.
Verdict FirearmVerdict(const QString &alkalmas)
{
    if (alkalmas == QLatin1String("alkalmas"))
        return Verdict::Fit;
    if (alkalmas == QLatin1String("alkalmatlan") || alkalmas == QStringLiteral("időlegesen alkalmatlan") ||
        alkalmas == QStringLiteral("véglegesen alkalmatlan"))
        return Verdict::Unfit;
    return Verdict::None;
}

// The statements of a run: the employers, their employees, nine kinds of
// records, the employees by class.
constexpr int kStatements = 12;
// The rows of a result counted between two steps of the sub-progress.
constexpr int kRowsPerStep = 512;

QHash<QString, int> ComputeAnnualStatistics(db::Connection &connection, const StatisticsRequest &request,
                                            QStringList *withoutCategory, const StatisticsProgress &progress)
{
    const std::vector<QVariant> params{request.from, request.to, request.filterPartner, request.partnerKod};
    Counters c;
    // The main progress steps when a statement's rows have been counted, the
    // sub-progress while they are counted: both follow what has been read,
    // neither asks the server for more.
    int made = 0;
    const auto statementDone = [&] {
        if (progress.rows)
            progress.rows(1, 1);
        if (progress.statements)
            progress.statements(++made, kStatements);
        // The next statement's rows from 0.
        if (progress.rows && made < kStatements)
            progress.rows(0, 1);
    };
    const auto rowsCounted = [&](int done, int total) {
        if (progress.rows && (done % kRowsPerStep == 0 || done == total))
            progress.rows(done, total);
    };
    if (progress.statements)
        progress.statements(0, kStatements);
    if (progress.rows)
        progress.rows(0, 1);

    // The employers with their working staff and whether they were examined.
    QHash<int, Employer> employers;
    {
        const db::ResultRows q(connection.exec(
            kSelected +
                QStringLiteral(
                    "select s.partner_kod, s.letszamkategoria, s.teaor, coalesce(w.working, 0), coalesce(w.a, 0), "
                    "coalesce(w.b, 0), coalesce(w.c, 0), coalesce(w.d, 0), e.pkod is not null, s.nev "
                    "from sel s left join (select distinct dolgozo_alap_pkod as pkod from dolgozo_alap "
                    "where datum_kelt between $1::date and $2::date) e on e.pkod = s.partner_kod "
                    "left join (select dolgozo_pkod, count(*) as working, "
                    "count(*) filter (where feosztaly = 'A') as a, count(*) filter (where feosztaly = 'B') as b, "
                    "count(*) filter (where feosztaly = 'C') as c, count(*) filter (where feosztaly = 'D') as d "
                    "from dolgozo where statusz = 'Munkában' and dolgozo_pkod in (select partner_kod from sel) "
                    "group by dolgozo_pkod) w on w.dolgozo_pkod = s.partner_kod "
                    "order by s.partner_kod"),
            params));
        static const char *const unitCells[] = {"_1_8_mikro", "_1_8_kis", "_1_8_kozep", "_1_8_nagy"};
        static const char *const staffCells[] = {"_1_8_mikrodolg", "_1_8_kisdolg", "_1_8_kozepdolg", "_1_8_nagydolg"};
        static const char *const servedCells[] = {"_1_9_a", "_1_9_b", "_1_9_c", "_1_9_d"};
        static const char *const servedUnitCells[] = {"_1_9_a_gazd", "_1_9_b_gazd", "_1_9_c_gazd", "_1_9_d_gazd"};
        static const char *const sectionCells[] = {
            "_1_10_t_01", "_1_10_t_02", "_1_10_t_03", "_1_10_t_04", "_1_10_t_05", "_1_10_t_06", "_1_10_t_07",
            "_1_10_t_08", "_1_10_t_09", "_1_10_t_10", "_1_10_t_11", "_1_10_t_12", "_1_10_t_13", "_1_10_t_14",
            "_1_10_t_15", "_1_10_t_16", "_1_10_t_17", "_1_10_t_18", "_1_10_t_19", "_1_10_t_20", "_1_10_t_21"};
        for (int i = 0; i < q.count(); ++i) {
            Employer e;
            e.sizeClass = sizeClass(q.text(i, 1));
            e.section = TeaorSection(q.text(i, 2));
            e.working = q.integer(i, 3);
            for (int k = 0; k < 4; ++k)
                e.byClass[size_t(k)] = q.integer(i, 4 + k);
            e.examined = q.flag(i, 8);
            employers.insert(q.integer(i, 0), e);
            // Named when a headcount of its, or an examination, was left out.
            if (e.sizeClass < 0 && withoutCategory && (e.working != 0 || e.examined))
                withoutCategory->append(q.text(i, 9));

            if (e.sizeClass >= 0) {
                c[staffCells[e.sizeClass]] += e.working;
                if (e.working != 0)
                    ++c[unitCells[e.sizeClass]];
            }
            if (!e.examined)
                continue;
            for (int k = 0; k < 4; ++k) {
                c[servedCells[k]] += e.byClass[size_t(k)];
                if (e.byClass[size_t(k)] != 0)
                    ++c[servedUnitCells[k]];
            }
            if (e.section > 0)
                c[sectionCells[e.section - 1]] += e.working;
        }
    }
    // A record of an employee of a counted employer.
    auto counted = [&employers](const db::ResultRows &q, int row) {
        const auto it = employers.constFind(q.integer(row, 0));
        return it != employers.constEnd() && it->counted();
    };
    statementDone();

    // The employees of the selected employers, once for every kind of record.
    Employees employees;
    employees.read(db::ResultRows(connection.exec(
        kSelected + QStringLiteral("select dolgozo_kod, dolgozo_pkod, dolgozo_tkod, neme, statusz from dolgozo "
                                   "where dolgozo_pkod in (select partner_kod from sel)"),
        params)));
    statementDone();

    BaselineCounting baselines(c);
    // Each kind of record of every counted employer is read by one statement;
    // `count` hears the rows of an employee of the record's employer.
    const auto read = [&](const QString &sql, const auto &count) {
        const db::ResultRows q(connection.exec(sql, params));
        const int rows = q.count();
        for (int i = 0; i < rows; ++i) {
            if (const Employees::Employee *e = employees.of(q, i))
                count(q, i, *e);
            rowsCounted(i + 1, rows);
        }
        statementDone();
    };
    using Employee = Employees::Employee;
    constexpr int first = kRecordColumns;
    // The baseline examinations of the period.
    read(recordSql(QStringLiteral("dolgozo_alap"), BaselineCounting::columns("r")),
         [&](const db::ResultRows &q, int i, const Employee &e) {
             if (counted(q, i))
                 baselines.count(q, i, first, e.man);
         });
    // Earlier examinations still valid: a baseline whose journal number an
    // occupational opinion of the same employer carries, issued before the
    // period and valid after it, counted once, for an employee in work.
    read(kSelected +
             // The opinion's employer, the baseline's, is said to be of the selection
             // once more, so that under a filter the server starts from the employer's
             // valid opinions (by the validity index) and reaches their baselines by the
             // index on the employer and journal number.
             QStringLiteral(", pre as materialized (select * from dolgozo_alap a where a.dolgozo_alap_pkod in "
                            "(select partner_kod from sel) and exists (select 1 "
                            "from dolgozo_orvalk o where o.dolgozo_orvalk_pkod = a.dolgozo_alap_pkod "
                            "and o.naploszam = a.naploszam and o.datum_kelt < $1::date "
                            "and o.datum_ervenyes > $2::date "
                            "and o.dolgozo_orvalk_pkod in (select partner_kod from sel))) "
                            "select a.dolgozo_alap_pkod, a.dolgozo_alap_dkod, a.dolgozo_alap_tkod, %1 from pre a")
                 .arg(BaselineCounting::columns(QStringLiteral("a"))),
         [&](const db::ResultRows &q, int i, const Employee &e) {
             const auto it = employers.constFind(q.integer(i, 0));
             if (e.working && it != employers.constEnd() && it->examined)
                 baselines.count(q, i, first, e.man);
         });
    // Occupational, driver and firearm opinions.
    read(recordSql(QStringLiteral("dolgozo_orvalk"), QStringLiteral("r.fajta, r.alkalmas")),
         [&](const db::ResultRows &q, int i, const Employee &) {
             if (counted(q, i))
                 countOpinion(c, q.text(i, first), q.text(i, first + 1));
         });
    const std::pair<QString, Verdict (*)(const QString &)> verdictTables[] = {
        {QStringLiteral("dolgozo_gepalk"), DriverVerdict}, {QStringLiteral("dolgozo_lofalk"), FirearmVerdict}};
    const std::pair<const char *, const char *> verdictCells[] = {{"_3_1_ga_a", "_3_1_ga_na"},
                                                                  {"_3_1_la_a", "_3_1_la_na"}};
    for (int t = 0; t < 2; ++t)
        read(recordSql(verdictTables[t].first, QStringLiteral("r.alkalmas")),
             [&](const db::ResultRows &q, int i, const Employee &) {
                 if (!counted(q, i))
                     return;
                 const Verdict v = verdictTables[t].second(q.text(i, first));
                 if (v != Verdict::None)
                     ++c[v == Verdict::Fit ? verdictCells[t].first : verdictCells[t].second];
             });
    // Employability opinions and boat-crew sheets count as other examinations.
    for (const QString &table : {QStringLiteral("dolgozo_foglalkoz"), QStringLiteral("dolgozo_hajos")})
        read(recordSql(table, QStringLiteral("count(*)"), QStringLiteral("group by 1, 2, 3")),
             [&](const db::ResultRows &q, int i, const Employee &) {
                 if (counted(q, i))
                     c["_3_1_ta"] += q.integer(i, first);
             });
    // Vaccinations.
    read(recordSql(QStringLiteral("dolgozo_oltas"), columnList(QStringLiteral("r"), vaccinationFlags())),
         [&](const db::ResultRows &q, int i, const Employee &) {
             if (counted(q, i))
                 countFlags(c, vaccinationFlags(), q, i, first);
         });
    // Care events, for every selected employer.
    read(recordSql(QStringLiteral("dolgozo_ellatas"), columnList(QStringLiteral("r"), careEventFlags())),
         [&](const db::ResultRows &q, int i, const Employee &) { countFlags(c, careEventFlags(), q, i, first); });
    // 1.9's total column: every employee of a class who has not left, of
    // any partner (or the one filtered), whatever the contract and period.
    {
        const db::ResultRows q(connection.exec(
            QStringLiteral("select feosztaly, count(*) from dolgozo where feosztaly in ('A', 'B', 'C', 'D') "
                           "and (statusz is null or statusz <> 'Kilépett') "
                           "and (not $1::boolean or dolgozo_pkod = $2::integer) group by feosztaly"),
            {request.filterPartner, request.partnerKod}));
        static const QHash<QString, const char *> classCells{
            {"A", "_1_9_oa"}, {"B", "_1_9_ob"}, {"C", "_1_9_oc"}, {"D", "_1_9_od"}};
        for (int i = 0; i < q.count(); ++i)
            c[classCells.value(q.text(i, 0))] = q.integer(i, 1);
    }
    statementDone();

    // The totals.
    c["_1_8_ossz"] = c.sum({"_1_8_mikro", "_1_8_kis", "_1_8_kozep", "_1_8_nagy"});
    c["_1_8_osszdolg"] = c.sum({"_1_8_mikrodolg", "_1_8_kisdolg", "_1_8_kozepdolg", "_1_8_nagydolg"});
    c["_1_9_abcdossz"] = c.sum({"_1_9_a", "_1_9_b", "_1_9_c", "_1_9_d"});
    c["_1_9_abcdossz_gazd"] = c.sum({"_1_9_a_gazd", "_1_9_b_gazd", "_1_9_c_gazd", "_1_9_d_gazd"});
    c["_1_9_oabcd"] = c.sum({"_1_9_oa", "_1_9_ob", "_1_9_oc", "_1_9_od"});
    c["_2_2_mf_ossz"] = c.sum({"_2_2_mf_1", "_2_2_mf_2", "_2_2_mf_3", "_2_2_mf_4", "_2_2_mf_5", "_2_2_mf_6"});
    int chemicals = 0;
    for (const FlagCell &f : baselineFlags())
        if (QByteArray(f.cell).startsWith("_2_2_mk_"))
            chemicals += c[f.cell];
    c["_2_2_mk_ossz"] = chemicals;
    c["_2_2_mb_ossz"] = c.sum({"_2_2_mb_01", "_2_2_mb_02", "_2_2_mb_03", "_2_2_mb_04"});
    c["_2_2_me_ossz"] = c.sum({"_2_2_me_1", "_2_2_me_2", "_2_2_me_3"});
    c["_2_2_me_j"] = c.sum({"_2_2_me_j_01", "_2_2_me_j_02", "_2_2_me_j_03", "_2_2_me_j_04", "_2_2_me_j_05",
                            "_2_2_me_j_06", "_2_2_me_j_07", "_2_2_me_j_08", "_2_2_me_j_09"});
    c["_3_2_g_ossz"] = c.sum({"_3_2_g_01", "_3_2_g_02", "_3_2_g_03", "_3_2_g_04", "_3_2_g_05", "_3_2_g_06",
                              "_3_2_g_07", "_3_2_g_08", "_3_2_g_09", "_3_2_g_10"});
    c["_3_3_v_ossz"] = c.sum({"_3_3_v_01", "_3_3_v_02", "_3_3_v_03", "_3_3_v_04", "_3_3_v_05", "_3_3_v_06",
                              "_3_3_v_07", "_3_3_v_08", "_3_3_v_09", "_3_3_v_egyeb"});
    return c.cells();
}

} // namespace zenka
