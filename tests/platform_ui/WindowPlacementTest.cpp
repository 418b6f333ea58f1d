// Where a window opens: its frame whole on the screen's available area.
#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zenka::ui;

TEST(WindowPlacementTest, TheFrameStandsWholeOnTheAvailableArea)
{
    const QMargins titleBar(4, 30, 4, 4);
    const QRect screen(0, 0, 1366, 768);
    const QRect belowAPanel(0, 24, 1366, 744);
    struct Case {
        const char *what;
        QSize size, minimum;
        QRect area, expected;
    } cases[] = {
        {"a small window: centred", {600, 400}, {0, 0}, screen, {{379 + 4, 167 + 30}, QSize(600, 400)}},
        {"taller than the screen: made lower, its title bar on the screen", {900, 760}, {300, 300}, screen,
         {{229 + 4, 30}, QSize(900, 734)}},
        {"wider than the screen", {1500, 500}, {300, 300}, screen, {{4, 117 + 30}, QSize(1358, 500)}},
        {"below a panel", {900, 760}, {300, 300}, belowAPanel, {{229 + 4, 24 + 30}, QSize(900, 710)}},
        {"a minimum larger than the area: at the area's top left", {900, 800}, {900, 780}, screen,
         {{229 + 4, 30}, QSize(900, 780)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placedWindow(c.size, c.minimum, titleBar, c.area), c.expected);
    }
}

// A frame that the window manager reported outside the area is moved whole
// onto it, as little as it takes.
TEST(WindowPlacementTest, AFrameOutsideTheAreaIsMovedWholeOntoIt)
{
    const QRect screen(0, 0, 1366, 768);
    const QRect belowAPanel(0, 24, 1366, 744);
    struct Case {
        const char *what;
        QRect frame, area, expected;
    } cases[] = {
        {"inside: unchanged", {100, 50, 800, 600}, screen, {100, 50, 800, 600}},
        {"the title bar above the top", {283, -16, 800, 700}, screen, {283, 0, 800, 700}},
        {"above a panel at the top", {283, 10, 800, 700}, belowAPanel, {283, 24, 800, 700}},
        {"below the bottom", {283, 100, 800, 700}, screen, {283, 68, 800, 700}},
        {"past the left edge", {-10, 50, 800, 600}, screen, {0, 50, 800, 600}},
        {"past the right edge", {700, 50, 800, 600}, screen, {566, 50, 800, 600}},
        {"taller than the area: at its top", {283, 30, 800, 800}, screen, {283, 0, 800, 800}},
        {"wider than the area: at its left", {-40, 50, 1400, 600}, screen, {0, 50, 1400, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(movedInside(c.frame, c.area), c.expected);
    }
}

// A window with child widgets (as every window of the program has) is placed
// at each showing, also after it was moved away between two showings.
TEST(WindowPlacementTest, AWindowWithChildrenIsPlacedAtEveryShowing)
{
    QWidget w;
    auto *layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("Tartalom"), &w));
    w.resize(600, 400);
    zenka::ui::keepPlacedOnScreen(w);
    zenka::ui::keepPlacedOnScreen(w);   // a second call adds nothing
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        w.move(area.topLeft());
        w.show();
        EXPECT_LE(std::abs(w.geometry().center().x() - area.center().x()), 8);
        EXPECT_GE(w.geometry().top(), area.top() + 20) << "room for a title bar";
        EXPECT_TRUE(area.contains(w.geometry()));
        w.hide();
    }
}

// A window with controls of its own is placed at its showing too, and asking
// twice installs one filter.
TEST(WindowPlacementTest, AWindowWithChildrenIsPlacedAtItsShowing)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("Név:", &window));
    window.resize(400, 300);
    zenka::ui::keepPlacedOnScreen(window);
    const qsizetype children = window.children().size();
    zenka::ui::keepPlacedOnScreen(window);
    EXPECT_EQ(window.children().size(), children);

    window.move(5000, 5000);
    window.show();
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y();
}
