// Times the opening of the per-employee windows ("Alapstátusz",
// "Munkaköri/szakmai", "Gépjármű vezetői", "Labor") as the employee
// register's buttons open them through the window table, for an employee
// with 20 baseline examinations, each with its fitness and driver opinions
// and a laboratory record with its blood and urine results. An opening is
// timed from the button to the window shown and painted; the first opening
// (which makes the window) and later ones are told apart.
//
// The floor of an opening: a plain Qt window with as many widgets of the same
// Qt classes (the same tree, geometry and texts, grids with the same cells)
// built, shown and painted, and the statements the window ran, recorded
// from its connection, run again with libpq (every value read into a
// QString). Target: at most 2x the floor.
//
// It creates the database zenka_window_bench on the server named by PGHOST,
// PGPORT and PGUSER (PGPASSWORD when set), makes the schema as the program's
// first start does, fills it, runs both sides in turn, prints the medians
// and drops the database.
//
//   window_open_bench [--runs N] [--warmup N] [--statements 1]
// (--statements 1 also lists each window's statements of an opening)
#include "app/ProgramWindows.h"
#include "bench/BenchSupport.h"
#include "bench/RecordedStatements.h"
#include "bench/ProgramDatabase.h"
#include "core/startup/Startup.h"
#include "core/startup/ProgramWindow.h"
#include "employees/register/TFormDolgozok.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <chrono>
#include <cstdio>
#include <libpq-fe.h>
#include <map>

using namespace zenka;
using bench::median;
using bench::msSince;
using bench::serverParams;
using bench::runStatements;
using bench::Statement;

