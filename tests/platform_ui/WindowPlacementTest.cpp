// Where a window opens: its frame whole on the screen's available area.
#include "platform/ui/WindowPlacement.h"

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
