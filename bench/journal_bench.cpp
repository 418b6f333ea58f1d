// Times the two journal builds over a year of a practice: the traffic
// journal over 50,000 baseline examinations with their opinions, 10,000
// vaccinations and 10,000 care records, and the vaccination journal over the
// same year, each from the build call to its commit; against one bare libpq
// pass that reads the same input rows (every value into a QString) and
// COPYs as many journal rows in one transaction.
//
// Then the two journals' printouts over two weeks of the year, as the
// windows print them (F6, to the prepared preview; the traffic journal's
// printout is its list, read again first), against one bare libpq run of the
// statements the print ran (every value into a QString), and against the
// floor: those statements with the printout's texts laid out in their fonts
// onto pages of the same size (bench/LayoutFloor.h).
//
// It creates the database zenka_journal_bench on the server named by PGHOST,
// PGPORT and PGUSER (PGPASSWORD when set), makes the schema as the program's
// first start does, fills it, runs both sides in turn, prints the medians
// and drops the database again.
//
//   journal_bench [--runs N] [--warmup N]
#include "app/ProgramWindows.h"
#include "bench/BenchSupport.h"
#include "bench/JournalFloor.h"
#include "bench/LayoutFloor.h"
#include "bench/ProgramDatabase.h"
#include "bench/RecordedStatements.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "journals/daybooks/TFormNaplo_Forgalmi.h"
#include "journals/daybooks/TFormNaplo_Oltas.h"
#include "journals/daybooks/TrafficJournal.h"
#include "journals/daybooks/VaccinationJournal.h"
#include "platform/db/Connection.h"
#include "platform/db/CopyData.h"
#include "platform/db/ResultRows.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>

using namespace zenka;
using bench::median;
using bench::serverParams;
using bench::runStatements;
using bench::Statement;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_journal_bench";
constexpr double kTarget = 2.0;
constexpr double kFloorTarget = 1.5;
const QDate kFrom(2025, 1, 1), kTo(2025, 12, 31);
const QDate kPrintTo(2025, 1, 14);

using bench::msSince;

// Ten partners with a site each, 10,000 employees, 50,000 periodic baseline
// examinations over the year with an opinion each; 10,000 of them include a
// vaccination; 10,000 care records on the employees' examination days.
void fill(db::Connection &c)
{
    c.execScript(QStringLiteral(
        "INSERT INTO partner (nev, isz, telepules, cim) SELECT 'Üzem ' || p, '9021', 'Győr', 'Gyár u. 1.'"
        " FROM generate_series(1, 10) p;"
        "INSERT INTO telephely (telephely_pkod, nev) SELECT partner_kod, 'Központ' FROM partner;"
        "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, datum_szuletes)"
        " SELECT 1 + i % 10, 1 + i % 10, (array['Kovács','Nagy','Szabó','Tóth','Horváth','Varga'])[1 + i % 6] || ' ' ||"
        "  (array['Anna','Béla','Csilla','Dénes','Erika','Ferenc','Gábor'])[1 + (i / 6) % 7] || ' ' || i,"
        "  date '1960-01-01' + i FROM generate_series(1, 10000) i;"
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
        "  vizsgalatfajta, oltas)"
        " SELECT d.dolgozo_pkod, d.dolgozo_tkod, d.dolgozo_kod, date '2025-01-01' + (i * 7) % 365,"
        "  to_char(date '2025-01-01' + (i * 7) % 365, 'YYYYMMDD') || '/' || (1 + i / 365),"
        "  'Időszakos munkaköri', i % 5 = 0"
        " FROM generate_series(0, 49999) i JOIN dolgozo d ON d.dolgozo_kod = 1 + i % 10000;"
        "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
        "  datum_kelt, naploszam, fajta, alkalmas)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  'időszakos', CASE WHEN dolgozo_alap_kod % 13 = 0 THEN 'nem alkalmas' ELSE 'alkalmas' END FROM dolgozo_alap;"
        "INSERT INTO dolgozo_oltas (dolgozo_oltas_pkod, dolgozo_oltas_tkod, dolgozo_oltas_dkod, dolgozo_oltas_akod,"
        "  datum_kelt, naploszam, b_influenza, s_influenza, r_influenza, b_hepatitisb)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        "  true, 'Vaxigrip', 'VX-' || dolgozo_alap_kod, dolgozo_alap_kod % 3 = 0 FROM dolgozo_alap WHERE oltas;"
        "INSERT INTO dolgozo_ellatas (dolgozo_ellatas_pkod, dolgozo_ellatas_tkod, dolgozo_ellatas_dkod, datum_kelt,"
        "  baleset, e_ekg)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, true, dolgozo_alap_kod % 2 = 0"
        " FROM dolgozo_alap WHERE dolgozo_alap_kod % 5 = 1;"
        "ANALYZE;"));
}

// The preview's exec: the time it is reached and the prepared document.
class PreviewDialogs : public ui::ScriptedDialogs {
public:
    int exec(QDialog &dialog) override
    {
        ++modalCount;
        reachedAt = Clock::now();
        if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&dialog))
            document = preview->document();
        return QDialog::Rejected;
    }
    Clock::time_point reachedAt;
    report::Document document;
};

