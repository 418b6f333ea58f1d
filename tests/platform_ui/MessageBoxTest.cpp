// The program's message boxes are wide enough for their titles.
#include "platform/ui/Dialogs.h"

#include <QFontMetrics>
#include <QMessageBox>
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
