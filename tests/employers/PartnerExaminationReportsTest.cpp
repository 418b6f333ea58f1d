// The partner register's examination reports on the real schema: periods,
// the reach of one partner or of the login's partners, left employees, the
// month headings of repeated preparations, missing validity dates, and the
// print panel's options and refusals.
#include "employers/partners/PartnerExaminationReports.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "tests/employers/PartnerRegisterFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

using Reports = PartnerExaminationReports;

// A month of 0 stands for the whole year, so {2025, 0} runs from 2025-01-01 to 2025-12-31. Both
// ends are days inside the period, which is why the last day must follow the length of the month:
// February ends on the 29th in 2024 and on the 28th in 2023.
TEST(ExaminationPeriods, AWholeYearOrOneMonthFromItsFirstToItsLastDay)
{
    const struct {
        int year, month;
        const char *first, *last;
    } cases[] = {{2024, 2, "2024-02-01", "2024-02-29"},
                 {2023, 2, "2023-02-01", "2023-02-28"},
                 {2025, 12, "2025-12-01", "2025-12-31"},
                 {2025, 0, "2025-01-01", "2025-12-31"}};
    for (const auto &c : cases) {
        const Reports::Period p{c.year, c.month};
        EXPECT_EQ(p.first().toString(Qt::ISODate), c.first) << c.year << "/" << c.month;
        EXPECT_EQ(p.last().toString(Qt::ISODate), c.last) << c.year << "/" << c.month;
    }
}

// Sets up Alfa with two sites and three employees, Béta and Gamma without employees, and a partner
// with the fixed code 999999999 for private persons. Tests add examinations and opinions to these
// rows, run a report on the shared connection, then compare the report's memory table and its
// prepared lines.
class PartnerExaminationReportsTest : public PartnerRegisterFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the scripts and inserts below already use its
        // database.
        PartnerRegisterFixture::SetUp();
        for (const char *script : {"dolgozo_alap.sql", "dolgozo_orvalk.sql"})
            database.exec(schemaScript(QString::fromLatin1(script)));
        alfa = addPartner("Alfa Kft.");
        alfaSite = siteOf(alfa);
        alfaSecond = addSite(alfa, "Alfa raktár");
        beta = addPartner("Béta Bt.");
        gamma = addPartner("Gamma Zrt.", "csop2");
        // This partner is inserted by hand because its code must be exactly 999999999. It shares
        // the group csop1, so its absence from a login's list can't be explained by the group.
        database.exec("INSERT INTO partner (partner_kod, nev, isz, telepules, cim, group_name) VALUES"
                      " (999999999, 'Magánszemélyek', '9021', 'Győr', '-', 'csop1');"
                      "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (999999999, 999999999, 'Magán')");
        // Aba Béla has left and belongs to Alfa's second site, so one employee covers both the
        // status rule and the reach over sites. The other two work at the first site.
        cseh = employee(alfa, alfaSite, "Cseh Cecil", "Munkában");
        aba = employee(alfa, alfaSecond, "Aba Béla", "Kilépett");
        berces = employee(alfa, alfaSite, "Bérces Anna", "Munkában");
    }

    int siteOf(int partner)
    {
        // The lowest code is the partner's first site; sites added later with addSite are not
        // returned. A partner without a site would give NULL, which toInt turns into 0.
        return value(QStringLiteral("select min(telephely_kod) from telephely where telephely_pkod=%1").arg(partner)).toInt();
    }
    int employee(int partner, int site, const QString &name, const QString &status)
    {
        // An empty status is stored as NULL and not as an empty text. The values are placed into
        // the statement as they are, so a name passed here must not contain a single quote.
        return value(QStringLiteral("INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, anyn, taj, feosztaly, statusz,"
                                    " szuletes_hely, datum_szuletes) VALUES (%1, %2, '%3', 'Anyja', '111 222 333', 'B',"
                                    " %4, 'Pápa', '1980-05-06') RETURNING dolgozo_kod")
                         .arg(partner)
                         .arg(site)
                         .arg(name, status.isEmpty() ? QStringLiteral("NULL") : "'" + status + "'"))
            .toInt();
    }
    // A baseline examination of the employee, recorded at the partner.
    int baseline(int person, const QString &date, const QString &kind = "Időszakos munkaköri")
    {
        // The partner and site are copied from the employee's own row, so an examination can't
        // disagree with them. A code that matches no employee inserts nothing.
        return value(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                    " datum_kelt, vizsgalatfajta) SELECT dolgozo_pkod, dolgozo_tkod, dolgozo_kod, '%2', '%3'"
                                    " FROM dolgozo WHERE dolgozo_kod=%1 RETURNING dolgozo_alap_kod")
                         .arg(person)
                         .arg(date, kind))
            .toInt();
    }
    // An opinion issued on `issued`, valid until `valid` (empty: no date).
    void opinion(int person, const QString &issued, const QString &valid, const QString &kind = "időszakos")
    {
        // An opinion hangs on a baseline examination, so one is created first with the same date
        // of issue, and its partner, site and employee are copied over. Each call therefore also
        // adds a row that the performed examinations will count.
        const int a = baseline(person, issued);
        // %1 is used twice, once as the stored examination code and once to find that examination.
        // The quotes around the validity date are part of the argument, so that a missing date can
        // become a bare NULL. The text 'Raktáros' is what the reports show as "beosztas".
        database.exec(QStringLiteral("INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod,"
                                     " dolgozo_orvalk_akod, datum_kelt, datum_ervenyes, fajta, feorszoveg)"
                                     " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, %1, '%2', %3, '%4', 'Raktáros'"
                                     " FROM dolgozo_alap WHERE dolgozo_alap_kod=%1")
                          .arg(a)
                          .arg(issued, valid.isEmpty() ? QStringLiteral("NULL") : "'" + valid + "'", kind));
    }
    // The month and day come as "MM-dd" with leading zeros: in(2025, "03-15") gives "2025-03-15",
    // a date the database reads directly.
    QString in(int year, const char *monthDay) { return QString::number(year) + "-" + monthDay; }

    Reports::Partner partner(int kod, const QString &name) { return {kod, name, "9021, Győr, Fő u. 1."}; }
    QStringList column(Reports &r, const QString &field)
    {
        // Reads one field of the rows left by the last report run, in report order, so comparing
        // the list also checks the sorting. The table's cursor stands at the end afterwards.
        QStringList values;
        db::MemTable &m = r.MemoryTableVizsgalatok;
        for (m.first(); !m.eof(); m.next())
            values << m.fieldByName(field).asString();
        return values;
    }
    void loginAs(const QString &user)
    {
        // The user name and the row of the user query are set together, and tests call this before
        // CurrentPartnerScope(). A failed ASSERT here ends only this helper, so the calling test
        // would go on.
        AppSettings().CurrentUser = user;
        ASSERT_TRUE(dm->ZQueryUser.locate("felhasznalo", user));
    }

    // Read once for each test object, so the dates built by a test and the year it passes to the
    // reports agree even if the year turns while it runs.
    const int year = QDate::currentDate().year();
    int alfa = 0, alfaSite = 0, alfaSecond = 0, beta = 0, gamma = 0;
    int cseh = 0, aba = 0, berces = 0;
};

