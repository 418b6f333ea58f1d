// Test entry for the program's window tests: a QApplication on the offscreen
// platform, and a window table that each test starts empty. A factory a test
// registers is its own: it is taken out again when the test ends, so a later
// test of the same process never finds a window it did not register.
#include "core/startup/WindowTable.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ForgetWindowFactories : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { zenka::forgetWindowFactories(); }
};

} // namespace

int main(int argc, char **argv)
{
    // The program's log goes to a folder of the run, not the user's data folder.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetWindowFactories);
    return RUN_ALL_TESTS();
}
