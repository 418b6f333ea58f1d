#pragma once
// A test database, the scripted dialogs, a data module on that database and
// one window under test; the window goes before the data module, and the
// settings are reset after each test.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

template <class Window>
class WindowFixture : public ::testing::Test {
protected:
    // The data module on the test database (after the test made its tables).
    void openDataModule()
    {
        dm = std::make_unique<TDM>();
        dm->ZConnection.open(database.params());
    }
    void TearDown() override
    {
        window.reset();
        dm.reset();
        AppSettings() = {};
    }

    TestDatabase database;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<Window> window;
};

} // namespace zenka::test
