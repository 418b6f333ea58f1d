// The style's standard icons are made once, draw as the style's own, and are
// made again for a new style.
#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QStyleFactory>
#include <gtest/gtest.h>

using namespace zenka;

TEST(StandardIcons, EachIconIsMadeOnceForTheApplicationStyle)
{
    const QIcon close = ui::standardIcon(QStyle::SP_DialogCloseButton);
    EXPECT_FALSE(close.isNull());
    EXPECT_EQ(ui::standardIcon(QStyle::SP_DialogCloseButton).cacheKey(), close.cacheKey());
    EXPECT_NE(ui::standardIcon(QStyle::SP_ArrowLeft).cacheKey(), close.cacheKey());
    // Read from the style when it is drawn: the same picture as the style's.
    const QIcon own = QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton);
    EXPECT_EQ(close.availableSizes(), own.availableSizes());
    EXPECT_EQ(close.pixmap(16, 16).toImage(), own.pixmap(16, 16).toImage());

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon again = ui::standardIcon(QStyle::SP_DialogCloseButton);
    EXPECT_FALSE(again.isNull());
    EXPECT_NE(again.cacheKey(), close.cacheKey());
    EXPECT_EQ(ui::standardIcon(QStyle::SP_DialogCloseButton).cacheKey(), again.cacheKey());
}
