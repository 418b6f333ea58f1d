// Test entry for the checks on a real display: an Xvfb server with the
// openbox window manager is started for the run (a display number of its
// own, so runs in parallel never meet) and the program's windows are shown on
// it through the X11 platform, at 1366 x 768. No display, no run: the tests
// fail rather than skip. Listing the tests needs no display.
#include "core/startup/WindowTable.h"
#include "platform/ui/IconTheme.h"
#include "tests/support/RealDisplay.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class ForgetWindowFactories : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { zenka::forgetWindowFactories(); }
};

} // namespace

int main(int argc, char **argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    zenka::test::RealDisplay display;   // goes after the application
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        QString error;
        if (!display.start(error)) {
            std::fprintf(stderr, "No real display for the screen tests: %s\n", qPrintable(error));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication app(argc, argv);
    zenka::ui::installIconTheme(QCoreApplication::applicationDirPath());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetWindowFactories);
    return RUN_ALL_TESTS();
}
