// Test entry for window tests: a QApplication on the offscreen platform.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The program's log goes to a folder of the run, not the user's data folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // A screen of 1366 x 768, the small display the windows must fit (the
    // offscreen platform's own is 800 x 600).
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENKA_SOURCE_DIR "/tests/support/small-screen.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
