// Times the BNO picker's creation (its window and its tree, built from the
// whole installed BNO list through the dataset layer) against a bare
// program's tree: libpq rows of the same query turned into plain
// QTreeWidgetItems of the same texts and added to a QTreeWidget at once.
//
// It creates the database zenka_codetree_bench on the server named by PGHOST,
// PGPORT and PGUSER (PGPASSWORD when set), loads the project's creation
// script of fixdata_bno into it, runs both sides in turn, prints the medians
// and drops the database again.
//
//   codetree_bench [--runs N] [--warmup N]
#include "bench/BenchSupport.h"
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "employers/codes/TFormFixdata_BNO.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QFile>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <memory>
#include <vector>

using namespace zenka;
using bench::env;
using bench::median;
using bench::serverParams;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_codetree_bench";
const char *const kSql = "select bno, megnevezes\nfrom fixdata_bno\norder by bno collate \"C\"";
constexpr double kTarget = 1.5;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The program: the picker as the start-up makes it.
double programRun(size_t &nodes)
{
    const auto t0 = Clock::now();
    auto picker = std::make_unique<TFormFixdata_BNO>();
    const double ms = msSince(t0);
    nodes = picker->nodes().size();
    return ms;
}

// The bare side: the same query through libpq, the node texts of the 2- to
// 4-character codes, added at once as plain items (the BNO list has only
// 4-character ones, which the picker puts at the root too).
double bareRun(PGconn *conn, size_t &nodes)
{
    const auto t0 = Clock::now();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    PGresult *r = PQexecParams(conn, kSql, 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int codeColumn = PQfnumber(r, "bno");
    const int nameColumn = PQfnumber(r, "megnevezes");
    QList<QTreeWidgetItem *> items;
    const int rows = PQntuples(r);
    items.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const QString code = QString::fromUtf8(PQgetvalue(r, i, codeColumn), PQgetlength(r, i, codeColumn));
        if (code.size() < 2 || code.size() > 4)
            continue;
        items << new QTreeWidgetItem(
            QStringList{code + QLatin1Char(' ') +
                        QString::fromUtf8(PQgetvalue(r, i, nameColumn), PQgetlength(r, i, nameColumn))});
    }
    PQclear(r);
    tree->addTopLevelItems(items);
    const double ms = msSince(t0);
    nodes = size_t(items.size());
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv);
    bench::announceRuns(o);
    db::Connection admin;
    int rc = 0;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        {
            QFile script(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/fixdata_bno.sql"));
            if (!script.open(QIODevice::ReadOnly))
                throw std::runtime_error("fixdata_bno.sql is missing");
            db::Connection c;
            c.open(serverParams(QString::fromLatin1(kDatabase)));
            c.execScript(QString::fromUtf8(script.readAll()));
        }
        TDM dm;
        dm.ZConnection.open(serverParams(QString::fromLatin1(kDatabase)));
        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        std::vector<double> program, baseline;
        size_t programNodes = 0, bareNodes = 0;
        for (int i = 0; i < o.warmup + o.runs; ++i) {
            const double p = programRun(programNodes);
            const double b = bareRun(bare.handle(), bareNodes);
            if (i >= o.warmup) {
                program.push_back(p);
                baseline.push_back(b);
            }
        }
        const double pm = median(program), bm = median(baseline);
        std::printf("%-40s %10s %8s\n", "case", "median ms", "nodes");
        std::printf("%-40s %10.2f %8zu\n", "BNO picker (window and tree)", pm, programNodes);
        std::printf("%-40s %10.2f %8zu\n", "libpq rows as plain QTreeWidgetItems", bm, bareNodes);
        std::printf("\nratio %.2fx, target %.2fx: %s\n", pm / bm, kTarget, pm / bm <= kTarget ? "PASS" : "OVER");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
