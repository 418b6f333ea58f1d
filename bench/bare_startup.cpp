// The start-up benchmark's baseline: the least a Qt Widgets program must do
// to get where ZenkaNet's start-up gets. It connects to the database with
// libpq, looks up each table that SQL/Create.ini lists in the catalogue (the
// query ZenkaNet sends, as a bound parameter), and shows one window. When the
// window is shown it writes the window's object name as a line to stdout, as
// ZenkaNet's ZENKA_SHOWN_LOG seam does, and waits until it is ended.
//
//   bare_startup <program folder>      (PGHOST, PGPORT, PGUSER, PGPASSWORD,
//                                       PGDATABASE name the database)
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cstdio>
#include <libpq-fe.h>

namespace {

class Window : public QDialog {
protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        std::printf("%s\n", qPrintable(objectName()));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_startup <program folder>\n");
        return 2;
    }
    // The connection values come from the environment (libpq's own variables).
    PGconn *c = PQconnectdb("connect_timeout=10 client_encoding=UTF8");
    if (PQstatus(c) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(c));
        return 1;
    }
    QFile list(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/SQL/Create.ini"));
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no SQL/Create.ini\n");
        return 1;
    }
    int found = 0;
    for (const QByteArray &raw : list.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        const QByteArray table = line.left(line.indexOf(':'));
        const char *values[] = {table.constData()};
        PGresult *r = PQexecParams(c,
                                   "select * from information_schema.tables where table_name = $1 "
                                   "and table_schema = 'public'",
                                   1, nullptr, values, nullptr, nullptr, 0);
        found += PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
        PQclear(r);
    }

    Window w;
    w.setObjectName(QStringLiteral("BareWindow"));
    w.setWindowTitle(QStringLiteral("Belépés"));
    auto *layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("%1 tábla megvan").arg(found)));
    layout->addWidget(new QLineEdit);
    w.show();
    const int rc = app.exec();
    PQfinish(c);
    return rc;
}
