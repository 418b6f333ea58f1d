// The annual statistics computation on the schema the program creates: one
// small practice with the edge cases of the rules, compared cell by cell
// with a table of expected counts, restricted to one employer, and the
// small rules (sections, verdicts) as tables; the cell table against the
// report table's columns.
#include "bench/StatisticsData.h"
#include "journals/statistics/AnnualStatistics.h"
#include "journals/statistics/StatisticsCells.h"
#include "platform/db/DbError.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/journals/StatisticsPractice.h"

#include <QSet>
#include <algorithm>
#include <cstdio>

using namespace zenka;

namespace {

const QDate kFrom(2025, 1, 1), kTo(2025, 12, 31);
const QDate kIn(2025, 6, 2), kBefore(2024, 5, 1), kValidAfter(2026, 5, 1);

class AnnualStatisticsTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        test::StatisticsPractice p(database);
        // Alfa: a contract of exactly the year, category "2", TEÁOR 6201 (J).
        p.partner(10, "Alfa", kFrom, kTo, "2", "6201");
        p.employee(101, 10, "Férfi", "Munkában", "A");
        p.employee(102, 10, "Nő", "Munkában", "A");
        p.employee(103, 10, QString(), "Munkában", "B");
        p.employee(104, 10, "Férfi", "Kilépett", "A");
        // Béta: its contract begins on the last day of the period.
        p.partner(20, "Béta", kTo, {}, "1", "0111");
        p.employee(201, 20, "Nő", "Munkában", "C");
        p.care(201, kIn, "g_sziv = true");
        // Gamma: an open contract, an unknown category, TEÁOR 0111 (A).
        p.partner(30, "Gamma", QDate(2020, 1, 1), {}, "9", "0111");
        p.employee(301, 30, "Férfi", "Munkában", "C");
        p.employee(302, 30, "Nő", "Munkában", "C");
        // Delta: a contract that ends within the period, category "4", no
        // TEÁOR, no baseline examination in the period.
        p.partner(40, "Delta", QDate(2024, 6, 1), QDate(2025, 3, 1), "4", QString());
        p.employee(401, 40, "Nő", "Munkában", "D");
        p.employee(402, 40, "Férfi", "Munkában", "D");
        // Epszilon: a contract begun within the period, category "1", a
        // TEÁOR division in no section (after Gamma's A).
        p.partner(50, "Epszilon", QDate(2025, 3, 1), {}, "1", "7601");
        p.employee(501, 50, "Férfi", "Munkában", "A");
        // Éta: no category, nobody in work, no examination: nothing of it is left out.
        p.partner(70, "Éta", QDate(2020, 1, 1), {}, QString(), "0111");
        p.employee(701, 70, "Nő", "Kilépett", "A");
        // Zéta: kept out of the statistics.
        p.partner(60, "Zéta", kFrom, {}, "3", "4711", true);
        p.employee(601, 60, "Férfi", "Munkában", "A");