// Times a journal window's printout (its F6) against the bare statements and
// the floor; false when over the floor's target.
bool timePrintout(const char *name, JournalWindow &window, bool readsItsList, db::Connection &c, PGconn *bare,
                  PreviewDialogs &dialogs, const bench::RunOptions &o)
{
    std::vector<Statement> recorded;
    std::vector<double> program, baseline, floorMs;
    std::vector<bench::FloorText> texts;
    double body = 0;
    int pages = 0, floorPages = 0;
    for (int i = 0; i < o.warmup + o.runs; ++i) {
        double p = 0;
        {
            bench::StatementRecorder recorder(c);
            const auto t0 = Clock::now();
            if (readsItsList)
                window.ReopenJournal(false);
            window.PrintJournal();
            p = std::chrono::duration<double, std::milli>(dialogs.reachedAt - t0).count();
            recorded = std::move(recorder.statements);
        }
        if (texts.empty()) {
            texts = bench::printedTexts(dialogs.document);
            body = bench::bodyHeightOf(dialogs.document);
        }
        pages = dialogs.document.pageCount();
        dialogs.document = {};
        const auto t1 = Clock::now();
        qsizetype chars = runStatements(bare, recorded);
        const double b = msSince(t1);
        const auto t2 = Clock::now();
        chars += runStatements(bare, recorded);
        floorPages = bench::layOutFloor(texts, body);
        const double f = msSince(t2);
        if (i >= o.warmup && chars >= 0) {
            program.push_back(p);
            baseline.push_back(b);
            floorMs.push_back(f);
        }
    }
    const double pm = median(program), bm = median(baseline), fm = median(floorMs);
    std::printf("%-34s %12.1f %12.1f %8d %6.2fx       (%zu statements; no target: they lay nothing out)\n", name, pm,
                bm, pages, pm / bm, recorded.size());
    std::printf("%-34s %12.1f %12.1f %8zu %6.2fx %s  (floor: %zu texts on %d pages)\n", "  against the floor", pm, fm,
                texts.size(), pm / fm, pm / fm <= kFloorTarget ? "PASS" : "OVER", texts.size(), floorPages);
    return pm / fm <= kFloorTarget;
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
    PreviewDialogs dialogs;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        bench::ProgramDatabase program(kDatabase);
        db::Connection &c = program.dm.ZConnection;
        fill(c);
        const int user = program.loginAt(1, 1);
        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        const AuditStamp stamp = AuditStamp::now(QStringLiteral("admin"));
        const JournalPeriod year = JournalPeriod::period(kFrom, kTo);

        struct Case {
            const char *name;
            std::function<int()> build;
            std::function<double(int rows)> bare;
        };
        const Case cases[] = {
            {"traffic journal, a year",
             [&] { return BuildTrafficJournal(c, user, year, stamp); },
             [&](int rows) { return bench::bareJournalRun(bare.handle(), bench::kTrafficInput, "naplo_forgalmi", 39, rows, kFrom, kTo); }},
            {"vaccination journal, a year",
             [&] { return BuildVaccinationJournal(c, user, year, stamp); },
             [&](int rows) { return bench::bareJournalRun(bare.handle(), bench::kVaccinationInput, "naplo_oltas", 10, rows, kFrom, kTo); }},
        };
        std::printf("%-34s %12s %12s %8s %7s\n", "case", "build ms", "bare ms", "rows", "ratio");
        for (const Case &k : cases) {
            std::vector<double> program, baseline;
            int rows = 0;
            for (int i = 0; i < o.warmup + o.runs; ++i) {
                const auto t0 = Clock::now();
                rows = k.build();
                const double p = msSince(t0);
                const double b = k.bare(rows);
                if (i >= o.warmup) {
                    program.push_back(p);
                    baseline.push_back(b);
                }
            }
            const double pm = median(program), bm = median(baseline);
            std::printf("%-34s %12.1f %12.1f %8d %6.2fx %s\n", k.name, pm, bm, rows, pm / bm,
                        pm / bm <= kTarget ? "PASS" : "OVER");
            if (pm / bm > kTarget)
                rc = 2;
        }
        std::printf("target %.2fx\n", kTarget);

        // The printouts, from the windows of the window table.
        registerProgramWindows();
        StartupWindows windows;
        windows.create(windowCreationTable());
        const JournalPeriod twoWeeks = JournalPeriod::period(kFrom, kPrintTo);
        std::printf("\n%-34s %12s %12s %8s %7s\n", "printout, 1-14 January", "print ms", "bare ms", "pages", "ratio");
        auto *traffic = programWindow<TFormNaplo_Forgalmi>();
        auto *vaccination = programWindow<TFormNaplo_Oltas>();
        if (!traffic || !vaccination)
            throw std::runtime_error("no journal window");
        BuildTrafficJournal(c, user, twoWeeks, stamp);
        BuildVaccinationJournal(c, user, twoWeeks, stamp);
        for (auto [name, window, readsList] : {std::tuple<const char *, JournalWindow *, bool>{"traffic journal printout", traffic, true},
                                                {"vaccination journal printout", vaccination, false}}) {
            window->show();
            QApplication::processEvents();
            if (!timePrintout(name, *window, readsList, c, bare.handle(), dialogs, o))
                rc = 2;
            window->hide();
        }
        std::printf("printout target %.2fx the floor\n", kFloorTarget);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
