/*
 * Runs the replacements for dialogs, printers, splash wait and window log that tests switch on
 * through a file path or an environment variable. A replacement lasts as long as its object, so
 * the tests keep the object in a block and read the written file after it. Variables belong to the
 * whole process, hence each test unsets its own.
 */
#include "core/startup/TestSeams.h"
#include "platform/system/Printers.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zenka;

TEST(TestSeams, FileDialogsWriteOneLinePerTextAndAnswerTheDefault)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("messages.txt");
    {
        FileDialogs dialogs(path);
        EXPECT_EQ(&ui::Dialogs::current(), static_cast<ui::Dialogs *>(&dialogs));
        ui::showMessage("Első üzenet");
        // The line break inside the text is written as a backslash and an n, so one message stays
        // one line; the title is left out.
        ui::showWarning("Két\nsor", "Cím");
        EXPECT_TRUE(ui::askYes("Kérdés?", "Cím"));
        EXPECT_FALSE(ui::askYes("Nem az alap?", "Cím", true));
        QDialog window;
        window.setObjectName("FormProba");
        EXPECT_EQ(ui::Dialogs::current().exec(window), QDialog::Rejected);
    }
    EXPECT_EQ(dynamic_cast<FileDialogs *>(&ui::Dialogs::current()), nullptr);
    EXPECT_FALSE(ui::askYes("Törölhető?", "Cím")) << "without dialogs a question answers No";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Első üzenet\nKét\\nsor\nKérdés?\nNem az alap?\n[FormProba]\n");
}

TEST(TestSeams, EnvironmentChoosesPrintersAndSplashWait)
{
    struct Case {
        const char *value;
        QStringList printers;
    };
    // Blanks around a name are trimmed and the empty piece after the last comma is dropped, so the
    // third value gives two printers.
    const Case cases[] = {{"", {}}, {"PDF", {"PDF"}}, {"PDF, Irodai nyomtató,", {"PDF", "Irodai nyomtató"}}};
    for (const Case &c : cases) {
        qputenv("ZENKA_FAKE_PRINTERS", c.value);
        TestSeams seams;
        EXPECT_EQ(system::printerService().printers(), c.printers) << c.value;
    }
    qunsetenv("ZENKA_FAKE_PRINTERS");
    EXPECT_NE(dynamic_cast<system::QtPrinters *>(&system::printerService()), nullptr);

    // Zero is a valid wait, while a negative number or a word falls back to the argument, 2000.
    const std::pair<const char *, int> waits[] = {{"150", 150}, {"0", 0}, {"-5", 2000}, {"sok", 2000}};
    for (const auto &[value, ms] : waits) {
        qputenv("ZENKA_SPLASH_MS", value);
        EXPECT_EQ(TestSeams::splashWaitMs(2000), ms) << value;
    }
    qunsetenv("ZENKA_SPLASH_MS");
    EXPECT_EQ(TestSeams::splashWaitMs(2000), 2000);
}

TEST(TestSeams, ShownLogListsEachWindowAsItIsShown)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shown.txt");
    qputenv("ZENKA_SHOWN_LOG", path.toUtf8());
    {
        TestSeams seams;
        QWidget main;
        main.setObjectName("FormFomenu");
        // The panel becomes visible with its parent but is no window, so it must not appear in the
        // log.
        auto *child = new QWidget(&main);
        child->setObjectName("Panel");
        main.show();
        QDialog login(&main);
        login.setObjectName("FormConnect");
        login.show();
        login.hide();
        login.show();
    }
    qunsetenv("ZENKA_SHOWN_LOG");
    QWidget later;
    later.show();   // the seam is gone with its TestSeams
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "FormFomenu\nFormConnect\nFormConnect\n");
}