        // Alfa's examinations of the period.
        p.baseline(1001, 101, kIn, "20250602/1",
                   "f_konnyu = true, m_zaj = true, k_olom = true, b_virus = true, i_ejszakai = true, "
                   "i_valtott = true, be_jarvany_03 = true, g_sziv = true, v_hepb = true, v_szoveg = 'Sárgaláz'");
        p.baseline(1002, 102, kIn, "20250602/2", "i_ejszakai = true");
        p.baseline(1003, 103, kIn, "20250602/3", "i_ejszakai = true");
        p.baseline(1004, 104, kIn, "20250602/4", "f_nehez = true");
        p.opinion(1001, kIn, "Előzetes", "alkalmas");
        p.opinion(1002, kIn, "IDŐSZAKOS", "Alkalmas");
        p.opinion(1003, kIn, "soron kívüli", "ideiglenesen nem alkalmas");
        p.opinion(1004, kIn, "külföldi munkavállalás", "ideiglenesen nem alkalmas");
        p.opinion(1001, kIn, "záróvizsgálati", "nem alkalmas");
        p.opinion(1002, kIn, "szakmai alkalmassági", "alkalmas");
        p.opinion(1001, QDate(2024, 12, 31), "előzetes", "alkalmas");   // before the period
        for (const char *v : {"alkalmas", "korlátozással alkalmas", "alkalmatlan", "nem alkalmas"})
            p.record("dolgozo_gepalk", 1001, kIn, "alkalmas", test::StatisticsPractice::sql(QString::fromUtf8(v)));
        for (const char *v : {"alkalmas", "alkalmatlan", "véglegesen alkalmatlan"})
            p.record("dolgozo_lofalk", 1001, kIn, "alkalmas", test::StatisticsPractice::sql(QString::fromUtf8(v)));
        p.record("dolgozo_foglalkoz", 1002, kIn);
        p.record("dolgozo_hajos", 1003, kIn);
        p.record("dolgozo_oltas", 1001, kIn, "b_influenza, b_egyeb", "true, true");
        p.care(101, kIn, "g_mozgas = true, munkabaleset = true");
        p.care(104, kIn, "hevenyr = true");
        p.care(101, QDate(2026, 1, 1), "g_legzo = true");   // after the period
        // An earlier baseline still valid, under two opinions: counted once.
        p.baseline(1005, 102, kBefore, "20240501/1", "m_ion = true, i_valtott = true");
        p.opinion(1005, kBefore, "időszakos", "alkalmas", kValidAfter);
        p.opinion(1005, kBefore, "időszakos", "alkalmas", kValidAfter);
        // One of an employee who left: not counted.
        p.baseline(1006, 104, kBefore, "20240501/2", "k_benzol = true");
        p.opinion(1006, kBefore, "időszakos", "alkalmas", kValidAfter);

        // Gamma: the period's examinations do not count (unknown category),
        // its still-valid earlier one and its care event do.
        p.baseline(3001, 301, kIn, "20250602/5", "f_ho = true");
        p.opinion(3001, kIn, "előzetes", "alkalmas");
        p.baseline(3002, 301, kBefore, "20240501/3", "k_arzen = true");
        p.opinion(3002, kBefore, "előzetes", "alkalmas", kValidAfter);
        // An earlier one of Alfa whose journal number only a valid opinion of
        // Gamma's carries: not counted.
        p.baseline(1007, 103, kBefore, "20240501/4", "m_hvibracio = true");
        p.record("dolgozo_orvalk", 3002, kBefore, "naploszam, fajta, alkalmas, datum_ervenyes",
                 "'20240501/4', 'időszakos', 'alkalmas', " + test::StatisticsPractice::sql(kValidAfter));
        p.care(301, kIn, "g_rehab = true");
        // Delta: only its care event.
        p.care(401, kIn, "g_egyeb = true");
        // Epszilon: an examination in the period.
        p.baseline(5001, 501, kIn, "20250602/6");
    }

    QHash<QString, int> compute(bool filter = false, int partner = 0)
    {
        return ComputeAnnualStatistics(dm->ZConnection, {kFrom, kTo, filter, partner});
    }
    // Every computed cell against the table (cells not named are 0).
    static void expectCells(const QHash<QString, int> &cells, const QHash<QString, int> &expected)
    {
        const QStringList fields = ComputedStatisticsFields();
        EXPECT_EQ(cells.size(), fields.size());
        for (const QString &f : fields)
            EXPECT_EQ(cells.value(f, -1), expected.value(f, 0)) << f.toStdString();
    }
};

} // namespace