// Four of the six opinions below expire in the current year. The one valid into next year is left
// out, and the one without a validity date appears only among the missing names.
TEST_F(PartnerExaminationReportsTest, ExpiryReportsReadEverySiteAndStatusMonthByMonthAndNameMissingDatesOnce)
{
    opinion(aba, in(year - 1, "03-15"), in(year, "03-15"));          // left, at the second site
    opinion(berces, in(year - 1, "12-31"), in(year, "12-31"), "előzetes");
    opinion(berces, in(year, "01-10"), in(year + 1, "01-10"));      // next year: not listed
    opinion(berces, in(year, "02-01"), {});                          // no validity date
    opinion(cseh, in(year - 1, "03-01"), in(year, "03-01"));
    opinion(cseh, in(year - 1, "01-20"), in(year, "01-20"));
    auto &c = dm->ZConnection;
    Reports r;

    QStringList missing;
    EXPECT_EQ(r.ExpiringInYear(c, partner(alfa, "Alfa Kft."), year, missing), 4);
    // Rows go month by month and by name within a month: in March, Aba Béla (the 15th) stands
    // before Cseh Cecil (the 1st). Aba is listed although he has left and belongs to the second
    // site.
    EXPECT_EQ(column(r, "nev"), (QStringList{"Cseh Cecil", "Aba Béla", "Cseh Cecil", "Bérces Anna"}));
    // The running number goes on across months and does not start again at each one.
    EXPECT_EQ(column(r, "kod"), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(r, "beosztas").first(), "Raktáros");
    EXPECT_EQ(missing, QStringList{"Bérces Anna"}) << "once per run, not once per month";
    const QStringList lines = r.ExpiringInTheYearPrintout.prepare().allLines();
    EXPECT_TRUE(lines.contains(QString::number(year)));
    EXPECT_TRUE(lines.contains("Alfa Kft."));
    EXPECT_FALSE(lines.contains("december")) << "the current-year report prints no month headings";

    // The list is emptied between runs so that the next check sees only the names gathered by its
    // own run.
    missing.clear();
    EXPECT_EQ(r.ExpiringInMonth(c, partner(alfa, "Alfa Kft."), year, 12, missing), 1);
    EXPECT_EQ(column(r, "datum_ervenyes"), QStringList{QStringLiteral("%1. 12. 31.").arg(year)});
    // An opinion without a date belongs to no month, so its employee is named whichever month is
    // asked for, here December.
    EXPECT_EQ(missing, QStringList{"Bérces Anna"});
    EXPECT_TRUE(r.ExpiringInAMonthPrintout.prepare().allLines().contains("december hónapra"));
    missing.clear();
    EXPECT_EQ(r.ExpiringInMonth(c, partner(alfa, "Alfa Kft."), year, 3, missing), 2);
    EXPECT_EQ(column(r, "nev"), (QStringList{"Aba Béla", "Cseh Cecil"}));

    EXPECT_EQ(r.ExpiringInYear(c, partner(beta, "Béta Bt."), year, missing), 0) << "a partner without employees";
}

