// The traffic journal build on the schema the program creates: one small
// practice over three days compared row by row in list order, the day and
// empty periods, the numbering rule, and a build that fails or meets another
// build of the same user.
#include "journals/ImportSequences.h"
#include "journals/daybooks/TrafficJournal.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultRows.h"
#include "tests/core/DataModuleFixture.h"
#include "tests/journals/JournalPractice.h"

#include <QThread>
#include <thread>

using namespace zenka;

namespace {

// The three days share employees but have separate records, so each can be built alone and
// compared with its own list. kToday lies after all of them; the grand total carries that date and
// is expected below the days.
const QDate D1(2026, 3, 2), D2(2026, 3, 3), D3(2026, 3, 4);
const QDate kToday(2026, 3, 10);
constexpr int kUser = 7;

class TrafficJournalTest : public test::DataModuleFixture {
protected:
    void SetUp() override
    {
        // The base SetUp and the schema have to come first, since JournalPractice writes its rows
        // straight into the program's tables.
        DataModuleFixture::SetUp();
        startWithSchema();
        test::JournalPractice p(database);
        p.employee(101, 1, "Kovács Anna", QDate(1980, 1, 1));
        // This name begins with the whole of "Kovács Anna", so a build matching employees by the
        // start of the name would move the day 2 vaccination of 101 into the /20 row of 102.
        p.employee(102, 1, "Kovács Annamária");
        p.employee(103, 2, "Nagy Béla");
        // Patients belong to partner 999999999. This journal shows a dash for them instead of the
        // partner/site pair, as in the /50 line of kDay2.
        p.employee(104, 999999999, "Páciens Péter");
        p.employee(105, 1, "Szabó Éva");
        p.employee(106, 1, "Tóth Gábor");
        p.employee(107, 1, "Varga Ede");
        p.employee(108, 1, "Fekete Ilona");
        const QString fit = "fajta, alkalmas";

        // Day 1: opinions /3, /7 and /9 (the last of the `naplo` partner), the
        // first baseline's own care group, a care record merging into /3.
        p.baseline(1001, 101, D1, "20260302/3", "Időszakos munkaköri", "g_sziv = true");
        p.baseline(1002, 102, D1, "20260302/7", "Előzetes munkaköri");
        p.baseline(1003, 103, D1, "20260302/9", "Időszakos munkaköri");
        // The kind is matched regardless of case, as 'IDŐSZAKOS' still counts under a_idoszakos.
        // The verdict is taken as written: 'alkalmas' gives 1, while 'Alkalmas' for 1002 and 'nem
        // alkalmas' for 1003 both give 2.
        p.record("dolgozo_orvalk", 1001, D1, "20260302/3", fit, "'IDŐSZAKOS', 'alkalmas'");
        p.record("dolgozo_orvalk", 1002, D1, "20260302/7", fit, "'előzetes', 'Alkalmas'");
        p.record("dolgozo_orvalk", 1003, D1, "20260302/9", fit, "'időszakos', 'nem alkalmas'");
        p.employeeRecord("dolgozo_ellatas", 101, D1, "baleset, e_ekg", "true, true");
        // Employee 103 is at partner 2, and this care record leaves no trace in kDay1: the /9 line
        // holds only its opinion and the day total has no s_sziv.
        p.employeeRecord("dolgozo_ellatas", 103, D1, "s_sziv", "true");

        // Day 2: vaccinations apart from a /12 row of the same employee and
        // from a "Kovács Annamária" row, merging into /40 and into a patient's
        // row; a care record of its own and one merging into the patient's.
        p.baseline(2001, 105, D2, "20260303/12", "Időszakos munkaköri", "oltas = true");
        p.baseline(2002, 102, D2, "20260303/20", "Előzetes munkaköri");
        // Baseline 2003 has no opinion and its vaccination has no journal number, so the expected
        // line has an empty journal field and takes its number, 4, from the row's position.
        p.baseline(2003, 101, D2, "20260303/30", "Védőoltások");
        p.baseline(2004, 106, D2, "20260303/40", "Időszakos munkaköri", "oltas = true");
        p.baseline(2005, 104, D2, "20260303/50", "Előzetes munkaköri", "oltas = true");
        p.record("dolgozo_orvalk", 2001, D2, "20260303/12", fit, "'időszakos', 'alkalmas'");
        p.record("dolgozo_orvalk", 2002, D2, "20260303/20", fit, "'előzetes', 'alkalmas'");
        p.record("dolgozo_orvalk", 2004, D2, "20260303/40", fit, "'időszakos', 'alkalmas'");
        p.record("dolgozo_orvalk", 2005, D2, "20260303/50", fit, "'előzetes', 'alkalmas'");
        p.record("dolgozo_oltas", 2001, D2, "20260303/1", "b_hepatitisb", "true");
        p.record("dolgozo_oltas", 2003, D2, QString(), "b_tetanusz", "true");
        p.record("dolgozo_oltas", 2004, D2, "20260303/40", "b_influenza", "true");
        // A second record over the same baseline and journal number, with its vaccine not ticked,
        // must not change the count: the /40 line stays at e_oltas=1.
        p.record("dolgozo_oltas", 2004, D2, "20260303/40", "b_kullancs", "false");
        p.record("dolgozo_oltas", 2005, D2, "20260303/50", "b_kullancs", "true");
        p.employeeRecord("dolgozo_ellatas", 104, D2, "hevenyr", "true");
        p.employeeRecord("dolgozo_ellatas", 108, D2, "g_fiatal", "true");

        // Day 3: two baselines of one kind over one opinion, a laboratory
        // request, a driver opinion whose number is no number, and records
        // without a baseline of their kind or without a flag.
        p.baseline(3001, 107, D3, "20260304/1", "Időszakos munkaköri");
        p.baseline(3002, 107, D3, "20260304/2", "Időszakos munkaköri");
        p.baseline(3003, 107, D3, "20260304/3", "Vizsgálatkérés");
        // With "x" after the slash the number falls back to the position, 3, which is also the
        // number read from /3 of Varga Ede. Numbers may therefore repeat within a day.
        p.baseline(3004, 108, D3, "20260304/x", "Gépjárművezetői");
        p.record("dolgozo_orvalk", 3001, D3, "20260304/1", fit, "'időszakos', 'alkalmas'");
        p.record("dolgozo_bakter", 3003, D3, "20260304/3");
        p.record("dolgozo_gepalk", 3004, D3, "20260304/x", "alkalmas", "'alkalmas'");
        // Baseline 3001 is "Időszakos munkaköri", not "Gépjárművezetői", so this record adds no
        // row and the day total keeps a_gepjarmu=1, from 3004 alone.
        p.record("dolgozo_gepalk", 3001, D3, "20260304/1", "alkalmas", "'alkalmas'");
        p.employeeRecord("dolgozo_ellatas", 107, D3, "baleset", "false");
    }

