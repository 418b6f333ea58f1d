// Test entry for window tests: a QApplication on the offscreen platform.
#include "tests/support/GuiTestRun.h"

int main(int argc, char **argv) { return zenka::test::runGuiTests(argc, argv); }
