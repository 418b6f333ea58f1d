/*
 * Checks how the program's windows are made from a table of class names and factories.
 * StartupWindows makes the main window in create() and each other one at its first lookup, then
 * keeps it and destroys them all at its own end. Lookups from elsewhere find it through
 * StartupWindows::current(), so it must be alive while windows are asked for. The later tests
 * check the program's real table, which the factory registration and the main window's commands
 * must agree with.
 */
#include "core/mainwindow/MainCommands.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/Startup.h"

#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

QStringList destroyedOrder;

// Each N gives a plain function of its own, as the table's function pointers need. The name is
// copied into the handler, so a widget being destroyed is not asked for it.
template <int N>
QWidget *makeWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("window%1").arg(N));
    QObject::connect(w, &QObject::destroyed, [name = w->objectName()] { destroyedOrder << name; });
    return w;
}

} // namespace

TEST(StartupWindows, MakesTheMainWindowAtOnceAndEachOtherOnceWhenFirstAskedFor)
{
    const WindowFactoryEntry table[] = {
        {"TFormFomenu", &makeWindow<1>},
        {"TFormConnect", nullptr},
        {"TFormAbout", &makeWindow<2>},
        {"TFormEmail", &makeWindow<4>},
    };
    // The list outlives a test, so it is emptied before it is used.
    destroyedOrder.clear();
    {
        StartupWindows windows;
        windows.create(table);
        EXPECT_EQ(StartupWindows::current(), &windows);
        EXPECT_EQ(windows.classNames(), QStringList{"TFormFomenu"});
        ASSERT_NE(windows.mainWindow(), nullptr);
        EXPECT_EQ(windows.mainWindow()->objectName(), "window1");
        EXPECT_TRUE(windows.canMake("TFormEmail"));
        EXPECT_FALSE(windows.canMake("TFormConnect"));
        EXPECT_FALSE(windows.canMake("TFormNincsIlyen"));
        // madeWindow only looks and does not make: the e-mail window can be made but is not there
        // yet.
        EXPECT_EQ(windows.madeWindow("TFormEmail"), nullptr);

        // The lookup the windows use makes a window of the table on demand, once.
        QWidget *email = findProgramWindow("TFormEmail");
        ASSERT_NE(email, nullptr);
        EXPECT_EQ(email->objectName(), "window4");
        EXPECT_EQ(windows.window("TFormEmail"), email);
        EXPECT_EQ(windows.window("TFormAbout")->objectName(), "window2");
        EXPECT_EQ(windows.window("TFormConnect"), nullptr);
        // The names stand in the order of making, not of the table: the e-mail window was asked
        // for before the about window.
        EXPECT_EQ(windows.classNames(), (QStringList{"TFormFomenu", "TFormEmail", "TFormAbout"}));
    }
    EXPECT_EQ(StartupWindows::current(), nullptr);
    // Destroyed in reverse order of making: 1, 4, 2 were made, so 2, 4, 1 go and the main window
    // is last.
    EXPECT_EQ(destroyedOrder, (QStringList{"window2", "window4", "window1"}));
}

TEST(StartupWindows, AWindowAskedForDuringItsOwnMakingIsNotMadeTwice)
{
    static int made = 0;
    // The start value is a non-null marker that is not dereferenced. Finding null at the end
    // proves that the inner lookup ran and got nothing. Both variables are static because a lambda
    // used as a function pointer cannot capture.
    static QWidget *inner = reinterpret_cast<QWidget *>(1);
    made = 0;
    const WindowFactoryEntry table[] = {
        {"TFormFomenu", nullptr},
        {"TFormAbout", [] () -> QWidget * {
             ++made;
             inner = StartupWindows::current()->window("TFormAbout");
             return new QWidget;
         }},
    };
    StartupWindows windows;
    windows.create(table);
    // A main entry without a factory leaves no main window, yet the other entries still work.
    EXPECT_EQ(windows.mainWindow(), nullptr);
    ASSERT_NE(windows.window("TFormAbout"), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(inner, nullptr);
}

TEST(StartupWindows, ProgramTableStartsWithTheMainWindowAndNamesEachOnce)
{
    const auto table = windowCreationTable();
    ASSERT_FALSE(table.empty());
    EXPECT_STREQ(table.front().className, "TFormFomenu");
    EXPECT_STREQ(table.back().className, "TFormExcelToPostgres");
    QSet<QString> names;
    for (const auto &e : table)
        names.insert(QString::fromLatin1(e.className));
    // The set drops repeated names, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(names.size(), qsizetype(table.size()));
    EXPECT_TRUE(names.contains("TFormHelp21"));
}

TEST(StartupWindows, AFactoryUnderANameTheTableLacksThrowsNamingIt)
{
    // Caught by hand because the message is checked too, not just the type of the exception.
    try {
        registerWindowFactory("TFormNincsIlyen", &makeWindow<6>);
        FAIL() << "no exception";
    } catch (const std::logic_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "A(z) TFormNincsIlyen ablak nincs a program ablaktáblájában.");
    }
    EXPECT_FALSE(windowTableHas("TFormNincsIlyen"));
}

TEST(StartupWindows, EveryMainWindowCommandsWindowIsInTheTable)
{
    // Commands with a null window are skipped. A name missing from the table would be a command
    // whose window cannot be found.
    for (const MainCommand &c : mainCommands())
        if (c.window)
            EXPECT_TRUE(windowTableHas(c.window)) << c.action << " opens " << c.window;
}
