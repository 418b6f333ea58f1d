// The about picture goes at the user's first click or key.
#include "core/mainwindow/TFormAbout.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// Shows the picture, then clicks into `target` or types a key there.
void showThenWorkIn(TFormAbout &about, QWidget &target, bool click)
{
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    if (click)
        QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(20, 20));
    else
        QTest::keyClick(&target, Qt::Key_A);
}

} // namespace

TEST(AboutWindow, AClickOrAKeyClosesIt)
{
    TFormAbout about;
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "key");
        showThenWorkIn(about, about, click);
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
        showThenWorkIn(about, main, click);
        EXPECT_FALSE(about.isVisible());
    }
}
