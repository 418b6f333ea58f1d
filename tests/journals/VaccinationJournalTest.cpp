// The vaccination journal build: one row per record with a vaccine ticked,
// its products and batch numbers, numbered per day with day totals and the
// grand total last; the partner code of patients; day mode.
#include "journals/daybooks/VaccinationJournal.h"
#include "platform/db/ResultRows.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/journals/JournalPractice.h"

using namespace zenka;

namespace {

const QDate D1(2026, 5, 4), D2(2026, 5, 5);
// Dates the grand total line. It is later than both days, and that line is expected last although
// its number is 0.
const QDate kToday(2026, 5, 20);
constexpr int kUser = 3;

class VaccinationJournalTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        test::JournalPractice p(database);
        p.employee(201, 1, "Bodnár Imre", QDate(1979, 9, 9));
        p.employee(202, 1, "Antal Zsófia");
        p.employee(203, 2, "Csizmár Ottó");      // partner kept out of the journals
        p.employee(204, 999999999, "Páciens Pál");
        int baseline = 5000;
        // Adds one baseline and one vaccination record sharing the same key. The counter is raised
        // first, so the first call uses 5001 and the baseline's journal number "20260504/5001";
        // the vaccination itself gets no journal number.
        auto vaccination = [&](int employee, const QDate &day, const QString &columns, const QString &values) {
            ++baseline;
            p.baseline(baseline, employee, day, day.toString("yyyyMMdd") + "/" + QString::number(baseline),
                       "Védőoltások");
            p.record("dolgozo_oltas", baseline, day, QString(), columns, values);
        };
        // Two vaccines in one record give one row with both columns set, while the day total
        // counts them separately.
        vaccination(201, D1, "b_hepatitisb, s_hepatitisb, r_hepatitis_b, b_hastifusz, s_hastifusz, r_hastifusz",
                    "true, 'Engerix-B', 'HB-77', true, 'Typhim Vi', 'TY-1'");
        vaccination(202, D1, "b_influenza, s_influenza, r_influenza", "true, 'Vaxigrip', 'VX-9'");
        // Partner 2 gets no line, and the day 1 total stays at b_influenza=1, from Antal Zsófia
        // alone.
        vaccination(203, D1, "b_influenza", "true");
        vaccination(201, D2, "b_kullancs, s_kullancs, r_kullancs", "true, 'FSME', 'F-2'");
        vaccination(202, D2, "b_tetanusz, b_hepatitisa", "true, true");
        // No vaccine is ticked here, so the product name alone makes no row: day 2 has one line
        // for Antal Zsófia, without this text.
        vaccination(202, D2, "b_tetanusz, s_tetanusz", "false, 'nem adott'");
        vaccination(204, D2, "b_egyeb, s_egyeb", "true, 'Egyéb vakcina'");
    }

    // day|code|number|name|the non-zero b_ columns|the filled s_ and r_ columns
    QStringList journal()
    {
        const JournalTable &t = VaccinationJournalTable();
        const db::ResultRows r(
            dm->ZConnection.exec(JournalListSql(t).join(' ').replace(":ukod", "$1"), {kUser}));
        // The counting columns start at result column 8 and the text columns ten further on, at
        // 18. Both offsets depend on the column order of JournalListSql.
        const int first = 8;   // b_kullancs
        QStringList lines;
        for (int i = 0; i < r.count(); ++i) {
            QStringList counts, texts;
            for (int c = 0; c < t.countColumns.size(); ++c)
                if (r.integer(i, first + c) != 0)
                    counts << t.countColumns[c] + "=" + r.text(i, first + c);
            for (int c = 0; c < t.textColumns.size(); ++c)
                if (!r.isNull(i, first + 10 + c))
                    texts << t.textColumns[c] + "=" + r.text(i, first + 10 + c);
            lines << QStringList{r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5), counts.join(' '),
                                 texts.join(' ')}
                         .join('|');
        }
        return lines;
    }
    AuditStamp stamp{"admin", kToday, "10:00:00"};
};

// Numbers follow the names, not the inserts: Bodnár Imre was added first but is number 2. The
// total takes the next number, 3. Within a line the columns keep the order of countColumns and
// textColumns.
const QStringList kDay1{
    "2026-05-04|1/11|1|Antal Zsófia|b_influenza=1|s_influenza=Vaxigrip r_influenza=VX-9",
    "2026-05-04|1/11|2|Bodnár Imre|b_hastifusz=1 b_hepatitisb=1|"
    "s_hastifusz=Typhim Vi s_hepatitisb=Engerix-B r_hastifusz=TY-1 r_hepatitis_b=HB-77",
    "2026-05-04|Összesen:|3||b_hastifusz=1 b_hepatitisb=1 b_influenza=1|",
};
// Numbering starts again at 1 each day. Patients keep their full 999999999/999999999 code in this
// journal, and the bar at the end of a line marks an empty text field.
const QStringList kDay2{
    "2026-05-05|1/11|1|Antal Zsófia|b_hepatitisa=1 b_tetanusz=1|",
    "2026-05-05|1/11|2|Bodnár Imre|b_kullancs=1|s_kullancs=FSME r_kullancs=F-2",
    "2026-05-05|999999999/999999999|3|Páciens Pál|b_egyeb=1|s_egyeb=Egyéb vakcina",
    "2026-05-05|Összesen:|4||b_kullancs=1 b_hepatitisa=1 b_tetanusz=1 b_egyeb=1|",
};

// The lines one to a line, so that a difference reads as text.
std::string text(const QStringList &lines) { return lines.join('\n').toStdString(); }

} // namespace

// The returned count includes the totals: 3 lines for the first day, 4 for the second and the
// grand total make 8.
TEST_F(VaccinationJournalTest, PeriodJournalHasARowPerVaccinationDayTotalsAndTheGrandTotalLast)
{
    const int rows = BuildVaccinationJournal(dm->ZConnection, kUser, JournalPeriod::period(D1, D2), stamp);
    const QStringList expected =
        kDay1 + kDay2 +
        QStringList{"2026-05-20|Mindösszesen:|0||b_kullancs=1 b_hastifusz=1 b_hepatitisb=1 b_hepatitisa=1 "
                    "b_tetanusz=1 b_influenza=1 b_egyeb=1|"};
    EXPECT_EQ(text(journal()), text(expected));
    EXPECT_EQ(rows, expected.size());
}

// Each build replaces the user's earlier one, so the lines of D1 must be gone after the empty day,
// and the empty period then leaves a single grand total row.
TEST_F(VaccinationJournalTest, DayModeAndAnEmptyPeriod)
{
    BuildVaccinationJournal(dm->ZConnection, kUser, JournalPeriod::day(D1), stamp);
    EXPECT_EQ(text(journal()), text(kDay1));
    BuildVaccinationJournal(dm->ZConnection, kUser, JournalPeriod::day(D1.addDays(-1)), stamp);
    EXPECT_TRUE(journal().isEmpty());
    BuildVaccinationJournal(dm->ZConnection, kUser, JournalPeriod::period(D1.addDays(-9), D1.addDays(-1)), stamp);
    EXPECT_EQ(text(journal()), text(QStringList{"2026-05-20|Mindösszesen:|0|||"}));
    // In SQL a null operand makes the sum null, so "0" shows that both columns hold real zeros.
    // The query needs no user filter, as the table has just the one row by now.
    EXPECT_EQ(scalar("select b_kullancs + b_egyeb from naplo_oltas"), "0");
}
