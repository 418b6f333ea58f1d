// The main window's commands show their own icons of the program's icon theme
// on the tool buttons and in the menus.
#include "core/AppSettings.h"
#include "core/mainwindow/MainCommands.h"
#include "core/mainwindow/TFormFomenu.h"
#include "platform/ui/IconTheme.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// The menu entries of a menu and its submenus.
void collectEntries(const QMenu *menu, QList<QAction *> &entries)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            collectEntries(a->menu(), entries);
        else if (!a->isSeparator())
            entries << a;
    }
}

} // namespace

TEST(MainWindowIcons, EachCommandHasItsOwnIconOnItsButtonsAndMenuEntries)
{
    ui::installIconTheme(QCoreApplication::applicationDirPath());
    ASSERT_EQ(QIcon::themeName(), "Adwaita");
    // An installation's own copy of the theme comes before the system's.
    EXPECT_EQ(QIcon::themeSearchPaths().value(0), QDir(QCoreApplication::applicationDirPath()).filePath("icons"));

    QSet<QString> names;
    for (const MainCommand &c : mainCommands()) {
        const QString icon = commandIconName(QString::fromLatin1(c.action));
        SCOPED_TRACE(c.action);
        EXPECT_FALSE(icon.isEmpty());
        EXPECT_TRUE(QIcon::hasThemeIcon(icon)) << icon.toStdString() << " is not in the theme";
        EXPECT_FALSE(names.contains(icon)) << icon.toStdString() << " serves two commands";
        names << icon;
    }

    AppSettings() = {};
    TFormFomenu main;
    main.TimerServerDown.stop();
    int buttons = 0;
    for (const QToolButton *b : main.findChildren<QToolButton *>()) {
        const QString action = b->objectName().section(QLatin1Char('_'), 1);
        if (!b->objectName().startsWith("ToolButton_"))
            continue;
        ++buttons;
        EXPECT_EQ(b->icon().name(), commandIconName(action)) << b->objectName().toStdString();
    }
    EXPECT_GT(buttons, 20);

    QList<QAction *> entries;
    for (QAction *top : main.menuBar()->actions())
        collectEntries(top->menu(), entries);
    int withCommand = 0;
    for (const QAction *e : entries) {
        // Entries of a command carry its icon, also those with a caption of their own.
        const QString icon = e->icon().name();
        if (names.contains(icon))
            ++withCommand;
    }
    const QStringList plain = {"Adatbázis exportálása Excelbe", "Adatbázis importálása Excelből",
                               "Importálás más praxisprogramból"};
    EXPECT_EQ(withCommand, entries.size() - plain.size());
    AppSettings() = {};
}
