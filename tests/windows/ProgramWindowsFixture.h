#pragma once
// The data module on the real schema, with the settings a window expects
// (page size, a login), for tests of the program's windows together.
#include "tests/core/DataModuleFixture.h"

namespace zenka::test {

class ProgramWindowsFixture : public DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        startWithSchema();
        AppSettings().LimitNum = 50;
        AppSettings().CurrentUser = QStringLiteral("tesztelek");
    }
};

} // namespace zenka::test
