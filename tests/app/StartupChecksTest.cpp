/*
 * Checks the two conditions tested at start: an installed printer and a single running instance.
 * Each check returns whether the start may go on, and a refusal also leaves a message, which the
 * scripted dialogs record instead of showing it. The printer check writes its outcome on the
 * splash as well, while the instance check works on a lock object that the caller owns.
 */
#include "core/startup/StartupChecks.h"
#include "core/startup/TFormLoad.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zenka;

TEST(StartupChecks, PrinterCheck)
{
    TFormLoad splash;
    {
        ui::ScriptedDialogs dialogs;
        system::FakePrinters none;
        EXPECT_FALSE(CheckPrinterInstalled(splash));
        EXPECT_EQ(splash.printerStatus->text(), "Nincsen nyomtató telepítve!");
        EXPECT_EQ(dialogs.texts(), QStringList{"A program működéséhez szükséges egy nyomtatónak telepítve lennie!"});
    }
    {
        ui::ScriptedDialogs dialogs;
        system::FakePrinters one{{QStringLiteral("PDF")}};
        EXPECT_TRUE(CheckPrinterInstalled(splash));
        EXPECT_EQ(splash.printerStatus->text(), "Rendben");
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

TEST(StartupChecks, SecondHolderOfTheInstanceLockIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ZenkaNet.lock"));
    ui::ScriptedDialogs dialogs;
    {
        QLockFile first(path);
        // The lock lasts as long as the caller's QLockFile. A second object on the same path
        // conflicts even within one process, so no other process is needed.
        ASSERT_TRUE(CheckSingleInstance(first));
        QLockFile second(path);
        EXPECT_FALSE(CheckSingleInstance(second));
        EXPECT_EQ(dialogs.texts(), QStringList{"Az ZenkaNet program már fut egy példányban!"});
    }
    // Released when the holder goes.
    QLockFile third(path);
    EXPECT_TRUE(CheckSingleInstance(third));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST(StartupChecks, UnusableLockFolderKeepsNobodyOut)
{
    ui::ScriptedDialogs dialogs;
    QLockFile lock(QStringLiteral("/nonexistent-zenka-folder/ZenkaNet.lock"));
    // Only a lock held by somebody else refuses the start; a lock file that cannot be made lets it
    // go on without a message.
    EXPECT_TRUE(CheckSingleInstance(lock));
    EXPECT_TRUE(dialogs.shown.empty());
}