    // The user's journal in list order, a line per row: day|code|number|name|
    // journal number|the filled counting columns (non-zero ones on totals).
    QStringList journal(int user = kUser)
    {
        // The list query names its parameter :ukod while exec is given numbered ones, so the name
        // is replaced before the user code is bound as $1.
        const JournalTable &t = TrafficJournalTable();
        const QString sql = JournalListSql(t).join(' ').replace(":ukod", "$1");
        const db::ResultRows r(dm->ZConnection.exec(sql, {user}));
        // Fields are read by fixed offset: the counting columns start at result column 7 in the
        // order of countColumns, and the journal number follows at 7 + 39 = 46. A change in the
        // column order of JournalListSql needs the same change here.
        const int first = 7;   // a_elozetes
        QStringList lines;
        for (int i = 0; i < r.count(); ++i) {
            QStringList counts;
            for (int c = 0; c < t.countColumns.size(); ++c)
                if (!r.isNull(i, first + c) && r.integer(i, first + c) != 0)
                    counts << t.countColumns[c] + "=" + r.text(i, first + c);
            lines << QStringList{r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5),
                                 r.text(i, first + 39), counts.join(' ')}
                         .join('|');
        }
        return lines;
    }
    // Counts the nulls over all counting columns in the rows with the given code. It is needed
    // because journal() drops null and zero alike, so its lines can't tell a stored 0 from a
    // missing value. Rows are not filtered by user.
    QString nullCounts(const QString &code)
    {
        QStringList nulls;
        for (const QString &c : TrafficJournalTable().countColumns)
            nulls << QStringLiteral("(%1 is null)::int").arg(c);
        // Each null test becomes 0 or 1 and the columns are added up per row before the sum. With
        // no matching row SQL's sum is null, not 0.
        return scalar(QStringLiteral("select sum(%1) from naplo_forgalmi where vallalatikod = '%2'")
                          .arg(nulls.join('+'), code));
    }
    AuditStamp stamp{"admin", kToday, "9:05:00"};
};

