// Times the program on the database of a practice of ten years
// (bench/PracticeDatabase.h), each case beside its floor in the same run:
//
// - windows (the employee register on a site of 2,000 employees and on the
//   patients' list, every per-employee window for an employee with ten years
//   of records): from the opening to the window shown and painted, against a
//   plain Qt window of the same widgets built and shown and the statements of
//   the opening run with libpq (bench/WindowFloor.h);
// - the quick search: its list read, against the same statement with libpq;
//   a name's first letters and a TAJ number's first digits sought in it,
//   against the same prefix search over libpq's values;
// - the traffic and vaccination journals of a year: the build against the
//   bare read of its input and a COPY of as many rows (bench/JournalFloor.h);
// - the printouts (the journals of a month, the annual statistics, the
//   yearly examination list, the employee's data sheet and record sheet):
//   from the step to the prepared document, against the statements the step
//   ran with libpq and every printed text laid out in its font
//   (bench/LayoutFloor.h).
//
// Every line prints its ratio, its target and PASS or OVER. Then every
// statement recorded in the run is explained on the same database; a
// sequential scan of a table of more than 10,000 rows fails the run unless
// the allowlist below names it with its reason.
//
// It creates the database zenka_practice_bench on the server named by
// PGHOST, PGPORT and PGUSER (PGPASSWORD when set), makes the schema as the
// program's first start does, fills it, measures and drops it again (also
// after an error). Exit code 2 when a line is over its target or a scan is
// found.
//
//   practice_scale_bench [--runs N] [--warmup N]
#include "app/ProgramWindows.h"
#include "bench/BenchSupport.h"
#include "bench/JournalFloor.h"
#include "bench/LayoutFloor.h"
#include "bench/PracticeDatabase.h"
#include "bench/ProgramDatabase.h"
#include "bench/RecordedStatements.h"
#include "bench/WindowFloor.h"
#include "core/AppSettings.h"
#include "core/PreviewReport.h"
#include "core/mainwindow/QuickSearchPanel.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "employees/register/TFormDolgozok.h"
#include "employees/registerprints/EmployeeLists.h"
#include "employees/registerprints/ExaminationCountsReport.h"
#include "employees/registerprints/RecordSheet.h"
#include "employees/registerprints/RegisterPrints.h"
#include "journals/daybooks/TFormNaplo_Forgalmi.h"
#include "journals/daybooks/TFormNaplo_Oltas.h"
#include "journals/statistics/AnnualStatistics.h"
#include "journals/statistics/StatisticsReport.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <chrono>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <set>

using namespace zenka;
using bench::median;
using bench::msSince;
using bench::Statement;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_practice_bench";
constexpr double kTarget = 2.0;
constexpr double kJournalTarget = 1.5;   // the traffic journal's build
constexpr double kLayoutTarget = 1.5;    // the vaccination journal's printout and the statistics
constexpr double kLargeTable = 10000;
const QDate kFrom(2025, 1, 1), kTo(2025, 12, 31), kMonthEnd(2025, 1, 31);

// The per-employee windows of the register's command page.
const std::pair<const char *, const char *> kEmployeeWindows[] = {
    {"SpeedButton1", "Alapstátusz"},       {"SpeedButton2", "Műtétek, betegségek"},
    {"SpeedButton3", "Ismert allergiák"},  {"SpeedButton12", "Spirometria"},
    {"SpeedButton14", "Gyógyszerek"},      {"SpeedButton15", "Audiometria"},
    {"SpeedButton16", "Panaszok"},         {"SpeedButton17", "Családi anamnézis"},
    {"SpeedButton18", "Ellátás"},          {"SpeedButton19", "Labor"},
    {"SpeedButton4", "Bakteriológia"},     {"SpeedButton5", "Munkaköri/szakmai"},
    {"SpeedButton6", "Gépjármű vezetői"},  {"SpeedButton7", "Lőfegyvertartási"},
    {"SpeedButton9", "Foglalkoztathatóság"}, {"SpeedButton10", "Belvízi hajós"},
    {"SpeedButton40", "Gépkezelői"},       {"SpeedButton8", "Védőoltások"},
    {"SpeedButton11", "Foglalkozási expozíció"}, {"SpeedButton29", "Elsősegély tanfolyam"},
    {"SpeedButton30", "Beutalók"},         {"SpeedButton31", "Egészségügyi nyilatkozat"},
    {"SpeedButton42", "Baleseti nyilatkozat"},
};

