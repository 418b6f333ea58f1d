// Starts the built ZenkaNet as a process in a program folder of its own and
// checks how the start-up ends. Message boxes go to a file and the printers are
// given, through the program's test seams.
#include "tests/app/ProgramFolder.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace zenka;
using zenka::test::ProgramFolder;

namespace {

const QString kConnectionMessage = QStringLiteral("Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!");

int tableCount(const test::TestDatabase &database)
{
    // Counts on a connection of its own, apart from the program's. A count query gives one row
    // even when there are no tables, so row 0 can be read without a check.
    auto c = database.connect();
    db::ResultPtr r = c->exec("select count(*) from information_schema.tables where table_schema = 'public'");
    return QString::fromUtf8(PQgetvalue(r.get(), 0, 0)).toInt();
}

} // namespace

TEST(ProgramStart, GoodStartBuildsTheSchemaAndEnds)
{
    test::TestDatabase database;
    ProgramFolder folder(database.params());
    // The call returns when the process has ended, so the schema is looked at in its final state.
    const auto r = folder.run("PDF");
    EXPECT_EQ(r.exitCode, 0);
    // No download server is set: from the splash straight to the login, no
    // box on the way (closing the login ends the run).
    EXPECT_EQ(r.messages, QStringList{"[FormConnect]"}) << r.messages.join(" | ").toStdString();
    auto c = database.connect();
    for (const char *table : {"zenka_user", "tulajdonos", "partner", "telephely", "fixdata_helyseg"}) {
        // to_regclass gives null for a missing table instead of an error, so the query still
        // answers and the check fails with that table's name.
        db::ResultPtr res = c->exec(QStringLiteral("select to_regclass('public.%1') is not null").arg(table));
        EXPECT_STREQ(PQgetvalue(res.get(), 0, 0), "t") << table;
    }
}

TEST(ProgramStart, BadPortStopsBeforeAnyWindow)
{
    test::TestDatabase database;
    db::ConnectionParams p = database.params();
    // The port goes into the settings file as this text, which is no number. The program then ends
    // with exit code 0, unlike the refusals for a missing printer or a second instance, which end
    // with 1.
    p.port = "54a2";
    ProgramFolder folder(p);
    const auto r = folder.run("PDF");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.messages, QStringList{kConnectionMessage});
}

TEST(ProgramStart, NoPrinterStopsBeforeTheDatabase)
{
    test::TestDatabase database;
    ProgramFolder folder(database.params());
    // The empty text stands for no printers. The connection data is good, so the count of 0 tables
    // shows that the run ended before the schema was built.
    const auto r = folder.run("");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.messages, QStringList{"A program működéséhez szükséges egy nyomtatónak telepítve lennie!"});
    EXPECT_EQ(tableCount(database), 0) << "the database must not be reached";
}

TEST(ProgramStart, SecondInstanceIsRefusedWhileTheFirstRuns)
{
    test::TestDatabase database;
    ProgramFolder folder(database.params());
    // The splash time of 4000 ms keeps the first instance alive while the second one starts. Each
    // has its own messages file, so their texts do not mix.
    auto first = folder.start("first.txt", "PDF", 4000);

    QElapsedTimer waited;
    waited.start();
    // A started process has not necessarily taken its lock yet. The wait ends when the lock file
    // appears, after 20 seconds, or as soon as the first instance is gone.
    while (!QFile::exists(folder.lockFile()) && waited.elapsed() < 20000 && first->state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(folder.lockFile())) << "the first instance took no lock";

    auto second = folder.start("second.txt", "PDF", 0);
    const auto refused = folder.finish(*second, "second.txt");
    // Checked before the first instance is waited for; otherwise the refusal would not be proven
    // to have happened while both were there.
    EXPECT_EQ(first->state(), QProcess::Running) << "the first instance must still hold the lock";
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.messages, QStringList{"Az ZenkaNet program már fut egy példányban!"});

    const auto firstResult = folder.finish(*first, "first.txt");
    EXPECT_EQ(firstResult.exitCode, 0);
    EXPECT_EQ(firstResult.messages, QStringList{"[FormConnect]"});
    EXPECT_FALSE(QFile::exists(folder.lockFile())) << "the lock goes with the program";
}