// Rows are chosen by the date of issue, not by validity. The opinion issued on 2022-03-02 is valid
// until 2023-03-02 and still stays out, which leaves three rows for 2023.
TEST_F(PartnerExaminationReportsTest, IssuedInAYearHeadsEveryMonthOnEveryPreparation)
{
    opinion(cseh, "2023-01-05", "2024-01-05");
    opinion(aba, "2023-01-20", "2024-01-20");
    opinion(berces, "2023-03-02", "2024-03-02");
    opinion(berces, "2022-03-02", "2023-03-02");
    Reports r;
    ASSERT_EQ(r.IssuedInYear(dm->ZConnection, partner(alfa, "Alfa Kft."), 2023, "2023"), 3);
    // The month name is filled in on each row here, and the printout reduces it to one heading for
    // a run of equal months. The performed and coming reports instead leave the field empty on
    // repeated rows.
    EXPECT_EQ(column(r, "honap"), (QStringList{"január", "január", "március"}));
    // The printout is prepared twice from the same rows. A month remembered from the end of the
    // first preparation would make the second one's headings differ.
    const QStringList first = r.ExpiringInTheYearPrintout.prepare().allLines();
    const QStringList second = r.ExpiringInTheYearPrintout.prepare().allLines();
    EXPECT_EQ(first, second);
    // Two January rows give one heading, so the count is 1 and not 2.
    EXPECT_EQ(first.count("január"), 1) << first.join('|').toStdString();
    EXPECT_EQ(first.count("március"), 1);
    EXPECT_TRUE(first.contains("Elvégzett vizsgálatok listázása"));
}

