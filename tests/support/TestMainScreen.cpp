// Test entry for the checks on a real display: an Xvfb server with the
// openbox window manager is started for the run (a display number of its
// own, so runs in parallel never meet) and the program's windows are shown on
// it through the X11 platform, at 1366 x 768. No display, no run: the tests
// fail rather than skip. Listing the tests needs no display.
#include "core/startup/WindowTable.h"
#include "platform/ui/IconTheme.h"
#include "tests/support/RealDisplay.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace {

class ForgetWindowFactories : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { zenka::forgetWindowFactories(); }
};

// A window mapped while the window manager is still starting up may never
// be mapped (the manager takes its map request and drops it); a first window
// is shown, and shown again, until the display shows it, so that the tests'
// windows meet a manager at work.
bool mapFirstWindow()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        QWidget probe;
        probe.resize(100, 100);
        probe.show();
        if (QTest::qWaitForWindowExposed(&probe, 3000))
            return true;
    }
    return false;
}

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
        // The window manager now and then stops as it starts: a display is
        // started afresh a few times before the run gives up.
        QString error;
        bool started = false;
        for (int attempt = 0; attempt < 3 && !started; ++attempt)
            started = display.start(error);
        if (!started) {
            std::fprintf(stderr, "No real display for the screen tests: %s\n", qPrintable(error));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    QApplication app(argc, argv);
    if (!listing && !mapFirstWindow()) {
        std::fprintf(stderr, "No real display for the screen tests: no window is mapped on it\n");
        return 1;
    }
    zenka::ui::installIconTheme(QCoreApplication::applicationDirPath());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetWindowFactories);
    return RUN_ALL_TESTS();
}
