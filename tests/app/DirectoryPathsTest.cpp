/*
 * Checks how directory paths are normalized and how their root and parent are found, under Windows
 * and POSIX rules. Each test feeds a table of cases through one shared check and then asks
 * isRootDirectory directly. The style is passed explicitly, so both rule sets are tested whatever
 * system runs the tests.
 */
#include "core/controls/DirectoryPaths.h"

#include <gtest/gtest.h>

using namespace zenka;

namespace {

struct Case {
    const char *path;
    const char *normalized;
    const char *root;
    const char *parent;
};

// Uses EXPECT, so one wrong result does not hide the others; the path printed identifies the row.
void check(PathStyle style, const Case &c)
{
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(normalizedDirectory(path, style), QString::fromUtf8(c.normalized)) << c.path;
    EXPECT_EQ(rootDirectory(path, style), QString::fromUtf8(c.root)) << c.path;
    EXPECT_EQ(parentDirectory(path, style), QString::fromUtf8(c.parent)) << c.path;
}

} // namespace

TEST(DirectoryPaths, WindowsRules)
{
    // A root is its own parent, so climbing stops there. For a network path the root is server
    // plus share, ending in a backslash.
    const Case cases[] = {
        // path, as chosen, root, one level up
        {R"(C:\Adat\Mentes)", R"(C:\Adat\Mentes)", R"(C:\)", R"(C:\Adat)"},
        {R"(C:\Adat)", R"(C:\Adat)", R"(C:\)", R"(C:\)"},
        {R"(C:\)", R"(C:\)", R"(C:\)", R"(C:\)"},
        {R"(D:)", R"(D:\)", R"(D:\)", R"(D:\)"},
        {R"(D:\Mentes\)", R"(D:\Mentes)", R"(D:\)", R"(D:\)"},
        {"C:/Adat/Mentes", R"(C:\Adat\Mentes)", R"(C:\)", R"(C:\Adat)"},
        {R"(\\szerver\megosztas\Mentes)", R"(\\szerver\megosztas\Mentes)", R"(\\szerver\megosztas\)",
         R"(\\szerver\megosztas\)"},
        {R"(\\szerver\megosztas)", R"(\\szerver\megosztas\)", R"(\\szerver\megosztas\)", R"(\\szerver\megosztas\)"},
        {R"(C:\Árvíztűrő tükörfúrógép\ő)", R"(C:\Árvíztűrő tükörfúrógép\ő)", R"(C:\)", R"(C:\Árvíztűrő tükörfúrógép)"},
    };
    for (const Case &c : cases)
        check(PathStyle::Windows, c);
    EXPECT_TRUE(isRootDirectory(R"(D:\)", PathStyle::Windows));
    // A bare drive counts as a root even without its backslash, matching the "D:" row above.
    EXPECT_TRUE(isRootDirectory("D:", PathStyle::Windows));
    EXPECT_FALSE(isRootDirectory(R"(D:\Mentes)", PathStyle::Windows));
}

TEST(DirectoryPaths, PosixRules)
{
    const Case cases[] = {
        {"/home/orvos/mentes", "/home/orvos/mentes", "/", "/home/orvos"},
        {"/home", "/home", "/", "/"},
        {"/", "/", "/", "/"},
        {"/mnt/usb/", "/mnt/usb", "/", "/mnt"},
        {"//", "/", "/", "/"},
        {"/adat/ős mentés", "/adat/ős mentés", "/", "/adat"},
    };
    // Trailing slashes go before the parent is taken: "/mnt/usb/" gives "/mnt", while "//" shrinks
    // to "/".
    for (const Case &c : cases)
        check(PathStyle::Posix, c);
    EXPECT_TRUE(isRootDirectory("/", PathStyle::Posix));
    EXPECT_FALSE(isRootDirectory("/home", PathStyle::Posix));
}
