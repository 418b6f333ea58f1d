// Test entry for window tests: a QApplication on the offscreen platform.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // The program's log goes to a folder of the run, not the user's data folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
#ifdef ZENKA_TEST_SCREEN
    // A screen of the given size (a JSON file of the offscreen platform).
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENKA_TEST_SCREEN);
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