// Totals count rows and don't add the values: a_idoszakos holds 1 and 2 in the rows, yet the total
// is 2, not 3. The total line is numbered one past the day's rows, here 5 after four rows,
// whatever their own numbers are.
const QStringList kDay1{
    "2026-03-02|1/11|2|Kovács Anna||g_sziv=1",
    "2026-03-02|1/11|3|Kovács Anna|20260302/3|a_idoszakos=1 s_baleset=1 e_ekg=1",
    "2026-03-02|1/11|7|Kovács Annamária|20260302/7|a_elozetes=2",
    "2026-03-02|2/21|9|Nagy Béla|20260302/9|a_idoszakos=2",
    "2026-03-02|Összesen:|5|||a_elozetes=1 a_idoszakos=2 g_sziv=1 s_baleset=1 e_ekg=1",
};
// Lines run by number within the day, not by the order of the inserts. The day's e_oltas=4 comes
// from rows 1, 4, 40 and 50; a merged row counts once under each column it fills.
const QStringList kDay2{
    "2026-03-03|1/11|1|Szabó Éva|20260303/1|e_oltas=1",
    "2026-03-03|1/11|4|Kovács Anna||e_oltas=1",
    "2026-03-03|1/11|7|Fekete Ilona||g_fiatalok=1",
    "2026-03-03|1/11|12|Szabó Éva|20260303/12|a_idoszakos=1",
    "2026-03-03|1/11|20|Kovács Annamária|20260303/20|a_elozetes=1",
    "2026-03-03|1/11|40|Tóth Gábor|20260303/40|a_idoszakos=1 e_oltas=1",
    "2026-03-03|-|50|Páciens Péter|20260303/50|a_elozetes=1 s_heveny=1 e_oltas=1",
    "2026-03-03|Összesen:|8|||a_elozetes=2 a_idoszakos=2 g_fiatalok=1 s_heveny=1 e_oltas=4",
};
// Baseline 3002 has no line of its own, because the one opinion of 3001 already stands for that
// kind on the day.
const QStringList kDay3{
    "2026-03-04|1/11|1|Varga Ede|20260304/1|a_idoszakos=1",
    "2026-03-04|1/11|3|Varga Ede|20260304/3|v_egyeb=1",
    "2026-03-04|1/11|3|Fekete Ilona|20260304/x|a_gepjarmu=1",
    "2026-03-04|Összesen:|4|||a_idoszakos=1 a_gepjarmu=1 v_egyeb=1",
};

// The lines one to a line, so that a difference reads as text.
std::string text(const QStringList &lines) { return lines.join('\n').toStdString(); }

} // namespace

// The period starts a day before the first records and ends a day after the last, and those two
// empty days get no total line. The build returns the total lines too: 5 + 8 + 4 + 1 = 18.
TEST_F(TrafficJournalTest, PeriodJournalListsEachEventOnceNumberedWithDayAndGrandTotals)
{
    const int rows = BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::period(QDate(2026, 3, 1), QDate(2026, 3, 5)), stamp);
    const QStringList expected =
        kDay1 + kDay2 + kDay3 +
        QStringList{"2026-03-10|Mindösszesen:|999999|||a_elozetes=3 a_idoszakos=5 a_gepjarmu=1 g_sziv=1 "
                    "g_fiatalok=1 s_baleset=1 s_heveny=1 v_egyeb=1 e_ekg=1 e_oltas=4"};
    EXPECT_EQ(text(journal()), text(expected));
    EXPECT_EQ(rows, expected.size());
    EXPECT_EQ(nullCounts("Összesen:"), "0") << "total rows hold a count in every column";
    // Creation and modification columns must both carry the stamp on every row, totals included,
    // so the count has to equal the number of rows returned. The time is compared as written,
    // without a leading zero.
    EXPECT_EQ(scalar("select count(*) from naplo_forgalmi where c_userid = 'admin' and c_date = '2026-03-10' "
                     "and c_time = '9:05:00' and m_userid = 'admin' and m_date = '2026-03-10' and m_time = '9:05:00'"),
              QString::number(rows));
}

