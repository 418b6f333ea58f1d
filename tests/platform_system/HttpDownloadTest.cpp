// Downloads from a small HTTP server on the loopback interface.
#include "platform/system/HttpDownload.h"
#include "tests/support/LoopbackHttp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

class HttpDownload : public ::testing::Test {
protected:
    QUrl url(const char *path) const { return QUrl(http.address() + path); }
    QByteArray read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Every file in the folder: nothing but the target may be left behind.
    QStringList folder() const { return QDir(dir.path() + "/Download").entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    test::LoopbackHttp http;
    const QString target = dir.path() + "/Download/update.exe";
    const QByteArray body = QByteArray(300000, 'x') + "vege";
};

} // namespace

TEST(DownloadPercent, RoundedAndZeroWithoutASize)
{
    EXPECT_EQ(system::downloadPercent(0, 200), 0);
    EXPECT_EQ(system::downloadPercent(1, 200), 1);   // 0.5 rounds up
    EXPECT_EQ(system::downloadPercent(199, 200), 100);
    EXPECT_EQ(system::downloadPercent(500, -1), 0);
    EXPECT_EQ(system::downloadPercent(500, 0), 0);
}

TEST_F(HttpDownload, WholeBodyWithAndWithoutItsSize)
{
    for (bool sendSize : {true, false}) {
        SCOPED_TRACE(sendSize);
        http.files["/zenkanet/update.exe"] = {body, sendSize};
        QList<qint64> totals;
        qint64 last = 0;
        ASSERT_TRUE(system::downloadToFile(url("/zenkanet/update.exe"), target, [&](qint64 received, qint64 total) {
            totals << total;
            last = received;
        }));
        EXPECT_EQ(read(target), body);
        EXPECT_EQ(last, body.size());
        // Without a size it is known only with the last piece.
        ASSERT_FALSE(totals.isEmpty());
        EXPECT_EQ(totals.last(), body.size());
        for (qsizetype i = 0; i + 1 < totals.size(); ++i)
            EXPECT_EQ(totals[i] > 0, sendSize) << i;
        EXPECT_EQ(folder(), QStringList{"update.exe"});
    }
}

TEST_F(HttpDownload, CutOrRefusedTransferLeavesNoFile)
{
    http.files["/cut"] = {body, true, 1000};
    EXPECT_FALSE(system::downloadToFile(url("/cut"), target));
    EXPECT_TRUE(folder().isEmpty()) << folder().join(',').toStdString();

    EXPECT_FALSE(system::downloadToFile(url("/missing"), target));
    EXPECT_TRUE(folder().isEmpty());

    // An earlier file of the name stays as it was when the new one fails.
    http.files["/good"] = {"regi"};
    ASSERT_TRUE(system::downloadToFile(url("/good"), target));
    EXPECT_FALSE(system::downloadToFile(url("/cut"), target));
    EXPECT_EQ(read(target), "regi");
    EXPECT_FALSE(system::downloadToFile(QUrl(), target));
}
