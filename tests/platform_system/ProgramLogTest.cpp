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
