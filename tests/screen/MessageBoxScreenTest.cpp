// The program's message box on a real display at 1366 x 768: a text of
// hundreds of lines, and lines longer than the screen is wide, stand inside
// the screen; the text scrolls and wraps, and the box's button is always
// there to be pressed.
#include "platform/ui/Dialogs.h"
#include "tests/screen/ScreenShot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

using test::saveScreen;

// Shows `text` through the program's dialogs over a shown window; `look`
// sees the box once the window system has mapped it, then its OK button is
// clicked as a person clicks it. Gives whether the box was closed so.
// The window system maps a window at once on a quiet machine; under a full
// parallel test run it may take seconds (the waits end as soon as it is).
constexpr int kMappedWithinMs = 30000;

bool showAndLook(const QString &text, const std::function<void(QMessageBox &)> &look)
{
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Alapstátusz felvétele"));
    owner.resize(1000, 600);
    owner.show();
    if (!QTest::qWaitForWindowExposed(&owner, kMappedWithinMs))
        return false;
    bool closed = false;
    // Looks for the box until it is the modal window (the window system may
    // take a while to activate it, longer on a loaded machine).
    QTimer poll;
    int tries = 0;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                    box = b;
        }
        if (!box && ++tries < kMappedWithinMs / 50)
            return;
        poll.stop();
        if (!box)
            return;
        if (QTest::qWaitForWindowExposed(box, kMappedWithinMs)) {
            QTest::qWait(300);   // the window manager's frame and place
            look(*box);
        }
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        if (ok && ok->isVisible()) {
            QTest::mouseClick(ok, Qt::LeftButton);
            closed = !box->isVisible();
        }
        if (box->isVisible())
            box->reject();
    });
    poll.start();
    ui::QtDialogs dialogs;
    dialogs.message(text);
    return closed;
}

} // namespace

TEST(MessageBoxOnScreen, AVeryLongTextStaysWithinTheScreenAndItsButtonStaysReachable)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1366, 768));

    QStringList employers;
    for (int i = 1; i <= 400; ++i)
        employers << QStringLiteral("Ábrahám Őrségi Csöngő Zalai Fűrészüzem és Faipari Kft. %1. telephely").arg(i);
    const QString header = QStringLiteral("Ezeknek a partnereknek nincs érvényes Létszám kategóriájuk:\n"
                                          "a dolgozói létszámuk kimaradt az 1.8. pontból,\n"
                                          "az időszakban végzett vizsgálataik a 2.1., 2.2., 3.6. és 4.1. pontból.\n\n");
    const QString longLine = QString(QStringLiteral("Ábrahám Őrségi Csöngő Zalai Fűrészüzem ")).repeated(12);
    const struct {
        const char *name;
        QString text;
        bool scrolls;
    } cases[] = {
        {"a-names-list", header + employers.join(QLatin1Char('\n')), true},
        {"names-on-one-line", header + employers.mid(0, 60).join(QStringLiteral(", ")), true},
        {"long-lines", header + QStringList(12, longLine).join(QLatin1Char('\n')), true},
        {"short", QStringLiteral("Nincsen beállítva állomány!"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool looked = false;
        const bool closed = showAndLook(c.text, [&](QMessageBox &box) {
            looked = true;
            saveScreen(QStringLiteral("message-%1").arg(QLatin1String(c.name)));
            const QRect frame = box.frameGeometry();
            EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                << frame.height();
            QAbstractButton *ok = box.button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            EXPECT_TRUE(screen.contains(button)) << "the button stands on the screen";
            auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), c.text) << "the whole text is there";
            // No line is cut at the side: the text is as wide as what shows of it.
            const QRect shown = label->visibleRegion().boundingRect();
            EXPECT_GE(shown.width(), label->width() - 1) << "the text is cut at the side";
            auto *scroll = box.findChild<QScrollArea *>(QStringLiteral("MessageScroll"));
            EXPECT_EQ(scroll != nullptr, c.scrolls);
            if (scroll) {
                EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
                EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
                EXPECT_GE(scroll->viewport()->width(), label->width()) << "the lines are not cut at the side";
                // Its last line can be scrolled to.
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                QApplication::processEvents();
                const QRect seen = label->visibleRegion().boundingRect();
                EXPECT_GE(seen.bottom(), label->height() - label->fontMetrics().lineSpacing())
                    << "the last line can be scrolled to";
            } else {
                EXPECT_GE(shown.height(), label->height() - 1) << "the whole text shows";
            }
        });
        EXPECT_TRUE(looked) << "the box was shown";
        EXPECT_TRUE(closed) << "its button closed it";
    }
}
