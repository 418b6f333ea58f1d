// The program's message boxes are wide enough for their titles and stay on the screen.
#include "platform/ui/Dialogs.h"
#include "platform/ui/PlacedMessageBox.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace zenka;

TEST(MessageBox, IsWideEnoughForItsTitleWhateverItsText)
{
    // The short text leaves the title as the widest part of the box, the case where a width taken
    // from the text alone would be too small.
    for (const char *text : {"Ok", "Az adatok még szerkesztés alatt vannak. Először rögzítsük!"}) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Figyelmeztetés a felhasználónak!"),
                        QString::fromUtf8(text), QMessageBox::Ok);
        ui::FitTitle(box);
        box.show();
        QFont bold = box.font();
        // Bold is set on a copy, so the box keeps its own font and only the measure of the title
        // uses the wider letters.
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
    // The joined names hold 59 line breaks and must scroll; the first name alone holds none and
    // must get no scroll area.
    for (const QString &text : {names.join('\n'), names.first()}) {
        ui::PlacedMessageBox box(QMessageBox::NoIcon, QStringLiteral("ZenkaNet"), text, QMessageBox::Ok);
        ui::FitTitle(box);
        box.show();
        // Pending layout and resize events have to be handled before sizes and scroll bars are
        // read.
        QCoreApplication::processEvents();
        auto *scroll = box.findChild<QScrollArea *>(QStringLiteral("MessageScroll"));
        const bool tall = text.count('\n') > 0;
        EXPECT_EQ(scroll != nullptr, tall);
        EXPECT_LE(box.frameGeometry().height(), screen.height());
        if (tall) {
            auto *label = qobject_cast<QLabel *>(scroll->widget());
            // An assertion that ends the test here, because the lines below dereference the label.
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
            EXPECT_GE(scroll->viewport()->width(), label->width()) << "the lines are not cut at the side";
            // heightForWidth gives the height the wrapped text needs at the label's present width;
            // a lower label would clip its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "no line is left out";
        }
        box.hide();
    }
}

// A box stands centred over its window, also one whose text wraps onto
// several lines (placed before the wrap, it stood at the screen's corner),
// and stays on the screen beside a window at its edge.
TEST(MessageBox, StandsCentredOverItsWindowWithinTheScreen)
{
    const QString longText = QStringLiteral(
        "A(z) „zenka_nincs” adatbázis nem létezik a(z) 127.0.0.1:5432 kiszolgálón, ezért a visszaállítás nem "
        "indult el, semmi sem törlődött.\n\nHozza létre az adatbázist üresen a kiszolgálón, vagy írja a meglévő "
        "adatbázis nevét a program mappájában lévő zenkanet.ini fájl [Network] szakaszának DataBase sorába, majd "
        "indítsa újra a programot.");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frameless cases compare bare rectangles, the third lets the window have a title bar and
    // borders. In the last one the window starts 100 pixels from the right edge and 60 from the
    // bottom, so most of its 741 by 226 lies off the screen; a centred box could not fit there,
    // and only staying on the screen is checked.
    const struct {
        QPoint windowAt;
        const QString text;
        bool centred;
        Qt::WindowFlags frame;
    } cases[] = {
        {{300, 270}, longText, true, Qt::FramelessWindowHint},
        {{300, 270}, QStringLiteral("Nincsen beállítva állomány!"), true, Qt::FramelessWindowHint},
        {{300, 270}, longText, true, {}},
        {{screen.right() - 100, screen.bottom() - 60}, longText, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        QWidget window;
        window.setWindowFlags(Qt::Window | c.frame);
        // setGeometry places the area inside the frame, so the centre is compared later through
        // frameGeometry, which includes the frame.
        window.setGeometry(QRect(c.windowAt, QSize(741, 226)));
        window.show();
        // The window must really be on the screen before the box is placed, since its frame and
        // final position may be known only then.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ui::PlacedMessageBox box(QMessageBox::NoIcon, QStringLiteral("DbRevive"), c.text, QMessageBox::Ok, &window);
        box.show();
        // No events are processed between show and this reading, so the box has to be in its place
        // by the time show returns.
        const QRect placed = box.frameGeometry();
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height() << " screen " << screen.width() << "x" << screen.height();
        // manhattanLength adds the horizontal and vertical distances of the two centres: 3 across
        // and 1 down makes 4 and passes, 3 and 2 makes 5 and fails. The small allowance leaves
        // room for rounding when sizes are halved.
        if (c.centred)
            EXPECT_LE((placed.center() - window.frameGeometry().center()).manhattanLength(), 4)
                << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
        box.hide();
    }
}