TEST_F(AnnualStatisticsTest, ThePracticeCountsAsTheRulesSay)
{
    const QHash<QString, int> cells = compute();
    expectCells(cells, {
        // 1.8: Alfa small with its three in work, Delta large, Epszilon micro;
        // Gamma's unknown category, Béta, Zéta nowhere.
        {"_1_8_kis", 1}, {"_1_8_kisdolg", 3}, {"_1_8_nagy", 1}, {"_1_8_nagydolg", 2},
        {"_1_8_mikro", 1}, {"_1_8_mikrodolg", 1}, {"_1_8_ossz", 3}, {"_1_8_osszdolg", 6},
        // 1.9: the examined employers' working staff by class.
        {"_1_9_a", 3}, {"_1_9_a_gazd", 2}, {"_1_9_b", 1}, {"_1_9_b_gazd", 1}, {"_1_9_c", 2}, {"_1_9_c_gazd", 1},
        {"_1_9_abcdossz", 6}, {"_1_9_abcdossz_gazd", 4},
        // Its total column: everyone not left, of any partner.
        {"_1_9_oa", 4}, {"_1_9_ob", 1}, {"_1_9_oc", 3}, {"_1_9_od", 2}, {"_1_9_oabcd", 10},
        // 1.10: Alfa under J, Gamma under A; no TEÁOR and an unknown division nowhere.
        {"_1_10_t_10", 3}, {"_1_10_t_01", 2},
        // 2.x: Alfa's four of the period (one who left among them), the
        // earlier still-valid ones of Alfa and Gamma (not Alfa's vibration,
        // whose journal number only Gamma's opinion carries).
        {"_2_1_f_1", 1}, {"_2_1_f_3", 1},
        {"_2_2_mf_1", 1}, {"_2_2_mf_5", 1}, {"_2_2_mf_ossz", 2},
        {"_2_2_mk_1", 1}, {"_2_2_mk_18", 1}, {"_2_2_mk_ossz", 2},
        {"_2_2_mb_02", 1}, {"_2_2_mb_ossz", 1},
        {"_2_2_me_4_2", 3}, {"_2_2_me_4_2f", 1}, {"_2_2_me_4_2n", 2},
        {"_2_2_me_4_3", 2}, {"_2_2_me_4_3f", 1}, {"_2_2_me_4_3n", 1},
        {"_2_2_me_j_03", 1}, {"_2_2_me_j", 1},
        // 3.6: the baseline's hepatitis B and other text, the vaccination record.
        {"_3_3_v_03", 1}, {"_3_3_v_09", 1}, {"_3_3_v_egyeb", 2}, {"_3_3_v_ossz", 4},
        // 4.1: kinds upper-cased, verdicts exact; the driver's and firearm's verdicts as stored.
        {"_3_1_ea_a", 1}, {"_3_1_sa_ia", 1}, {"_3_1_za", 1}, {"_3_1_ta", 3},
        {"_3_1_ga_a", 2}, {"_3_1_ga_na", 2}, {"_3_1_la_a", 1}, {"_3_1_la_na", 2},
        // 4.2 and 4.3: the baseline's care group and the care events of every counted employer.
        {"_3_2_g_03", 1}, {"_3_2_g_04", 1}, {"_3_2_g_02", 1}, {"_3_2_g_10", 1}, {"_3_2_g_ossz", 4},
        {"_3_2_g_11", 1}, {"_3_2_g_12", 1},
    });
    for (const StaffCell &s : StaffCells())
        EXPECT_FALSE(cells.contains(QLatin1String(s.field)));
    EXPECT_FALSE(cells.contains("_2_2_me_3_1"));

    // The employers whose headcount or examinations were left out for want
    // of a known category are named; one with nothing left out is not.
    QStringList withoutCategory;
    ComputeAnnualStatistics(dm->ZConnection, {kFrom, kTo, false, 0}, &withoutCategory);
    EXPECT_EQ(withoutCategory, QStringList{"Gamma"});
}

TEST_F(AnnualStatisticsTest, AFilteredReportCountsTheOneEmployerInEveryCell)
{
    const QHash<QString, int> alfa = compute(true, 10);
    EXPECT_EQ(alfa.value("_1_8_osszdolg"), 3);
    EXPECT_EQ(alfa.value("_1_10_t_10"), 3);   // 1.8's staff is 1.10's sum
    EXPECT_EQ(alfa.value("_1_9_oabcd"), 3);
    EXPECT_EQ(alfa.value("_1_9_oc"), 0);
    EXPECT_EQ(alfa.value("_2_2_mk_ossz"), 1);   // Gamma's earlier arsenic is not Alfa's
    EXPECT_EQ(alfa.value("_3_2_g_ossz"), 2);
    EXPECT_EQ(alfa.value("_3_1_ta"), 3);

    // Béta is not counted at all (its contract begins on the last day);
    // only the total column, which ignores contracts, has its employee.
    expectCells(compute(true, 20), {{"_1_9_oc", 1}, {"_1_9_oabcd", 1}});
}

TEST_F(AnnualStatisticsTest, AFailedStatementReachesTheCaller)
{
    database.exec("alter table dolgozo_hajos rename to dolgozo_hajos_el");
    EXPECT_THROW(compute(), db::DbError);
}

