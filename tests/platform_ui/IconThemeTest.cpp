// The icon layer: a name the theme carries only as "-symbolic" finds that
// picture, and a button whose name the theme lacks altogether shows its
// caption, so that no button is ever blank.
#include "platform/ui/IconTheme.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zenka;

TEST(IconTheme, ASymbolicPictureServesItsNameAndAButtonWithoutOneShowsItsCaption)
{
    QTemporaryDir program;
    const QString folder = program.filePath(QStringLiteral("icons/Adwaita/16x16/actions"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile index(program.filePath(QStringLiteral("icons/Adwaita/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Adwaita\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkGray);
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/zenka-probe-list-symbolic.png")));
    ui::installIconTheme(program.path());

    EXPECT_FALSE(ui::themeIcon(QStringLiteral("zenka-probe-list")).isNull()) << "the -symbolic variant";
    EXPECT_TRUE(ui::themeIcon(QStringLiteral("zenka-probe-none")).isNull());

    QToolButton pictured, captioned;
    ui::setThemeIcon(pictured, QStringLiteral("zenka-probe-list"), QStringLiteral("•"));
    EXPECT_FALSE(pictured.icon().isNull());
    EXPECT_TRUE(pictured.text().isEmpty());
    ui::setThemeIcon(captioned, QStringLiteral("zenka-probe-none"), QStringLiteral("Szín"));
    EXPECT_TRUE(captioned.icon().isNull());
    EXPECT_EQ(captioned.text(), QStringLiteral("Szín"));
    EXPECT_EQ(captioned.toolButtonStyle(), Qt::ToolButtonTextOnly);
}