namespace {

using Clock = std::chrono::steady_clock;
const char *const kDatabase = "zenka_window_bench";
constexpr double kTarget = 2.0;

struct Opened {
    const char *caption;
    const char *button;
};
const Opened kWindows[] = {
    {"Alapstátusz", "SpeedButton1"},
    {"Munkaköri/szakmai", "SpeedButton5"},
    {"Gépjármű vezetői", "SpeedButton6"},
    {"Labor", "SpeedButton19"},
};

// A partner with its site, 300 employees,
// and the bench's employee with 20 yearly examinations and their records.
void fill(db::Connection &c)
{
    c.execScript(QStringLiteral(
        "INSERT INTO tulajdonos (nev) VALUES ('Próba Rendelő');"
        "INSERT INTO partner (nev, isz, telepules, cim) VALUES ('Kalap Kft.', '6720', 'Szeged', 'Fő tér 1.');"
        "INSERT INTO telephely (telephely_pkod, nev, isz, telepules, cim)"
        " SELECT partner_kod, 'Központ', '6720', 'Szeged', 'Fő tér 1.' FROM partner;"
        "INSERT INTO dolgozo (nev, dolgozo_pkod, dolgozo_tkod, feosztaly, okmany, statusz, datum_szuletes, taj,"
        " anyn, szuletes_hely)"
        " SELECT CASE WHEN i = 150 THEN 'Aladár Kovács' ELSE 'Dolgozó ' || lpad(i::text, 3, '0') END,"
        " telephely_pkod, telephely_kod, 'A', 'TAJ szám (xxx-xxx-xxx)', 'Munkában', date '1970-01-01' + i * 30,"
        " '123-456-788', 'Nagy Anna', 'Szeged' FROM telephely, generate_series(1, 300) i;"
        "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, datum_kelt, naploszam,"
        " vizsgalatfajta, has, idegrendszer, mozgasszervek, magassag, testsuly, vernyomas, pulzus, szem_egyeb)"
        " SELECT dolgozo_pkod, dolgozo_tkod, dolgozo_kod, date '2006-03-01' + y * 365, 'N-' || y,"
        " 'Időszakos munkaköri', 'Puha, betapintható, nyomásérzékenység nincs.', 'Ép, góctünet nincs.',"
        " 'Szabad mozgások.', '178', '82', '130/80', '72', 'Szemüveget hord. ' || repeat('Panaszmentes. ', 8)"
        " FROM dolgozo, generate_series(0, 19) y WHERE nev = 'Aladár Kovács';"
        "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
        " datum_kelt, naploszam, fajta, alkalmas)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        " 'időszakos', 'alkalmas' FROM dolgozo_alap;"
        "INSERT INTO dolgozo_gepalk (dolgozo_gepalk_pkod, dolgozo_gepalk_tkod, dolgozo_gepalk_dkod, dolgozo_gepalk_akod,"
        " datum_kelt, naploszam, alkalmas)"
        " SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt, naploszam,"
        " 'alkalmas' FROM dolgozo_alap;"
        "INSERT INTO dolgozo_labor (dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod, dolgozo_labor_akod,"
        " datum_kelt) SELECT dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, datum_kelt"
        " FROM dolgozo_alap;"
        "INSERT INTO dolgozo_labor_ver (dolgozo_labor_ver_pkod, dolgozo_labor_ver_tkod, dolgozo_labor_ver_dkod,"
        " dolgozo_labor_ver_lkod) SELECT dolgozo_labor_pkod, dolgozo_labor_tkod, dolgozo_labor_dkod, dolgozo_labor_kod"
        " FROM dolgozo_labor;"
        "INSERT INTO dolgozo_labor_vizelet (dolgozo_labor_vizelet_pkod, dolgozo_labor_vizelet_tkod,"
        " dolgozo_labor_vizelet_dkod, dolgozo_labor_vizelet_lkod) SELECT dolgozo_labor_pkod, dolgozo_labor_tkod,"
        " dolgozo_labor_dkod, dolgozo_labor_kod FROM dolgozo_labor;"
        "ANALYZE;"));
}

int scalarInt(db::Connection &c, const char *sql) { return std::atoi(PQgetvalue(c.exec(QString::fromLatin1(sql)).get(), 0, 0)); }

// Each modal window is shown and painted, the time taken, and closed.
class TimedDialogs : public ui::ScriptedDialogs {
public:
    int exec(QDialog &dialog) override
    {
        ++modalCount;
        dialog.show();
        QApplication::processEvents();
        shownAt = Clock::now();
        if (inspect)
            inspect(dialog);   // after the time is taken
        dialog.hide();
        QApplication::processEvents();
        return QDialog::Rejected;
    }
    Clock::time_point shownAt;
    std::function<void(QDialog &)> inspect;
};

// ------------------------------------------------------------ the floor

// What the floor builds for one widget of the window: its nearest Qt class,
// its place in the tree, its geometry and texts.
struct FloorWidget {
    enum Kind { Plain, Label, LineEdit, PlainText, RichText, Combo, Date, Spin, Check, Radio, Tool, Push, Group,
                Frame, Tabs, TabPage, Stack, Scroll, Grid, Splitter };
    Kind kind = Plain;
    int parent = -1;   // index in the list; -1: the window
    QRect geometry;
    bool visible = true;
    QString text;
    int items = 0;
    std::vector<QStringList> cells;   // grids: rows of column texts
    QStringList headers;
};

bool internalWidget(const QWidget *w) { return w->objectName().startsWith(QLatin1String("qt_")); }

FloorWidget::Kind kindOf(const QWidget *w)
{
    using K = FloorWidget;
    if (qobject_cast<const QTabWidget *>(w)) return K::Tabs;
    if (qobject_cast<const QAbstractItemView *>(w)) return K::Grid;
    if (qobject_cast<const QPlainTextEdit *>(w)) return K::PlainText;
    if (qobject_cast<const QTextEdit *>(w)) return K::RichText;
    if (qobject_cast<const QScrollArea *>(w)) return K::Scroll;
    if (qobject_cast<const QLineEdit *>(w)) return K::LineEdit;
    if (qobject_cast<const QComboBox *>(w)) return K::Combo;
    if (qobject_cast<const QDateTimeEdit *>(w)) return K::Date;
    if (qobject_cast<const QAbstractSpinBox *>(w)) return K::Spin;
    if (qobject_cast<const QCheckBox *>(w)) return K::Check;
    if (qobject_cast<const QRadioButton *>(w)) return K::Radio;
    if (qobject_cast<const QToolButton *>(w)) return K::Tool;
    if (qobject_cast<const QPushButton *>(w)) return K::Push;
    if (qobject_cast<const QGroupBox *>(w)) return K::Group;
    if (qobject_cast<const QLabel *>(w)) return K::Label;
    if (qobject_cast<const QSplitter *>(w)) return K::Splitter;
    if (qobject_cast<const QStackedWidget *>(w)) return K::Stack;
    if (qobject_cast<const QFrame *>(w)) return K::Frame;
    return K::Plain;
}

// Whether Qt makes the widget's children itself (they are not copied).
bool composite(FloorWidget::Kind k)
{
    using K = FloorWidget;
    return k == K::Grid || k == K::PlainText || k == K::RichText || k == K::LineEdit || k == K::Combo || k == K::Date
           || k == K::Spin;
}

// The window's widget tree as the floor rebuilds it.
std::vector<FloorWidget> describe(QWidget &window)
{
    std::vector<FloorWidget> out;
    std::map<const QWidget *, int> index;
    std::function<void(QWidget *, int)> walk = [&](QWidget *w, int parent) {
        for (QObject *o : w->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (!c || c->isWindow())
                continue;
            // The pages of a tab widget and the contents of a scroll area sit
            // in Qt's own widgets; the floor puts them in the same place.
            if (internalWidget(c)) {
                if (qobject_cast<QStackedWidget *>(c) || c->objectName() == QLatin1String("qt_scrollarea_viewport"))
                    walk(c, parent);
                continue;
            }
            FloorWidget f;
            f.kind = kindOf(c);
            f.parent = parent;
            f.geometry = c->geometry();
            f.visible = c->isVisibleTo(&window);
            if (parent >= 0 && out[size_t(parent)].kind == FloorWidget::Tabs)
                f.kind = FloorWidget::TabPage;
            if (auto *l = qobject_cast<QLabel *>(c)) f.text = l->text();
            if (auto *e = qobject_cast<QLineEdit *>(c)) f.text = e->text();
            if (auto *b = qobject_cast<QAbstractButton *>(c)) f.text = b->text();
            if (auto *g = qobject_cast<QGroupBox *>(c)) f.text = g->title();
            if (auto *p = qobject_cast<QPlainTextEdit *>(c)) f.text = p->toPlainText();
            if (auto *t = qobject_cast<QTextEdit *>(c)) f.text = t->toPlainText();
            if (auto *cb = qobject_cast<QComboBox *>(c)) {
                f.items = cb->count();
                f.text = cb->currentText();
            }
            if (f.kind == FloorWidget::TabPage) {
                auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget() : w);
                for (QWidget *t = c->parentWidget(); t && !tabs; t = t->parentWidget())
                    tabs = qobject_cast<QTabWidget *>(t);
                if (tabs)
                    f.text = tabs->tabText(tabs->indexOf(c));
            }
            if (auto *v = qobject_cast<QAbstractItemView *>(c); v && v->model()) {
                const QAbstractItemModel &m = *v->model();
                for (int col = 0; col < m.columnCount(); ++col)
                    f.headers << m.headerData(col, Qt::Horizontal).toString();
                for (int r = 0; r < m.rowCount(); ++r) {
                    QStringList row;
                    for (int col = 0; col < m.columnCount(); ++col)
                        row << m.index(r, col).data().toString();
                    f.cells.push_back(row);
                }
            }
            const int at = int(out.size());
            out.push_back(std::move(f));
            index[c] = at;
            if (!composite(out[size_t(at)].kind))
                walk(c, at);
        }
    };
    walk(&window, -1);
    return out;
}