// Alfa has three examinations in 2024, including one of an employee who has left; its fourth, on
// 2025-01-01, lies just outside. Béta, Gamma and the private persons' partner have one each in
// June, so each step of the reach adds or withholds a recognisable row.
TEST_F(PartnerExaminationReportsTest, PerformedExaminationsReachOnePartnerOrTheLoginsPartners)
{
    baseline(cseh, "2024-02-29");
    baseline(aba, "2024-02-10", "Előzetes munkaköri");
    baseline(berces, "2024-12-31");
    baseline(berces, "2025-01-01");
    const int other = employee(beta, siteOf(beta), "Béta Dolgozó", "Munkában");
    baseline(other, "2024-06-01");
    baseline(employee(gamma, siteOf(gamma), "Gamma Dolgozó", "Munkában"), "2024-06-02");
    baseline(employee(999999999, 999999999, "Magán Páciens", "Munkában"), "2024-06-03");
    auto &c = dm->ZConnection;
    const auto alfaP = partner(alfa, "Alfa Kft.");
    Reports r;

    // With all partners chosen, tesztelek gets the partners of its group, four rows, and admin
    // gets Gamma too, five rows. The examination of 2024-06-03 under 999999999 is in neither list.
    // Alfa comes first and last because the rows follow the months: two in February, one in
    // December.
    const struct {
        const char *login;
        bool all;
        QStringList partners;
    } reach[] = {{"tesztelek", false, {"Alfa Kft.", "Alfa Kft.", "Alfa Kft."}},
                 {"tesztelek", true, {"Alfa Kft.", "Alfa Kft.", "Béta Bt.", "Alfa Kft."}},
                 {"admin", true, {"Alfa Kft.", "Alfa Kft.", "Béta Bt.", "Gamma Zrt.", "Alfa Kft."}}};
    for (const auto &c2 : reach) {
        SCOPED_TRACE(std::string(c2.login) + (c2.all ? " all" : " one"));
        loginAs(c2.login);
        // The scope is built after the login of this pass has been set, so it belongs to that
        // login. A month of 0 takes the whole year, and "-" as the kind takes all kinds.
        r.PerformedExaminations(c, alfaP, {c2.all, CurrentPartnerScope()}, {2024, 0}, "-", "2024");
        EXPECT_EQ(column(r, "partner"), c2.partners);
        const QStringList lines = r.PerformedAndComingPrintout.prepare().allLines();
        // A report on one partner names it once in the heading; a report on several names the
        // employer with the rows instead. Exactly one of the two labels may appear.
        EXPECT_EQ(lines.contains("Partner neve:"), !c2.all);
        EXPECT_EQ(lines.contains("Munkáltató:"), c2.all);
        EXPECT_TRUE(lines.contains("Összes vizsgálat száma az adott évben:"));
        EXPECT_TRUE(lines.contains(QString::number(c2.partners.size())));
    }

    loginAs("admin");
    EXPECT_EQ(r.PerformedExaminations(c, alfaP, {false, CurrentPartnerScope()}, {2024, 2}, "-", "2024"), 2)
        << "February of a leap year, the 29th included";
    EXPECT_EQ(column(r, "nev"), (QStringList{"Aba Béla", "Cseh Cecil"}));
    EXPECT_EQ(column(r, "honap"), (QStringList{"február", ""})) << "the heading only on a month's first row";
    // The examination on 31 December is inside the period and the one on 1 January 2025 is not, so
    // one row remains.
    EXPECT_EQ(r.PerformedExaminations(c, alfaP, {false, CurrentPartnerScope()}, {2024, 12}, "-", "2024"), 1);
    // The kind is compared with the stored text of the examination; only Aba's was recorded as
    // "Előzetes munkaköri".
    EXPECT_EQ(r.PerformedExaminations(c, alfaP, {false, CurrentPartnerScope()}, {2024, 0}, "Előzetes munkaköri", "2024"), 1);
    EXPECT_EQ(column(r, "fajta"), QStringList{"Előzetes munkaköri"});
    // Pasted between quotes, this text would turn the condition into 'x' or ''='', which is true
    // for any row. Compared as one value it equals no stored kind, hence zero.
    EXPECT_EQ(r.PerformedExaminations(c, alfaP, {true, CurrentPartnerScope()}, {2024, 0}, "x' or ''='", "2024"), 0)
        << "a kind with quotes is compared as text";
}

// Four opinions expire next year, but only the two employees with the status "Munkában" are
// listed. Aba has left, and an employee with no status at all is left out as well.
TEST_F(PartnerExaminationReportsTest, ComingExaminationsListOnlyWorkingEmployees)
{
    const int unknown = employee(alfa, alfaSite, "Státusz Nélküli", "");
    opinion(aba, "2024-03-01", in(year + 1, "03-01"));
    opinion(berces, "2024-03-01", in(year + 1, "03-05"), "előzetes");
    opinion(cseh, "2024-03-01", in(year + 1, "04-07"));
    opinion(unknown, "2024-03-01", in(year + 1, "03-09"));
    Reports r;
    loginAs("tesztelek");
    const auto alfaP = partner(alfa, "Alfa Kft.");
    // Rows are chosen by the validity date, so the year asked for is next year although the
    // opinions were issued in 2024.
    EXPECT_EQ(r.ComingExaminations(dm->ZConnection, alfaP, {false, CurrentPartnerScope()}, {year + 1, 0}, "-", "x"), 2);
    EXPECT_EQ(column(r, "nev"), (QStringList{"Bérces Anna", "Cseh Cecil"}));
    EXPECT_EQ(column(r, "honap"), (QStringList{"március", "április"}));
    const QStringList lines = r.PerformedAndComingPrintout.prepare().allLines();
    EXPECT_TRUE(lines.contains("Következő vizsgálatok listázása"));
    // Here the kind is matched against the opinion's own kind, "előzetes", and not against the
    // kind of the baseline examination, which opinion() leaves at its default for all of them.
    EXPECT_EQ(r.ComingExaminations(dm->ZConnection, alfaP, {false, CurrentPartnerScope()}, {year + 1, 0}, "előzetes", "x"), 1);
}

