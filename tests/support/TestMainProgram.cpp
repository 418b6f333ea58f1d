// Test entry for the program's window tests: the window-test run, and a window
// table that each test starts empty. A factory a test registers is its own:
// it is taken out again when the test ends, so a later test of the same
// process never finds a window it did not register.
#include "core/startup/WindowTable.h"
#include "tests/support/GuiTestRun.h"

namespace {

class ForgetWindowFactories : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { zenka::forgetWindowFactories(); }
};

} // namespace

int main(int argc, char **argv)
{
    return zenka::test::runGuiTests(argc, argv, [](::testing::TestEventListeners &listeners) {
        listeners.Append(new ForgetWindowFactories);
    });
}