// The grand total belongs to period mode and is written even when nothing was found, hence 1 row
// against 0 for an empty day. Each build also clears what the one before it left for the user.
TEST_F(TrafficJournalTest, DayModeHasNoGrandTotalAndAnEmptyPeriodGivesOnlyAZeroGrandTotal)
{
    BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(D2), stamp);
    EXPECT_EQ(text(journal()), text(kDay2));

    const QDate empty(2026, 4, 1);
    EXPECT_EQ(BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(empty), stamp), 0);
    EXPECT_TRUE(journal().isEmpty());
    EXPECT_EQ(BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::period(empty, empty.addDays(9)), stamp), 1);
    EXPECT_EQ(text(journal()), text(QStringList{"2026-03-10|Mindösszesen:|999999|||"}));
    // The line above shows no counts, which would look the same for nulls, so this check makes
    // sure that zeros were stored.
    EXPECT_EQ(nullCounts("Mindösszesen:"), "0");
}

TEST(TrafficRowNumber, TakesTheWholeNumberAfterTheFirstSlashElseThePosition)
{
    // Text without a slash is read whole, so "12" gives 12. "2026/3/4" leaves "3/4" after the
    // first slash, which is no whole number, so the position 1 is used. Spaces around the digits
    // are accepted.
    const struct {
        const char *naploszam;
        int position, expected;
    } cases[] = {
        {"20260302/3", 5, 3}, {"20260302/ 7 ", 1, 7}, {"12", 4, 12}, {"", 4, 4},
        {"20260302/x", 2, 2}, {"2026/3/4", 1, 1},     {"20260302/", 6, 6},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TrafficRowNumber(QString::fromUtf8(c.naploszam), c.position), c.expected) << c.naploszam;
}

// Deleting the old rows and inserting the new ones must form one transaction per build. The check
// on the second user shows that neither the failure nor the later successful build reaches beyond
// the user's own rows.
TEST_F(TrafficJournalTest, AFailedBuildKeepsTheEarlierJournalAndOtherUsersRows)
{
    BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(D1), stamp);
    BuildTrafficJournal(dm->ZConnection, kUser + 1, JournalPeriod::day(D3), stamp);
    // The server refuses one row half-way through the copy.
    database.exec("create function refuse() returns trigger language plpgsql as $$ begin "
                  "if new.dolgozo_nev = 'Tóth Gábor' then raise exception 'tiltott sor'; end if; return new; end $$");
    // Tóth Gábor occurs only in the day 2 records, so the two builds above would not have met this
    // trigger, while the next one must.
    database.exec("create trigger refuse before insert on naplo_forgalmi for each row execute function refuse()");
    try {
        BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(D2), stamp);
        FAIL() << "the build must fail";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("tiltott sor")) << e.message().toStdString();
    }
    EXPECT_EQ(text(journal()), text(kDay1));
    EXPECT_EQ(text(journal(kUser + 1)), text(kDay3));
    // The connection has to come out of the failed transaction, since the same one is used again
    // for the repeated build below.
    EXPECT_FALSE(dm->ZConnection.inTransaction());

    database.exec("drop trigger refuse on naplo_forgalmi");
    BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(D2), stamp);
    EXPECT_EQ(text(journal()), text(kDay2));
    EXPECT_EQ(text(journal(kUser + 1)), text(kDay3));
}

