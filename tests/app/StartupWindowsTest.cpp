#include "core/mainwindow/MainCommands.h"
#include "core/startup/Startup.h"

#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

QStringList destroyedOrder;

template <int N>
QWidget *makeWindow()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("window%1").arg(N));
    QObject::connect(w, &QObject::destroyed, [name = w->objectName()] { destroyedOrder << name; });
    return w;
}

} // namespace

TEST(StartupWindows, CreatesBuiltWindowsInOrderAndSkipsTheOthers)
{
    const WindowFactoryEntry table[] = {
        {"TFormFomenu", &makeWindow<1>},
        {"TFormConnect", nullptr},
        {"TFormAbout", &makeWindow<2>},
        {"TFormAbout", &makeWindow<3>},  // a name appears once: the second is not made
        {"TFormEmail", &makeWindow<4>},
    };
    destroyedOrder.clear();
    {
        StartupWindows windows;
        windows.create(table);
        EXPECT_EQ(windows.classNames(), (QStringList{"TFormFomenu", "TFormAbout", "TFormEmail"}));
        ASSERT_NE(windows.mainWindow(), nullptr);
        EXPECT_EQ(windows.mainWindow()->objectName(), "window1");
        EXPECT_EQ(windows.window("TFormAbout")->objectName(), "window2");
        EXPECT_EQ(windows.window("TFormConnect"), nullptr);
    }
    EXPECT_EQ(destroyedOrder, (QStringList{"window4", "window2", "window1"}));
}

TEST(StartupWindows, NoMainWindowWhileTheFirstIsNotBuilt)
{
    const WindowFactoryEntry table[] = {{"TFormFomenu", nullptr}, {"TFormAbout", &makeWindow<5>}};
    StartupWindows windows;
    windows.create(table);
    EXPECT_EQ(windows.mainWindow(), nullptr);
    EXPECT_EQ(windows.classNames(), QStringList{"TFormAbout"});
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
    EXPECT_EQ(names.size(), qsizetype(table.size()));
    EXPECT_TRUE(names.contains("TFormHelp21"));
}

TEST(StartupWindows, AFactoryUnderANameTheTableLacksThrowsNamingIt)
{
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
    for (const MainCommand &c : mainCommands())
        if (c.window)
            EXPECT_TRUE(windowTableHas(c.window)) << c.action << " opens " << c.window;
}
