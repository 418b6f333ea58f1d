// The first-start text and the about window's box come after an open modal
// window, never over it, and a box shown later comes above it.
#include "core/AppSettings.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormReadMe.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/OwnWindowTable.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace zenka;

TEST(MainWindowFirstStart, TheFirstStartTextWaitsForAnOpenBox)
{
    AppSettings() = {};
    ui::ScriptedDialogs dialogs;
    // The text's window comes from a window table, as in the program.
    test::OwnWindowTable windows{{test::windowEntry<TFormReadMe>()}};
    TFormReadMe &readMe = windows.window<TFormReadMe>();
    EXPECT_FALSE(readMe.windowFlags() & Qt::WindowStaysOnTopHint);
    TFormFomenu main;
    main.TimerServerDown.stop();

    // The about window's turn comes first.
    main.TimerReadMe.start();
    main.TimerAbout.start();
    main.TimerReadMeTimer();
    EXPECT_EQ(dialogs.modalCount, 0);
    main.TimerAbout.stop();

    // A message box is open when the timer comes: the text waits.
    QDialog box;
    box.setModal(true);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    main.TimerReadMe.start();
    main.TimerReadMeTimer();
    EXPECT_EQ(dialogs.modalCount, 0);
    EXPECT_TRUE(main.TimerReadMe.isActive());
    // So does the about window with its box on the working partner (the
    // owner record typed at the first login is such a modal window).
    main.TimerAbout.start();
    main.TimerAboutTimer();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(main.TimerAbout.isActive());
    main.TimerAbout.stop();

    // Once it is closed, the next tick shows the text.
    box.hide();
    main.TimerReadMeTimer();
    ASSERT_EQ(dialogs.modalCount, 1);
    EXPECT_EQ(dialogs.shown.back().title, "FormReadMe");  // a modal window records its object name here
    EXPECT_FALSE(main.TimerReadMe.isActive());
    AppSettings() = {};
}
