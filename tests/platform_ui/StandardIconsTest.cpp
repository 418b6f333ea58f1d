// The style's standard icons are made once, draw as the style's own, are
// made again for a new style, and reach Qt's own widgets through the style
// the program installs.
#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolBar>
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

TEST(StandardIcons, QtsOwnWidgetsTakeThemThroughTheCacheOnceTheStyleIsInstalled)
{
    ui::installCachedIconStyle();
    QStyle *style = QApplication::style();
    const QIcon cached = ui::standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // What a widget asks for with its option of the program's direction
    // (a tool bar's extension button) is the cached icon, and it draws the
    // base style's picture.
    QToolBar bar;
    QStyleOption option;
    option.initFrom(&bar);
    EXPECT_EQ(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, &bar).cacheKey(),
              cached.cacheKey());
    EXPECT_EQ(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).cacheKey(), cached.cacheKey());
    auto *proxy = dynamic_cast<QProxyStyle *>(style);
    ASSERT_NE(proxy, nullptr);
    const QIcon base = proxy->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_FALSE(cached.pixmap(16, 16).isNull());
    EXPECT_EQ(cached.pixmap(16, 16).toImage(), base.pixmap(16, 16).toImage());
    // The other direction is drawn by the style itself.
    option.direction = Qt::RightToLeft;
    const QIcon mirrored = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, &bar);
    EXPECT_NE(mirrored.cacheKey(), cached.cacheKey());
    EXPECT_FALSE(mirrored.pixmap(16, 16).isNull());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