// Sequential scans of large tables that are meant: the table, a piece of the
// statement's text, and why.
struct AllowedScan {
    const char *table;
    const char *statement;
    const char *reason;
};
const AllowedScan kAllowedScans[] = {
    {"dolgozo", "from dolgozo order by nev",
     "the quick search lists every employee the user may reach; the list is read whole, once per login"},
    {"dolgozo", "datum_kelt between $1 and $2",
     "a year's records (found by their date index) are joined to their employees: one hash join over the"
     " employee table costs less than an index probe for each of some 60,000 records"},
    {"dolgozo", "with sel as (select partner_kod",
     "the statistics read the employees of every selected employer once (each record of the year, found"
     " by its date index, is matched to its employee in memory): the whole table is the answer"},
    {"naplo_oltas", "naplo_oltas_userkod = $1",
     "the bench has one user's journal of a year (and the bare side's): its rows are half the table, which"
     " the server reads whole; with a practice's many users the index on (user, day) serves"},
    {"naplo_forgalmi", "naplo_forgalmi_userkod = $1",
     "as naplo_oltas: one user's journal is half the table here"},
    {"dolgozo_alap", "pre as materialized",
     "the statistics' still-valid baselines of every employer: one hash join of the baselines against the"
     " year-end-valid opinions (found by their validity index) costs less than an index probe for each of"
     " some 60,000 opinions; under a partner filter the index on the employer and journal number serves"},
    {"dolgozo", "group by feosztaly",
     "the statistics count the employees of every employer by category: the whole table is the answer"},
};

// The medians of a case's program and floor times, and its line.
struct Line {
    QString name;
    double program = 0, floor = 0, target = kTarget;
    QString note;
};

class Report {
public:
    void print(const Line &l)
    {
        const double ratio = l.floor > 0 ? l.program / l.floor : 0;
        const bool pass = ratio <= l.target;
        if (!pass)
            over_ = true;
        std::printf("%-44s %10.1f %10.1f %6.2fx %5.2fx %s  %s\n", qPrintable(l.name), l.program, l.floor, ratio, l.target,
                    pass ? "PASS" : "OVER", qPrintable(l.note));
        std::fflush(stdout);
    }
    void heading(const char *what)
    {
        std::printf("\n%-44s %10s %10s %7s %6s\n", what, "prog ms", "floor ms", "ratio", "target");
    }
    bool over() const { return over_; }

private:
    bool over_ = false;
};

// Every statement recorded in the run, for the scan check.
std::vector<Statement> gExplained;
void keep(const std::vector<Statement> &s) { gExplained.insert(gExplained.end(), s.begin(), s.end()); }

// An opening through the dialogs seam (`open` reaches the window's exec),
// timed against a window of the same widgets and its statements with libpq.
Line timeOpening(const QString &name, const std::function<void()> &open, bench::TimedDialogs &dialogs,
                 db::Connection &c, PGconn *bare, const bench::RunOptions &o)
{
    std::vector<bench::FloorWidget> tree;
    QSize size;
    dialogs.inspect = [&](QDialog &d) {
        tree = bench::describe(d);
        size = d.size();
    };
    open();   // makes the window; not counted
    dialogs.inspect = nullptr;
    if (tree.empty())
        return {name, 0, 0, kTarget, QStringLiteral("did not open")};
    std::vector<double> program, floorMs;
    std::vector<Statement> run;
    for (int i = 0; i < o.warmup + o.runs; ++i) {
        {
            bench::StatementRecorder recorder(c);
            dialogs.inspect = [&](QDialog &) { run = recorder.statements; };
            const auto t0 = Clock::now();
            open();
            const double ms = std::chrono::duration<double, std::milli>(dialogs.shownAt - t0).count();
            dialogs.inspect = nullptr;
            if (i >= o.warmup)
                program.push_back(ms);
        }
        const auto t1 = Clock::now();
        const qsizetype chars = bench::runStatements(bare, run);
        bench::buildFloorWindow(tree, size);
        if (i >= o.warmup && chars >= 0)
            floorMs.push_back(msSince(t1));
    }
    keep(run);
    return {name, median(program), median(floorMs), kTarget, QStringLiteral("%1 statements").arg(run.size())};
}