// Runs the same reports through the partner window's print panel, so the choices, the typed years
// and months, the message boxes and the preview are checked together.
class PartnerExaminationPanelTest : public PartnerExaminationReportsTest {
protected:
    // Shows the panel, chooses the report and starts it.
    void run(QRadioButton *choice)
    {
        // The panel closes after a report has been printed, so it is shown again for each run.
        // Years, months and scopes set before the call survive this, and the tests rely on it.
        window->ShowPrintPanel();
        choice->setChecked(true);
        QTest::mouseClick(window->printStartButton, Qt::LeftButton);
    }
    // The lines of the next preview shown.
    QStringList *capturePreview()
    {
        // The list is shared by the handler and the fixture, so the returned pointer outlives the
        // handler. The next capturePreview() replaces the fixture's share, so an older pointer
        // should not be used after that.
        auto lines = std::make_shared<QStringList>();
        captured = lines;
        // The lines are copied while the preview still exists. The cast is by reference, so
        // another kind of dialog throws instead of being read as a preview.
        dialogs.modalHandlers.push_back([lines](QDialog &d) {
            *lines = dynamic_cast<report::TfrmNetScapePreview &>(d).document().allLines();
            return 0;
        });
        return lines.get();
    }
    // Holds the lines of the latest capture, and an empty list until the preview has really been
    // shown.
    std::shared_ptr<QStringList> captured;
};

TEST_F(PartnerExaminationPanelTest, ThePanelOffersTheYearsAndRunsTheChosenReport)
{
    opinion(berces, in(year, "01-10"), in(year + 1, "05-10"));
    opinion(cseh, in(year, "01-10"), {});
    opinion(berces, in(year, "02-10"), {});
    loginAs("tesztelek");
    TFormPartner &w = open();
    // The reports on one partner take the row the window stands on, so the partner is located
    // before the panel is used.
    ASSERT_TRUE(w.ZQueryPartner().locate("partner_kod", alfa));
    w.ShowPrintPanel();
    for (QRadioButton *b : {w.expiryChoice, w.performedChoice, w.comingChoice})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.expiryInMonth->isChecked());
    EXPECT_EQ(w.comingYear->itemText(0), QString::number(year + 5));
    EXPECT_EQ(w.comingYear->itemText(5), QString::number(year));
    EXPECT_EQ(w.expiryYear->itemText(0), QString::number(year));
    EXPECT_EQ(w.performedYear->itemText(w.performedYear->count() - 1), "2005");
    // The coming years run down from five years ahead to 2005, both included. For 2025 that is
    // 2030 to 2005: 5 + 20 + 1 = 26 entries, with the current year at index 5.
    EXPECT_EQ(w.comingYear->count(), 5 + year - 2005 + 1);

    // The coming examinations of next year, for every partner of the login.
    w.comingYear->setCurrentText(QString::number(year + 1));
    w.comingAllPartners->setChecked(true);
    // The handler must be in place before the click, because the preview opens modally inside it.
    QStringList *lines = capturePreview();
    run(w.comingChoice);
    EXPECT_EQ(dialogs.modalCount, 1);
    EXPECT_TRUE(lines->contains("Következő vizsgálatok listázása")) << lines->join('|').toStdString();
    EXPECT_TRUE(lines->contains("Bérces Anna"));
    EXPECT_TRUE(lines->contains("május"));
    EXPECT_TRUE(lines->contains("Munkáltató:"));
    EXPECT_FALSE(w.PanelPrinterCenter->isVisible());

    // The current-year expiry report: the missing dates in one box, then
    // nothing is left to print.
    dialogs.shown.clear();
    w.expiryThisYear->setChecked(true);
    run(w.expiryChoice);
    const QStringList texts = dialogs.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    // The box holds one line for each employee. The lines are sorted before comparing, so the test
    // does not depend on the order of the names.
    QStringList missing = texts[0].split('\n');
    missing.sort();
    EXPECT_EQ(missing, (QStringList{"Bérces Anna nevű dolgozónál nincsen beállítva a vizsgálat érvényességi dátuma!",
                                    "Cseh Cecil nevű dolgozónál nincsen beállítva a vizsgálat érvényességi dátuma!"}));
    EXPECT_EQ(texts[1], "Nincs a lekérdezési feltételnek megfelelő eredmény!");
    // Still the one preview from the first report: with no rows, only messages appear.
    EXPECT_EQ(dialogs.modalCount, 1);
}

