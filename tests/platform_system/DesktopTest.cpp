/*
 * Checks that a recording desktop replaces the program-wide one while it lives, that the Qt one
 * then returns, and that an empty URL is refused.
 */
#include "platform/system/Desktop.h"

#include <gtest/gtest.h>

using namespace zenka::system;

TEST(Desktop, RecordingDesktopTakesTheSeamForItsLifetime)
{
    {
        RecordingDesktop fake(false);
        EXPECT_FALSE(desktop().openUrl(QUrl(QStringLiteral("mailto:a@b.hu"))));
        EXPECT_FALSE(desktop().openFile(QStringLiteral("/tmp/minta ő.xls")));
        ASSERT_EQ(fake.opened.size(), 2);
        // A plain path is recorded as a file URL.
        EXPECT_EQ(fake.opened[1], QUrl::fromLocalFile(QStringLiteral("/tmp/minta ő.xls")));
        EXPECT_EQ(&desktop(), &fake);
    }
    EXPECT_NE(dynamic_cast<QtDesktop *>(&desktop()), nullptr);
}

TEST(Desktop, AnInvalidAddressIsNotHandedOn)
{
    QtDesktop qt;
    EXPECT_FALSE(qt.openUrl(QUrl()));
}