// A printout from `step` (which ends at the preview's exec) timed against
// its statements with libpq and its texts laid out bare.
Line timePrintout(const QString &name, const std::function<void()> &step, bench::TimedDialogs &dialogs,
                  db::Connection &c, PGconn *bare, const bench::RunOptions &o, double target)
{
    std::vector<double> program, floorMs;
    std::vector<Statement> recorded;
    std::vector<bench::FloorText> texts;
    double body = 0;
    int pages = 0;
    for (int i = 0; i < o.warmup + o.runs; ++i) {
        dialogs.document = {};
        {
            bench::StatementRecorder recorder(c);
            const auto t0 = Clock::now();
            step();
            const double ms = std::chrono::duration<double, std::milli>(dialogs.shownAt - t0).count();
            recorded = std::move(recorder.statements);
            if (i >= o.warmup)
                program.push_back(ms);
        }
        if (dialogs.document.pages.empty())
            return {name, 0, 0, target, QStringLiteral("printed nothing")};
        if (texts.empty()) {
            texts = bench::printedTexts(dialogs.document);
            body = bench::bodyHeightOf(dialogs.document);
        }
        pages = dialogs.document.pageCount();
        dialogs.document = {};
        const auto t1 = Clock::now();
        const qsizetype chars = bench::runStatements(bare, recorded);
        bench::layOutFloor(texts, body);
        if (i >= o.warmup && chars >= 0)
            floorMs.push_back(msSince(t1));
    }
    keep(recorded);
    return {name, median(program), median(floorMs), target,
            QStringLiteral("%1 pages, %2 texts, %3 statements").arg(pages).arg(texts.size()).arg(recorded.size())};
}

// The quick search's prefix search over libpq's values of `column`: the
// first row whose value starts with `sought`, regardless of letter case.
int barePrefixSearch(const PGresult *r, int column, const QString &sought)
{
    for (int i = 0; i < PQntuples(r); ++i)
        if (QString::fromUtf8(PQgetvalue(r, i, column), PQgetlength(r, i, column)).startsWith(sought, Qt::CaseInsensitive))
            return i;
    return -1;
}

// The floor of the search's list: a plain table of four columns with the
// twenty rows from the found one, shown and painted.
void showFoundRows(const PGresult *r, int from, const std::vector<int> &columns)
{
    QTableWidget grid(20, int(columns.size()));
    grid.resize(560, 360);
    for (int i = 0; i < 20 && from + i < PQntuples(r); ++i)
        for (int c = 0; c < int(columns.size()); ++c)
            grid.setItem(i, c, new QTableWidgetItem(QString::fromUtf8(PQgetvalue(r, from + i, columns[size_t(c)]))));
    grid.show();
    QApplication::processEvents();
    grid.hide();
}

// ------------------------------------------------------------ the scan check

// The sequential scans in an EXPLAIN (FORMAT JSON) plan.
void collectSeqScans(const QJsonObject &plan, std::set<QString> &tables)
{
    if (plan.value(QStringLiteral("Node Type")).toString() == QLatin1String("Seq Scan"))
        tables.insert(plan.value(QStringLiteral("Relation Name")).toString());
    for (const QJsonValue &child : plan.value(QStringLiteral("Plans")).toArray())
        collectSeqScans(child.toObject(), tables);
}

bool allowedScan(const QString &table, const QByteArray &sql, const char **reason)
{
    const QByteArray text = sql.simplified().toLower();
    for (const AllowedScan &a : kAllowedScans)
        if (table == QLatin1String(a.table) && text.contains(a.statement)) {
            *reason = a.reason;
            return true;
        }
    return false;
}

