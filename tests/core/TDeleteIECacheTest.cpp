/*
 * Runs a folder cleaner twice over a small tree, first only reporting and then deleting, and
 * checks that the files of all levels are reported both times and gone after the second run.
 */
#include "core/update/TDeleteIECache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zenka;

TEST(DeleteIECache, ReportsAndDeletesEveryEntryOfTheDownloadCache)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/a/b");
    for (const char *name : {"/info_zenkanet.txt", "/a/x.bin", "/a/b/y.bin"}) {
        QFile f(dir.path() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    TDeleteIECache cache;
    cache.folder = dir.path();
    QStringList reported;
    cache.OnDeleteFile = [&](TDeleteIECache &, const QString &path) { reported << QFileInfo(path).fileName(); };
    cache.Delete = false;
    cache.Execute();
    // Three files, three reports: the folders a and b are not reported.
    EXPECT_EQ(reported.size(), 3);
    EXPECT_TRUE(QFile::exists(dir.path() + "/a/x.bin")) << "Delete false only reports";
    reported.clear();
    cache.Delete = true;
    cache.Execute();
    // Sorted because the order of the reports is not part of what is promised.
    reported.sort();
    EXPECT_EQ(reported, (QStringList{"info_zenkanet.txt", "x.bin", "y.bin"}));
    EXPECT_FALSE(QFile::exists(dir.path() + "/a/b/y.bin"));
}