TEST(AnnualStatisticsRules, SectionsOfTeaorDivisions)
{
    const std::pair<const char *, int> cases[] = {
        {"0111", 1}, {"0322", 1}, {"0510", 2}, {"3299", 3}, {"3511", 4}, {"3600", 5}, {"6201", 10},
        {"6820", 12}, {"7500", 13}, {"7601", 0}, {"8411", 15}, {"9900", 21}, {"04", 0}, {"", 0}, {"6", 0},
        {"A1", 0},
    };
    for (const auto &[teaor, section] : cases)
        EXPECT_EQ(TeaorSection(QString::fromLatin1(teaor)), section) << teaor;
    EXPECT_EQ(TeaorSection(QString()), 0);
}

TEST(AnnualStatisticsRules, DriverAndFirearmVerdicts)
{
    const std::tuple<const char *, Verdict, Verdict> cases[] = {
        {"alkalmas", Verdict::Fit, Verdict::Fit},
        {"korlátozással alkalmas", Verdict::Fit, Verdict::None},
        {"alkalmatlan", Verdict::Unfit, Verdict::Unfit},
        {"nem alkalmas", Verdict::Unfit, Verdict::None},
        {"ideiglenesen nem alkalmas", Verdict::Unfit, Verdict::None},
        {"időlegesen alkalmatlan", Verdict::None, Verdict::Unfit},
        {"véglegesen alkalmatlan", Verdict::None, Verdict::Unfit},
        {"Alkalmas", Verdict::None, Verdict::None},
        {"", Verdict::None, Verdict::None},
    };
    for (const auto &[text, driver, firearm] : cases) {
        EXPECT_EQ(DriverVerdict(QString::fromUtf8(text)), driver) << text;
        EXPECT_EQ(FirearmVerdict(QString::fromUtf8(text)), firearm) << text;
    }
}

TEST_F(AnnualStatisticsTest, TheCellTableNamesEveryCountingColumnOnce)
{
    const QStringList fields = StatisticsCellFields();
    EXPECT_EQ(fields.size(), 164);
    const QSet<QString> unique(fields.begin(), fields.end());
    EXPECT_EQ(unique.size(), fields.size());
    const QStringList columns =
        scalar("select string_agg(column_name, ',' order by column_name) from information_schema.columns "
               "where table_name = 'naplo_statisztika' and data_type = 'integer' and column_name not in "
               "('naplo_statisztika_kod', 'naplo_statisztika_userkod', 'partner_kod')")
            .split(',');
    EXPECT_EQ(unique, QSet<QString>(columns.begin(), columns.end()));
    EXPECT_EQ(ComputedStatisticsFields().size(), 164 - 8);
}

// The main progress steps once per statement, from 0 to all of them, never
// back; the sub-progress follows the rows counted, is full whenever the
// main one steps and starts from 0 for the next statement; the cells are
// those of a run without progress.
TEST_F(AnnualStatisticsTest, TheProgressFollowsTheStatementsAndTheirRows)
{
    std::vector<std::pair<int, int>> statements;
    std::vector<std::pair<int, int>> rowsAtStep;
    std::pair<int, int> lastRows{-1, -1};
    int rowCalls = 0, restarts = 0;
    const QHash<QString, int> cells = ComputeAnnualStatistics(
        dm->ZConnection, {kFrom, kTo, false, 0}, nullptr,
        {.statements =
             [&](int done, int total) {
                 statements.emplace_back(done, total);
                 rowsAtStep.push_back(lastRows);
             },
         .rows =
             [&](int done, int total) {
                 lastRows = {done, total};
                 ++rowCalls;
                 restarts += done == 0;
             }});
    EXPECT_EQ(cells, compute());
    ASSERT_GE(statements.size(), 3u);
    const int total = statements.front().second;
    for (size_t i = 0; i < statements.size(); ++i)
        EXPECT_EQ(statements[i], std::make_pair(int(i), total));
    EXPECT_EQ(statements.back().first, total);
    for (size_t i = 1; i < rowsAtStep.size(); ++i)
        EXPECT_EQ(rowsAtStep[i].first, rowsAtStep[i].second) << "step " << i;
    // From 0 at the start and again after every step but the last.
    EXPECT_EQ(restarts, int(statements.size()) - 1);
    EXPECT_GT(rowCalls, int(statements.size()));
}