// Explains each distinct statement; gives the number of sequential scans of
// large tables that are not allowed.
int checkScans(PGconn *conn)
{
    std::map<QString, double> tuples;
    PGresult *sizes = PQexec(conn, "SELECT relname, reltuples FROM pg_class WHERE relkind = 'r'"
                                   " AND relnamespace = 'public'::regnamespace");
    for (int i = 0; i < PQntuples(sizes); ++i)
        tuples[QString::fromUtf8(PQgetvalue(sizes, i, 0))] = std::atof(PQgetvalue(sizes, i, 1));
    PQclear(sizes);

    std::set<QByteArray> seen;
    int found = 0, explained = 0;
    std::printf("\nscan check: every distinct statement of the run explained; a sequential scan of a table over %.0f rows"
                " fails\n",
                kLargeTable);
    for (const Statement &s : gExplained) {
        const QByteArray text = s.sql.simplified();
        const QByteArray head = text.left(7).toLower();
        if (!(head.startsWith("select") || head.startsWith("with") || head.startsWith("update")
              || head.startsWith("delete") || head.startsWith("insert")))
            continue;
        if (!seen.insert(text + '\x01' + (s.params.empty() ? QByteArray() : s.params.front())).second)
            continue;
        std::vector<const char *> values;
        for (const QByteArray &v : s.params)
            values.push_back(v.isNull() ? nullptr : v.constData());
        const QByteArray explain = "EXPLAIN (FORMAT JSON) " + s.sql;
        PGresult *r = PQexecParams(conn, explain.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                   nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            std::printf("  not explained (%s): %s\n", PQresultErrorMessage(r), text.left(140).constData());
            PQclear(r);
            continue;
        }
        ++explained;
        const QJsonArray doc = QJsonDocument::fromJson(QByteArray(PQgetvalue(r, 0, 0))).array();
        PQclear(r);
        std::set<QString> scans;
        collectSeqScans(doc.at(0).toObject().value(QStringLiteral("Plan")).toObject(), scans);
        for (const QString &t : scans) {
            if (tuples[t] <= kLargeTable)
                continue;
            const char *reason = nullptr;
            if (allowedScan(t, s.sql, &reason)) {
                std::printf("  allowed: %s (%.0f rows), %s\n", qPrintable(t), tuples[t], reason);
                continue;
            }
            ++found;
            std::printf("  SEQ SCAN %s (%.0f rows): %s\n", qPrintable(t), tuples[t], text.left(400).constData());
        }
    }
    std::printf("%d statements explained, %d sequential scans of large tables: %s\n", explained, found,
                found ? "FAIL" : "PASS");
    return found;
}

