// The program's message boxes are wide enough for their titles and stay on the screen.
#include "platform/ui/Dialogs.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace zenka;

TEST(MessageBox, IsWideEnoughForItsTitleWhateverItsText)
{
    for (const char *text : {"Ok", "Az adatok még szerkesztés alatt vannak. Először rögzítsük!"}) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Figyelmeztetés a felhasználónak!"),
                        QString::fromUtf8(text), QMessageBox::Ok);
        ui::FitTitle(box);
        box.show();
        QFont bold = box.font();
        bold.setBold(true);
        EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 100) << text;
        box.hide();
    }
}

// A box naming many employees, a line each, stays on the screen: its text
// scrolls; a short text stands as it is.
TEST(MessageBox, ATextTallerThanTheScreenScrollsInsideTheBox)
{
    QStringList names;
    for (int i = 1; i <= 60; ++i)
        names << QStringLiteral("Dolgozó %1 nevű dolgozónál nincsen beállítva a vizsgálat érvényességi dátuma!").arg(i);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString &text : {names.join('\n'), names.first()}) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ZenkaNet"), text, QMessageBox::Ok);
        ui::FitTitle(box);
        ui::FitScreen(box);
        box.show();
        auto *scroll = box.findChild<QScrollArea *>(QStringLiteral("MessageScroll"));
        const bool tall = text.count('\n') > 0;
        EXPECT_EQ(scroll != nullptr, tall);
        EXPECT_LE(box.frameGeometry().height(), screen.height());
        if (tall) {
            auto *label = qobject_cast<QLabel *>(scroll->widget());
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
            EXPECT_GE(scroll->viewport()->width(), label->sizeHint().width()) << "the lines are not cut at the side";
        }
        box.hide();
    }
}