TEST_F(TrafficJournalTest, ANewEmployerAfterTheSequencesWereSetPastTheLoadedKeysFitsTheJournal)
{
    // A load set the sequences past its keys while the patients' 999999999 exists.
    RestartSequencesAfterMax(dm->ZConnection, "partner");
    RestartSequencesAfterMax(dm->ZConnection, "telephely");
    const QString partner = scalar("insert into partner (nev, isz, telepules, cim) values"
                                   " ('Gamma Kft', '3333', 'Pécs', 'Tér 3') returning partner_kod");
    const QString site = scalar("insert into telephely (telephely_pkod, nev) values (" + partner +
                                ", 'Telep') returning telephely_kod");
    // The next keys follow the ordinary ones, 2 and 21, and ignore the patients' key. A plain
    // maximum would have made the new partner 1000000000.
    EXPECT_EQ(partner + "/" + site, "3/22");
    database.exec("insert into dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev) values (109, " + partner + ", " +
                  site + ", 'Új Ubul')");
    test::JournalPractice p(database, false);
    p.baseline(4001, 109, D1, "20260302/11", "Időszakos munkaköri");
    p.record("dolgozo_orvalk", 4001, D1, "20260302/11", "fajta, alkalmas", "'időszakos', 'alkalmas'");
    BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(D1), stamp);
    // The bars pin the code field exactly. One line is expected because the baseline and its
    // opinion give a single row and the day total carries "Összesen:" in that field.
    EXPECT_EQ(journal().filter("|3/22|").size(), 1) << journal().join('\n').toStdString();
}

TEST_F(TrafficJournalTest, ABuildWaitsForAnotherWorkstationsBuildOnlyAShortTime)
{
    BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(D3), stamp);
    // Another workstation is building the same user's journal and does not finish.
    auto other = database.connect();
    // The lock key is the pair of the journal table's oid and the user code, so only builds of the
    // same journal for the same user collide. It is a session lock, held while this connection
    // stays open and doesn't release it.
    other->exec(QStringLiteral("select pg_advisory_lock('naplo_forgalmi'::regclass::oid::integer, $1)"), {kUser});
    try {
        // ReplaceJournal is called directly so that a wait limit, 300, can be passed. The rows
        // offered are those of day 1, so the day 3 lines found afterwards prove that nothing was
        // replaced.
        ReplaceJournal(dm->ZConnection, TrafficJournalTable(), kUser, stamp,
                       [&] { return TrafficJournalRows(dm->ZConnection, JournalPeriod::day(D1), kToday); }, 300);
        FAIL() << "the build must give up";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("másik munkaállomás")) << e.message().toStdString();
    }
    EXPECT_EQ(text(journal()), text(kDay3));
    EXPECT_FALSE(dm->ZConnection.inTransaction());
    // Another user's journal is not held up.
    BuildTrafficJournal(dm->ZConnection, kUser + 1, JournalPeriod::day(D1), stamp);
}

TEST_F(TrafficJournalTest, TwoBuildsOfOneUserRunOneAfterTheOther)
{
    BuildTrafficJournal(dm->ZConnection, kUser, JournalPeriod::day(D3), stamp);
    auto other = database.connect();
    // An exception leaving a thread's function would end the whole program, so it is caught there,
    // kept here and checked after the join.
    std::exception_ptr otherError;
    std::thread second;
    // The first build is inside its transaction when the second one starts
    // at another workstation; the second waits and then replaces the first.
    ReplaceJournal(dm->ZConnection, TrafficJournalTable(), kUser, stamp, [&] {
        auto rows = TrafficJournalRows(dm->ZConnection, JournalPeriod::day(D1), kToday);
        // The second build uses its own connection, as the first one is in the middle of a
        // transaction on dm->ZConnection. Joining inside this callback would deadlock: the second
        // build waits for the first, which can't finish until the callback returns.
        second = std::thread([&] {
            try {
                BuildTrafficJournal(*other, kUser, JournalPeriod::day(D2), stamp);
            } catch (...) {
                otherError = std::current_exception();
            }
        });
        // The pause gives the second build time to start and run into the lock while the first
        // still holds it.
        QThread::msleep(300);
        return rows;
    });
    // The join must precede the reading of otherError, which the thread may write, and the
    // destruction of the thread object.
    second.join();
    EXPECT_FALSE(otherError);
    EXPECT_EQ(text(journal()), text(kDay2));
}
