// The about picture goes at the user's first click or key.
#include "core/mainwindow/TFormAbout.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zenka;

TEST(AboutWindow, AClickOrAKeyClosesIt)
{
    TFormAbout about;
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "key");
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        if (click)
            QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::keyClick(&about, Qt::Key_A);
        EXPECT_FALSE(about.isVisible());
    }
}

// The window manager may show the picture without the focus, even below the
// main window: the user's first click or key in another window of the
// program closes it all the same.
TEST(AboutWindow, WorkInAnotherWindowClosesIt)
{
    QWidget main;
    main.resize(300, 200);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TFormAbout about;
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "key");
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        if (click)
            QTest::mouseClick(&main, Qt::LeftButton, {}, QPoint(20, 20));
        else
            QTest::keyClick(&main, Qt::Key_A);
        EXPECT_FALSE(about.isVisible());
    }
}
