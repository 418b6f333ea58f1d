#pragma once
// The run of a window-test program: a QApplication on the offscreen platform
// with a screen of 1366 x 768, the small display the windows must fit (the
// offscreen platform's own is 800 x 600), the program's log in a folder of the
// run, and the listeners the program adds before the tests run.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zenka::test {

inline int runGuiTests(int argc, char **argv, void (*addListeners)(::testing::TestEventListeners &) = nullptr)
{
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZENKA_SOURCE_DIR "/tests/support/small-screen.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (addListeners)
        addListeners(::testing::UnitTest::GetInstance()->listeners());
    return RUN_ALL_TESTS();
}

} // namespace zenka::test
