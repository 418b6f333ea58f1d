#include "platform/system/ProgramLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zenka::system::ProgramLog;

TEST(ProgramLog, AppendsOneLinePerEntryAndCreatesItsFolder)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/sub/zenkanet.log";
    ProgramLog::setPath(file);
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
    ProgramLog::setMaxSize(200);
    for (int i = 0; i < 20; ++i)
        ProgramLog::write("Próba", QString("bejegyzés %1").arg(i, 2, 10, QChar('0')));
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