namespace {

// The statistics benchmark's practice in a test schema: its cells are held
// here as the computation gave them when it read the records in its first
// form, so that a change in how the records are read (fewer statements,
// rows in another order) cannot change what is counted.
class AnnualStatisticsAtScaleTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        dm->ZConnection.execScript(bench::statisticsPracticeSql());
    }
};

} // namespace

TEST_F(AnnualStatisticsAtScaleTest, TheBenchmarksPracticeGivesTheCellsItAlwaysGave)
{
    // The cells that are not 0.
    const QHash<QString, int> expected{
        {"_1_8_ossz", 172}, {"_1_8_osszdolg", 15289}, {"_1_8_mikro", 57}, {"_1_8_mikrodolg", 5067}, {"_1_8_kis", 29},
        {"_1_8_kisdolg", 2578}, {"_1_8_kozep", 29}, {"_1_8_kozepdolg", 2577}, {"_1_8_nagy", 57},
        {"_1_8_nagydolg", 5067}, {"_1_9_abcdossz", 17778}, {"_1_9_abcdossz_gazd", 200}, {"_1_9_oabcd", 17778},
        {"_1_9_a", 4445}, {"_1_9_a_gazd", 50}, {"_1_9_oa", 4445}, {"_1_9_b", 4444}, {"_1_9_b_gazd", 50},
        {"_1_9_ob", 4444}, {"_1_9_c", 4444}, {"_1_9_c_gazd", 50}, {"_1_9_oc", 4444}, {"_1_9_d", 4445},
        {"_1_9_d_gazd", 50}, {"_1_9_od", 4445}, {"_1_10_t_01", 534}, {"_1_10_t_02", 977}, {"_1_10_t_03", 4357},
        {"_1_10_t_04", 176}, {"_1_10_t_05", 712}, {"_1_10_t_06", 534}, {"_1_10_t_07", 534}, {"_1_10_t_08", 888},
        {"_1_10_t_09", 356}, {"_1_10_t_10", 1066}, {"_1_10_t_11", 534}, {"_1_10_t_12", 178}, {"_1_10_t_13", 1244},
        {"_1_10_t_14", 1066}, {"_1_10_t_15", 178}, {"_1_10_t_16", 178}, {"_1_10_t_17", 534}, {"_1_10_t_18", 712},
        {"_1_10_t_19", 534}, {"_1_10_t_20", 354}, {"_1_10_t_21", 178}, {"_2_1_f_1", 21637}, {"_2_2_mf_ossz", 14778},
        {"_2_2_mf_1", 14778}, {"_2_2_mk_ossz", 8890}, {"_2_2_mk_18", 8890}, {"_2_2_mb_ossz", 6225},
        {"_2_2_mb_02", 6225}, {"_2_2_me_4_2", 10820}, {"_2_2_me_4_2n", 10820}, {"_2_2_me_4_3", 7361},
        {"_2_2_me_4_3n", 7361}, {"_2_2_me_j", 3963}, {"_2_2_me_j_01", 3963}, {"_3_3_v_ossz", 9554},
        {"_3_3_v_03", 4304}, {"_3_3_v_09", 5250}, {"_3_1_ea_a", 4845}, {"_3_1_ea_na", 405}, {"_3_1_ia_a", 4616},
        {"_3_1_ia_na", 384}, {"_3_1_sa_a", 4846}, {"_3_1_sa_na", 404}, {"_3_1_za", 5500}, {"_3_1_ta", 5250},
        {"_3_2_g_ossz", 8969}, {"_3_2_g_03", 8969}, {"_3_2_g_11", 3125}
    };
    const QHash<QString, int> cells = ComputeAnnualStatistics(dm->ZConnection, {kFrom, kTo, false, 0});
    QStringList actual;
    for (const QString &f : ComputedStatisticsFields()) {
        if (cells.value(f))
            actual << QStringLiteral("{\"%1\", %2}").arg(f).arg(cells.value(f));
        EXPECT_EQ(cells.value(f, -1), expected.value(f, 0)) << f.toStdString();
    }
    if (HasFailure())
        std::printf("%s\n", qPrintable(actual.join(QStringLiteral(", "))));
}
