/*
 * Checks the translation done by EditMask::parse: the optional digit 9 becomes Qt's 0, the
 * required 0 becomes 9, L becomes A, a plain X is escaped, and 0 in the middle part turns off
 * saving the literals.
 */
#include "platform/ui/EditMask.h"

#include <gtest/gtest.h>

using zenka::ui::EditMask;

TEST(EditMaskTest, TurnsTheSystemsMasksIntoQtMasks)
{
    const struct {
        const char *mask;
        const char *qt;
        bool saves;
    } cases[] = {
        {"(99)999-99-99", "(00)000-00-00;_", true},
        {"999\\-999\\-999;1;_", "000-000-000;_", true},
        {"99999999-9-99", "00000000-0-00;_", true},
        {"!>LL000;0;*", ">AA999;*", false},
        {"cX\\9", "x\\X\\9;_", true},
    };
    for (const auto &c : cases) {
        const EditMask m = EditMask::parse(QString::fromLatin1(c.mask));
        EXPECT_EQ(m.qtMask(), QString::fromLatin1(c.qt)) << c.mask;
        EXPECT_EQ(m.savesLiterals(), c.saves) << c.mask;
    }
    EXPECT_TRUE(EditMask::parse({}).isEmpty());
}