// The run of the annual statistics as the window does it after its button:
// the cells computed and the report row written in a transaction.
void runStatistics(db::Connection &c, db::Query &report)
{
    const QHash<QString, int> cells = ComputeAnnualStatistics(c, {kFrom, kTo, false, 0});
    report.edit();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        report.fieldByName(it.key()).setAsInteger(it.value());
    report.fieldByName(QStringLiteral("m_time")).setAsString(QTime::currentTime().toString(QStringLiteral("H:mm:ss.zzz")));
    db::runInTransaction(&c, [&] { report.post(); });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {5, 1});
    bench::announceRuns(o);
    db::Connection admin;
    int rc = 0;
    bench::TimedDialogs dialogs;
    Report out;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        bench::ProgramDatabase program(kDatabase);
        TDM &dm = program.dm;
        db::Connection &c = dm.ZConnection;
        const bench::PracticeFacts facts = bench::fillPracticeDatabase(c);
        std::printf("ten-year practice: %lld rows made in %.1f s (%s)\n", facts.rows, facts.seconds,
                    qPrintable(facts.steps));
        const int user = program.loginAt(facts.bigPartner, facts.bigSite);
        db::Connection bareConnection;
        bareConnection.open(bench::serverParams(QString::fromLatin1(kDatabase)));
        PGconn *bare = bareConnection.handle();

        registerProgramWindows();
        StartupWindows windows;
        windows.create(windowCreationTable());
        auto *employees = programWindow<TFormDolgozok>();
        if (!employees)
            throw std::runtime_error("no employee register");

        // --- the register
        out.heading("the employee register");
        out.print(timeOpening(QStringLiteral("register, site of 2,000 employees"),
                              [&] { ui::Dialogs::current().exec(*employees); }, dialogs, c, bare, o));

        // --- the quick search
        {
            out.heading("the quick search (150,000 employees)");
            QuickSearchPanel panel;
            panel.resize(600, 400);
            panel.show();
            QApplication::processEvents();
            std::vector<double> load, floorLoad;
            std::vector<Statement> recorded;
            for (int i = 0; i < o.warmup + o.runs; ++i) {
                {
                    bench::StatementRecorder recorder(c);
                    const auto t0 = Clock::now();
                    panel.reload();
                    const double ms = msSince(t0);
                    recorded = std::move(recorder.statements);
                    if (i >= o.warmup)
                        load.push_back(ms);
                }
                const auto t1 = Clock::now();
                const qsizetype chars = bench::runStatements(bare, recorded);
                if (i >= o.warmup && chars >= 0)
                    floorLoad.push_back(msSince(t1));
            }
            keep(recorded);
            if (!panel.ZQueryDolgozo.active())
                throw std::runtime_error("the quick search read no list: "
                                         + (dialogs.shown.empty() ? std::string("no message")
                                                                  : dialogs.shown.back().text.toStdString()));
            out.print({QStringLiteral("quick search list read"), median(load), median(floorLoad), kTarget,
                       QStringLiteral("%1 rows").arg(panel.ZQueryDolgozo.recordCount())});
            PGresult *all = PQexec(bare, "select * from dolgozo order by nev");
            struct Sought {
                const char *name;
                QRadioButton *by;
                const char *column;
                QString typed, sought;
            };
            const Sought cases[] = {
                {"quick search by a name's first letters", panel.byNameButton, "nev", QStringLiteral("Sza"),
                 QStringLiteral("Sza")},
                {"quick search by TAJ", panel.byTajButton, "taj", QStringLiteral("104-0"), QStringLiteral("104-0")},
            };
            std::vector<int> gridColumns;
            for (const char *name : {"nev", "taj", "datum_szuletes", "anyn"})
                gridColumns.push_back(PQfnumber(all, name));
            for (const Sought &s : cases) {
                s.by->click();
                std::vector<double> prog, bareMs;
                int row = -1;
                for (int i = 0; i < o.warmup + o.runs; ++i) {
                    panel.EditFind->clear();
                    panel.ZQueryDolgozo.first();
                    QApplication::processEvents();
                    const auto t0 = Clock::now();
                    panel.EditFind->setText(s.typed);
                    QApplication::processEvents();
                    const double ms = msSince(t0);
                    const auto t1 = Clock::now();
                    row = barePrefixSearch(all, PQfnumber(all, s.column), s.sought);
                    showFoundRows(all, row, gridColumns);
                    const double b = msSince(t1);
                    if (i >= o.warmup) {
                        prog.push_back(ms);
                        bareMs.push_back(b);
                    }
                }
                out.print({QString::fromUtf8(s.name), median(prog), median(bareMs), kTarget,
                           QStringLiteral("found at row %1 of the list, bare at %2")
                               .arg(panel.ZQueryDolgozo.recNo())
                               .arg(row + 1)});
            }
            PQclear(all);
            panel.closeDatasets();
        }

        // --- the per-employee windows
        out.heading("the per-employee windows, ten years of records");
        employees->show();
        QApplication::processEvents();
        if (!employees->ZQueryDolgozo.locate(QStringLiteral("nev"), QString::fromUtf8(bench::focusName)))
            throw std::runtime_error(QStringLiteral("the employee is not listed (%1 rows, first %2, user at %3/%4)")
                                         .arg(employees->ZQueryDolgozo.recordCount())
                                         .arg(employees->ZQueryDolgozo.fieldByName(QStringLiteral("nev")).asString())
                                         .arg(dm.ZQueryUser.fieldByName(QStringLiteral("partner_kod")).asInteger())
                                         .arg(dm.ZQueryUser.fieldByName(QStringLiteral("telephely_kod")).asInteger())
                                         .toStdString());
        for (const auto &[button, caption] : kEmployeeWindows)
            out.print(timeOpening(QString::fromUtf8(caption),
                                  [&, button = button] { employees->OpenCommand(QString::fromLatin1(button)); },
                                  dialogs, c, bare, o));

        // --- the employee's prints
        out.heading("the employee's prints");
        out.print(timePrintout(QStringLiteral("data sheet"), [&] { employees->prints->PrintEmployeeData(); }, dialogs,
                               c, bare, o, kTarget));
        {
            RecordSheet &sheet = employees->prints->recordSheet();
            sheet.LoadChoices(facts.focusEmployee);
            QList<int> keys;
            for (sheet.ZQueryDolgozo_Alap_List_.first(); !sheet.ZQueryDolgozo_Alap_List_.eof();
                 sheet.ZQueryDolgozo_Alap_List_.next())
                keys << sheet.ZQueryDolgozo_Alap_List_.fieldByName(QStringLiteral("dolgozo_alap_kod")).asInteger();
            out.print(timePrintout(QStringLiteral("record sheet, ten examinations"),
                                   [&] {
                                       sheet.Load(facts.focusEmployee, keys);
                                       PreviewReport(sheet.Printout, employees);
                                   },
                                   dialogs, c, bare, o, kTarget));
        }
        {
            ExaminationCountsReport &counts = employees->prints->counts();
            out.print(timePrintout(QStringLiteral("examinations of a year (partner 1)"),
                                   [&] {
                                       counts.Collect(c, facts.bigPartner, kFrom.year(), QStringLiteral("-"));
                                       PreviewReport(counts.Printout, employees);
                                   },
                                   dialogs, c, bare, o, kTarget));
        }
        employees->hide();
        QApplication::processEvents();

        // --- the journals
        out.heading("the journals of 2025");
        const AuditStamp stamp = AuditStamp::now(QStringLiteral("admin"));
        const JournalPeriod year = JournalPeriod::period(kFrom, kTo);
        struct Build {
            const char *name;
            std::function<int()> build;
            std::function<double(int)> bare;
            double target;
        };
        const Build builds[] = {
            {"traffic journal build, a year", [&] { return BuildTrafficJournal(c, user, year, stamp); },
             [&](int rows) { return bench::bareJournalRun(bare, bench::kTrafficInput, "naplo_forgalmi", 39, rows, kFrom, kTo); },
             kJournalTarget},
            {"vaccination journal build, a year", [&] { return BuildVaccinationJournal(c, user, year, stamp); },
             [&](int rows) { return bench::bareJournalRun(bare, bench::kVaccinationInput, "naplo_oltas", 10, rows, kFrom, kTo); },
             kTarget},
        };
        for (const Build &b : builds) {
            std::vector<double> prog, bareMs;
            int rows = 0;
            for (int i = 0; i < o.warmup + o.runs; ++i) {
                bench::StatementRecorder recorder(c);
                const auto t0 = Clock::now();
                rows = b.build();
                const double p = msSince(t0);
                const double f = b.bare(rows);
                if (i >= o.warmup) {
                    prog.push_back(p);
                    bareMs.push_back(f);
                }
                if (i == 0)
                    keep(recorder.statements);
            }
            out.print({QString::fromUtf8(b.name), median(prog), median(bareMs), b.target, QStringLiteral("%1 rows").arg(rows)});
        }
        auto *traffic = programWindow<TFormNaplo_Forgalmi>();
        auto *vaccination = programWindow<TFormNaplo_Oltas>();
        if (!traffic || !vaccination)
            throw std::runtime_error("no journal window");
        const JournalPeriod month = JournalPeriod::period(kFrom, kMonthEnd);
        BuildTrafficJournal(c, user, month, stamp);
        BuildVaccinationJournal(c, user, year, stamp);
        traffic->show();
        QApplication::processEvents();
        out.print(timePrintout(QStringLiteral("traffic journal printout, January"),
                               [&] {
                                   traffic->ReopenJournal(false);
                                   traffic->PrintJournal();
                               },
                               dialogs, c, bare, o, kTarget));
        traffic->hide();
        vaccination->show();
        QApplication::processEvents();
        out.print(timePrintout(QStringLiteral("vaccination journal printout, a year"),
                               [&] { vaccination->PrintJournal(); }, dialogs, c, bare, o, kLayoutTarget));
        vaccination->hide();

        // --- the annual statistics
        out.heading("the annual statistics of 2025");
        {
            c.execScript(QStringLiteral("INSERT INTO naplo_statisztika (naplo_statisztika_userkod, datum_kezdes,"
                                        " datum_befejezes) VALUES (%1, '2025-01-01', '2025-12-31')")
                             .arg(user));
            db::Query row(&c);
            row.sql = {QStringLiteral("select * "), QStringLiteral("from naplo_statisztika"),
                       QStringLiteral("where (naplo_statisztika_userkod=:u)")};
            row.setParam(QStringLiteral("u"), user);
            row.open();
            StatisticsReport printout(row);
            out.print(timePrintout(QStringLiteral("statistics computed, saved and printed"),
                                   [&] {
                                       runStatistics(c, row);
                                       PreviewReport(printout.Statistics, nullptr);
                                   },
                                   dialogs, c, bare, o, kLayoutTarget));
        }
        // The patients' list last: each opening moves the user's working
        // partner to the patients and back (two saves of the user's row).
        out.heading("the employee register in patient mode");
        programState().PaciensMod = true;
        out.print(timeOpening(QStringLiteral("register, the patients' list (20,000)"),
                              [&] { ui::Dialogs::current().exec(*employees); }, dialogs, c, bare, o));
        programState().PaciensMod = false;
        std::printf("\nfloors: windows = a plain Qt window of the same widgets + the statements with libpq;"
                    " prints = the statements with libpq + the texts laid out; builds = the bare read and COPY\n");
        if (out.over())
            rc = 2;
        if (checkScans(bare) > 0)
            rc = 2;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