// A month typed that names no month is a month without days: no rows, and
// the report says so (the opinions without a date are still named).
TEST_F(PartnerExaminationPanelTest, AMonthThatNamesNoMonthFindsNoRows)
{
    const QDate today = QDate::currentDate();
    // Valid until today, so this opinion would be found if an unknown month fell back to the
    // current month or to the whole year.
    opinion(berces, in(year, "01-10"), today.toString(Qt::ISODate));
    opinion(cseh, in(year, "01-10"), {});
    loginAs("tesztelek");
    TFormPartner &w = open();
    ASSERT_TRUE(w.ZQueryPartner().locate("partner_kod", alfa));
    w.ShowPrintPanel();

    w.expiryMonth->setCurrentText("xyz");
    w.expiryInMonth->setChecked(true);
    run(w.expiryChoice);
    QStringList texts = dialogs.texts();
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], "Cseh Cecil nevű dolgozónál nincsen beállítva a vizsgálat érvényességi dátuma!");
    EXPECT_EQ(texts[1], "Nincs a lekérdezési feltételnek megfelelő eredmény!");

    const struct {
        QRadioButton *choice;
        QComboBox *year, *month;
    } cases[] = {{w.performedChoice, w.performedYear, w.performedMonth}, {w.comingChoice, w.comingYear, w.comingMonth}};
    // The performed and coming reports word their message differently from the expiry report and
    // don't name the missing dates, so a single box is expected.
    for (const auto &c : cases) {
        dialogs.shown.clear();
        c.year->setCurrentText(QString::number(year));
        c.month->setCurrentText("xyz");
        run(c.choice);
        EXPECT_EQ(dialogs.texts(), QStringList{"Nincsen a keresési feltételnek megfelelő eredmény!"});
        // The same box at "-" finds the year's rows.
        c.month->setCurrentText("-");
        capturePreview();
        run(c.choice);
        // The same opinion serves both reports: its baseline examination was performed this year,
        // and its validity ends today, also this year.
        EXPECT_TRUE(captured && captured->contains("Bérces Anna"));
    }
    // One preview for each of the two reports, both from the run at "-"; none of the runs with
    // "xyz" opened one.
    EXPECT_EQ(dialogs.modalCount, 2);
}

TEST_F(PartnerExaminationPanelTest, BadYearsAndEmptyPartnersPrintNothing)
{
    loginAs("tesztelek");
    TFormPartner &w = open();
    ASSERT_TRUE(w.ZQueryPartner().locate("partner_kod", alfa));
    w.ShowPrintPanel();
    const struct {
        QRadioButton *choice;
        QComboBox *year;
    } cases[] = {{w.performedChoice, w.performedYear}, {w.comingChoice, w.comingYear}};
    for (const auto &c : cases) {
        dialogs.shown.clear();
        // The text starts with digits but must be refused as a whole, not read as the year 20. The
        // box quotes what was typed, and no message about empty results follows it.
        c.year->setCurrentText("20x4");
        run(c.choice);
        EXPECT_EQ(dialogs.texts(), QStringList{"A megadott év nem egész szám: „20x4”"});
    }
    dialogs.shown.clear();
    w.expiryYear->setCurrentText("abc");
    w.expiryInYear->setChecked(true);
    run(w.expiryChoice);
    EXPECT_EQ(dialogs.texts(), QStringList{"A megadott év nem egész szám: „abc”"});

    ASSERT_TRUE(w.ZQueryPartner().locate("partner_kod", beta));
    dialogs.shown.clear();
    // The year box of the expiry report still holds "abc", but the scope by month does not read
    // it, so only the message about empty results is expected for Béta.
    w.expiryInMonth->setChecked(true);
    run(w.expiryChoice);
    EXPECT_EQ(dialogs.texts(), QStringList{"Nincs a lekérdezési feltételnek megfelelő eredmény!"});
    dialogs.shown.clear();
    // The loop above left "20x4" in this box, so a valid year is needed before the report can get
    // as far as finding no rows.
    w.performedYear->setCurrentText(QString::number(year));
    run(w.performedChoice);
    EXPECT_EQ(dialogs.texts(), QStringList{"Nincsen a keresési feltételnek megfelelő eredmény!"});
    EXPECT_FALSE(w.expiryChoice->isChecked()) << "one report is chosen at a time";
    EXPECT_TRUE(w.expiryInMonth->isChecked()) << "the scope of the opinion reports is kept";
    EXPECT_EQ(dialogs.modalCount, 0);
}

} // namespace