// Builds the described window, shows and paints it; gives the widget count.
int buildFloorWindow(const std::vector<FloorWidget> &tree, QSize size)
{
    using K = FloorWidget;
    QDialog window;
    window.resize(size);
    std::vector<QWidget *> made(tree.size(), nullptr);
    for (size_t i = 0; i < tree.size(); ++i) {
        const FloorWidget &f = tree[i];
        QWidget *parent = f.parent < 0 ? &window : made[size_t(f.parent)];
        QWidget *w = nullptr;
        switch (f.kind) {
        case K::Label: w = new QLabel(f.text, parent); break;
        case K::LineEdit: w = new QLineEdit(f.text, parent); break;
        case K::PlainText: w = new QPlainTextEdit(f.text, parent); break;
        case K::RichText: {
            auto *t = new QTextEdit(parent);
            t->setPlainText(f.text);
            w = t;
            break;
        }
        case K::Combo: {
            auto *c = new QComboBox(parent);
            for (int k = 0; k < f.items; ++k)
                c->addItem(k == 0 ? f.text : QString::number(k));
            w = c;
            break;
        }
        case K::Date: w = new QDateEdit(QDate::currentDate(), parent); break;
        case K::Spin: w = new QSpinBox(parent); break;
        case K::Check: w = new QCheckBox(f.text, parent); break;
        case K::Radio: w = new QRadioButton(f.text, parent); break;
        case K::Tool: {
            auto *b = new QToolButton(parent);
            b->setText(f.text);
            w = b;
            break;
        }
        case K::Push: w = new QPushButton(f.text, parent); break;
        case K::Group: w = new QGroupBox(f.text, parent); break;
        case K::Frame: w = new QFrame(parent); break;
        case K::Tabs: w = new QTabWidget(parent); break;
        case K::TabPage: {
            w = new QWidget;
            if (auto *tabs = qobject_cast<QTabWidget *>(parent))
                tabs->addTab(w, f.text);
            else
                w->setParent(parent);
            break;
        }
        case K::Stack: w = new QStackedWidget(parent); break;
        case K::Scroll: w = new QScrollArea(parent); break;
        case K::Splitter: w = new QSplitter(parent); break;
        case K::Grid: {
            const int columns = int(f.headers.size());
            auto *g = new QTableWidget(int(f.cells.size()), columns, parent);
            g->setHorizontalHeaderLabels(f.headers);
            for (int r = 0; r < int(f.cells.size()); ++r)
                for (int col = 0; col < columns; ++col)
                    g->setItem(r, col, new QTableWidgetItem(f.cells[size_t(r)][col]));
            w = g;
            break;
        }
        case K::Plain: w = new QWidget(parent); break;
        }
        if (f.kind != K::TabPage)
            w->setGeometry(f.geometry);
        if (!f.visible)
            w->hide();
        made[i] = w;
    }
    window.show();
    QApplication::processEvents();
    const int count = int(window.findChildren<QWidget *>().size());
    window.hide();
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::RunOptions o = bench::parseRunOptions(argc, argv, {9, 1});
    bench::announceRuns(o);
    const bool listStatements = bench::intOption(argc, argv, "--statements", 0, 0) != 0;
    db::Connection admin;
    int rc = 0;
    TimedDialogs dialogs;
    try {
        bench::openQuietlyAndRecreate(admin, kDatabase);
        bench::ProgramDatabase program(kDatabase);
        TDM &dm = program.dm;
        fill(dm.ZConnection);
        program.loginAt(scalarInt(dm.ZConnection, "SELECT partner_kod FROM partner"),
                        scalarInt(dm.ZConnection, "SELECT telephely_kod FROM telephely"));

        registerProgramWindows();
        StartupWindows windows;
        windows.create(windowCreationTable());
        auto *employees = programWindow<TFormDolgozok>();
        if (!employees)
            throw std::runtime_error("no employee register");
        employees->show();
        QApplication::processEvents();
        if (!employees->ZQueryDolgozo.locate(QStringLiteral("nev"), QStringLiteral("Aladár Kovács")))
            throw std::runtime_error("the employee is not listed");

        db::Connection bare;
        bare.open(serverParams(QString::fromLatin1(kDatabase)));
        std::printf("%-22s %9s %9s %9s %6s %6s %8s %7s\n", "window", "first ms", "open ms", "floor ms", "stmts",
                    "rows", "widgets", "ratio");
        for (const Opened &w : kWindows) {
            // The first opening makes the window; it also gives the floor its
            // tree and statements.
            std::vector<FloorWidget> tree;
            QSize size;
            int gridRows = 0;
            dialogs.inspect = [&](QDialog &d) {
                tree = describe(d);
                size = d.size();
                for (const FloorWidget &f : tree)
                    gridRows += int(f.cells.size());
            };
            const auto t0 = Clock::now();
            employees->OpenCommand(QString::fromLatin1(w.button));
            const double first = std::chrono::duration<double, std::milli>(dialogs.shownAt - t0).count();
            dialogs.inspect = nullptr;
            if (tree.empty())
                throw std::runtime_error(std::string(w.caption) + " did not open");

            std::vector<double> program, floorMs;
            int widgets = 0;
            size_t statements = 0;
            std::vector<Statement> run;
            for (int i = 0; i < o.warmup + o.runs; ++i) {
                // The statements up to the window shown (not those of its close).
                run.clear();
                {
                    bench::StatementRecorder recorder(dm.ZConnection);
                    dialogs.inspect = [&](QDialog &) { run = recorder.statements; };
                    const auto t1 = Clock::now();
                    employees->OpenCommand(QString::fromLatin1(w.button));
                    const double opened = std::chrono::duration<double, std::milli>(dialogs.shownAt - t1).count();
                    dialogs.inspect = nullptr;
                    if (i >= o.warmup)
                        program.push_back(opened);
                }
                statements = run.size();
                const auto t2 = Clock::now();
                const qsizetype chars = runStatements(bare.handle(), run);
                widgets = buildFloorWindow(tree, size);
                const double f = msSince(t2);
                if (i >= o.warmup && chars >= 0)
                    floorMs.push_back(f);
            }
            if (listStatements)
                for (const Statement &s : run)
                    std::printf("    %s\n", s.sql.simplified().left(160).constData());
            const double pm = median(program), fm = median(floorMs);
            std::printf("%-22s %9.1f %9.1f %9.1f %6zu %6d %8d %6.2fx %s\n", w.caption, first, pm, fm, statements,
                        gridRows, widgets, pm / fm, pm / fm <= kTarget ? "PASS" : "OVER");
            if (pm / fm > kTarget)
                rc = 2;
        }
        std::printf("target %.2fx the floor (a window of the same widgets built and shown, its statements run with libpq)\n",
                    kTarget);
        employees->hide();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        rc = 1;
    }
    return bench::dropDatabase(admin, kDatabase, rc);
}
