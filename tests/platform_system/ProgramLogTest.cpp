/*
 * Checks the program log through the files it writes: the form of a line, the rotation by size,
 * and writing from several processes at once. The path and the size limit are static, so each test
 * points the log into a temporary folder, writes, and puts both back before reading the files. The
 * older lines are in the file with ".1" added to its name.
 */
#include "platform/system/ProgramLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using zenka::system::ProgramLog;

TEST(ProgramLog, AppendsOneLinePerEntryAndCreatesItsFolder)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/sub/zenkanet.log";
    ProgramLog::setPath(file);
    // The line break inside the text is written as " | ", which keeps one entry on one line.
    ProgramLog::write("Mentés", "első hiba\nmásodik sor");
    ProgramLog::write("Frissítés", "ő ű");
    ProgramLog::setPath({});

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("\tMentés\telső hiba | második sor"));
    EXPECT_TRUE(lines[1].endsWith("\tFrissítés\tő ű"));
    EXPECT_NE(ProgramLog::path(), file);
}

TEST(ProgramLog, RotatesAtItsSizeKeepingOneFileBefore)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/zenkanet.log";
    ProgramLog::setPath(file);
    // Twenty lines of over 40 bytes make more than 800, while the two files together stay under
    // 600, so the first entry must be gone at the end.
    ProgramLog::setMaxSize(200);
    for (int i = 0; i < 20; ++i)
        ProgramLog::write("Próba", QString("bejegyzés %1").arg(i, 2, 10, QChar('0')));
    // Zero brings back the default limit, 1048576 bytes, as checked at the end.
    ProgramLog::setMaxSize(0);
    ProgramLog::setPath({});

    auto text = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString now = text(file), before = text(file + ".1");
    EXPECT_LT(now.toUtf8().size(), 300) << "a file grows past its size by one line at most";
    EXPECT_LT(before.toUtf8().size(), 300);
    EXPECT_TRUE(now.contains("bejegyzés 19")) << "the newest entry is in the file written";
    EXPECT_FALSE(QFile::exists(file + ".2")) << "two files at most";
    EXPECT_FALSE((now + before).contains("bejegyzés 00")) << "the oldest went";
    EXPECT_EQ(ProgramLog::maxSize(), 1 << 20);
}

// Each line names its workstation and process; the lines of processes
// writing at once stay whole and none is lost, also across a rotation.
TEST(ProgramLog, LinesOfProcessesWritingAtOnceStayWholeAndNameTheirWriter)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/zenkanet.log";
    constexpr int writers = 4, linesEach = 150;
    const QString filler(2000, QChar(u'ő'));   // 4 KB a line, more than one small write
    ProgramLog::setPath(file);
    // The limit is 150 * 4 * 4000 * 2 / 3 = 1600000 bytes against at least 2400000 written. The
    // log rotates once and the rest fits the new file; a second rotation would drop lines the test
    // counts.
    ProgramLog::setMaxSize(linesEach * writers * 4000 * 2 / 3);   // one rotation along the way
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        // Forked after the path and limit are set, so every child inherits them.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0; i < linesEach; ++i)
                ProgramLog::write("Próba", QString("%1 %2 %3 vége").arg(w).arg(i).arg(filler));
            // Without this the child would run on in the loop, fork writers of its own and finally
            // remove the shared temporary folder.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ProgramLog::setMaxSize(0);
    ProgramLog::setPath({});

    auto lines = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    };
    const QStringList all = lines(file + ".1") + lines(file);
    EXPECT_FALSE(lines(file + ".1").isEmpty()) << "the log was rotated";
    // The groups are the process id, the writer's number and the entry's number. The filler is
    // matched in full, so a shortened line fails.
    const QRegularExpression whole(QString("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\t%1\\t[^\\t]*\\[(\\d+)\\]"
                                           "\\tPróba\\t(\\d) (\\d+) %2 vége$")
                                       .arg(QRegularExpression::escape(QSysInfo::machineHostName()), filler));
    std::set<std::pair<int, int>> seen;
    for (const QString &line : all) {
        const QRegularExpressionMatch m = whole.match(line);
        ASSERT_TRUE(m.hasMatch()) << "a line cut or mixed with another: " << line.left(120).toStdString();
        const int w = m.captured(2).toInt();
        // children is filled in the order of the writers' numbers, so w finds the id fork()
        // returned for that writer.
        EXPECT_EQ(m.captured(1).toLongLong(), children[w]) << "the line names the process that wrote it";
        EXPECT_TRUE(seen.insert({w, m.captured(3).toInt()}).second) << "a line written twice";
    }
    EXPECT_EQ(int(seen.size()), writers * linesEach) << "every line is kept";
}
