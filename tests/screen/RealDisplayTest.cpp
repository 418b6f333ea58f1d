// What a person sees on a real X display with a window manager, where a
// window is mapped, framed and exposed in the window system's own time: the
// start-up's splash painted before its first status text, and every
// registered window at its default size, each of its pages in turn, with rows
// whose texts fill their columns: every list's last column reaches the list's
// width, no label, caption or mask is cut, no button is without both picture
// and caption, no memo of set lines shows a line cut through, no widget
// reaches out of the one it stands in, and no list
// is narrower than its longest offered value nor a place of issue than its
// value where the window has room to be wider.
#include "core/startup/TFormLoad.h"
#include "core/startup/WindowTable.h"
#include "platform/ui/DBGrid.h"
#include "tests/windows/ProgramWindowTable.h"
#include "tests/windows/ProgramWindowsFixture.h"
#include "tests/windows/WhatIsSeen.h"
#include "tests/screen/ScreenShot.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cmath>

using namespace zenka;

namespace {

QString nameOf(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

using test::saveScreen;

bool shownIn(QWidget *c, QWidget &w) { return c->isVisibleTo(&w) && c->isVisible(); }

// The shown lists whose last column ends short of the list's width.
QStringList listsShort(QWidget &w)
{
    QStringList wrong;
    for (ui::DBGrid *g : w.findChildren<ui::DBGrid *>()) {
        if (!shownIn(g, w) || !g->model())
            continue;
        int last = g->model()->columnCount() - 1;
        while (last >= 0 && g->isColumnHidden(last))
            --last;
        if (last < 0)
            continue;
        const int right = g->columnViewportPosition(last) + g->columnWidth(last);
        if (right < g->viewport()->width() - 1)
            wrong << QStringLiteral("%1: az utolsó oszlop %2-ig, a lista %3 széles").arg(nameOf(g)).arg(right).arg(g->viewport()->width());
    }
    return wrong;
}

// The shown buttons with neither a picture nor a caption.
QStringList blankButtons(QWidget &w)
{
    QStringList wrong;
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
        // A check box and a radio button draw their own mark.
        if (!shownIn(b, w) || qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b) || !b->text().trimmed().isEmpty())
            continue;
        // The corner of a table selects it all; it never had a face.
        if (b->inherits("QTableCornerButton"))
            continue;
        if (auto *t = qobject_cast<QToolButton *>(b); t && t->arrowType() != Qt::NoArrow)
            continue;
        const QSize size = b->iconSize().isValid() ? b->iconSize() : QSize(16, 16);
        if (b->icon().isNull() || b->icon().pixmap(size).isNull())
            wrong << nameOf(b) + QStringLiteral(" („") + b->toolTip() + QStringLiteral("”): sem kép, sem felirat");
    }
    return wrong;
}

// The shown lists narrower than their longest offered value and the shown
// places of issue narrower than their value, while the window could be wider.
QStringList fieldsNarrow(QWidget &w)
{
    QStringList wrong;
    for (QComboBox *c : w.findChildren<QComboBox *>()) {
        if (!shownIn(c, w) || c->count() == 0)
            continue;
        QString longest;
        int advance = 0;
        for (int i = 0; i < c->count(); ++i)
            if (const int a = c->fontMetrics().horizontalAdvance(c->itemText(i)); a > advance) {
                advance = a;
                longest = c->itemText(i);
            }
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = c->isEditable();
        option.frame = c->hasFrame();
        const int needed = c->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(advance, c->height()), c).width();
        // A list its window keeps narrow on purpose (the console's canned
        // statements beside its grid) drops its items down whole; a pixel
        // is the rounding of the font's advances.
        if (c->width() < needed - 1 && c->maximumWidth() >= needed)
            wrong << QStringLiteral("%1 „%2”: %3 < %4").arg(nameOf(c), longest).arg(c->width()).arg(needed);
    }
    // A place of issue shows whole (a town, or a longer place typed in).
    for (QLineEdit *e : w.findChildren<QLineEdit *>()) {
        if (!shownIn(e, w) || e->text().isEmpty() || !e->objectName().startsWith(QStringLiteral("DBEditKeltHely")))
            continue;
        const int needed = e->fontMetrics().horizontalAdvance(e->text()) + 10;
        if (e->width() < needed)
            wrong << QStringLiteral("%1 „%2”: %3 < %4").arg(nameOf(e), e->text()).arg(e->width()).arg(needed);
    }
    return wrong;
}

// The shown memos of a set number of lines whose last line shows cut
// through: a longer text would show the top of its next line under them.
QStringList memosCut(QWidget &w)
{
    QStringList wrong;
    for (QPlainTextEdit *m : w.findChildren<QPlainTextEdit *>()) {
        if (!shownIn(m, w) || m->minimumHeight() != m->maximumHeight())
            continue;
        const int text = m->viewport()->height() - int(std::ceil(m->document()->documentMargin()));
        const int line = m->fontMetrics().lineSpacing();
        if (text % line != 0)
            wrong << QStringLiteral("%1: %2 képpont %3 képpontos soroknak").arg(nameOf(m)).arg(text).arg(line);
    }
    return wrong;
}

// The shown widgets that reach out of the widget they stand in: a layout
// given less room than it needs draws its last rows cut at its parent's edge
// (an editor under a group box's lower edge). What a scroll area shows of
// its contents is cut on purpose.
QStringList clippedByParent(QWidget &w)
{
    QStringList wrong;
    for (QWidget *c : w.findChildren<QWidget *>()) {
        QWidget *parent = c->parentWidget();
        if (!parent || c->isWindow() || !shownIn(c, w))
            continue;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent->parentWidget()); area && area->viewport() == parent)
            continue;
        if (!parent->rect().contains(c->geometry()))
            wrong << QStringLiteral("%1: %2,%3 %4x%5 kilóg a(z) %6 %7x%8 területéből")
                         .arg(nameOf(c))
                         .arg(c->x())
                         .arg(c->y())
                         .arg(c->width())
                         .arg(c->height())
                         .arg(nameOf(parent))
                         .arg(parent->width())
                         .arg(parent->height());
    }
    return wrong;
}

class RealDisplayTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        addWorkingSiteWithSurvey();
        addEmployeeWithExaminations();
        fillNames();
        program.make();
    }
    void TearDown() override
    {
        program.reset();
        ProgramWindowsFixture::TearDown();
    }
    // The names, places and addresses of the rows the windows open on fill
    // their columns, in Hungarian letters.
    void fillNames()
    {
        const QString columns = scalar(QStringLiteral(
            "SELECT string_agg(table_name || '.' || column_name || ':' || character_maximum_length, ',')"
            " FROM information_schema.columns WHERE table_schema = current_schema()"
            " AND ((table_name IN ('partner', 'telephely', 'dolgozo', 'kockazat_felmero', 'tulajdonos')"
            " AND column_name IN ('nev', 'cim', 'telepules', 'technologia')) OR column_name = 'kelthely')"
            " AND character_maximum_length IS NOT NULL"));
        for (const QString &c : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString table = c.section(QLatin1Char('.'), 0, 0);
            const QString column = c.section(QLatin1Char('.'), 1).section(QLatin1Char(':'), 0, 0);
            const int size = c.section(QLatin1Char(':'), 1).toInt();
            database.exec(QStringLiteral("UPDATE %1 SET %2 = left(repeat('Ábrahám Őrségi Csöngő Zalai Fűrészüzem ', 10), %3)")
                              .arg(table, column)
                              .arg(size));
        }
        dm->ZQueryUser.close();
        dm->ZQueryUser.open();
    }

    test::ProgramWindowTable program;
};

} // namespace

TEST_F(RealDisplayTest, TheSplashIsExposedAndPaintedBeforeItsFirstStatusText)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    TFormLoad splash;
    splash.showAndPaint();
    ASSERT_TRUE(splash.isExposed()) << "the window manager mapped it before the first status text";
    // What the screen holds where the splash stands is the splash itself.
    auto seen = [&splash] {
        QApplication::sync();
        const QRect r = splash.frameGeometry();
        return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    auto painted = [&splash](const QImage &screen) {
        const QImage own = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (screen.size() != own.size())
            return 0.0;
        qint64 same = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                same += screen.pixel(x, y) == own.pixel(x, y);
        return double(same) / (double(own.width()) * own.height());
    };
    EXPECT_GT(painted(seen()), 0.95) << "painted before its first status text";
    splash.setPrinterStatus(QStringLiteral("Rendben"));
    splash.keepShownFor(300);
    EXPECT_GT(painted(seen()), 0.95) << "still painted through the wait";
}

TEST_F(RealDisplayTest, EveryRegisteredWindowShowsWhatItHoldsOnARealDisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1366, 768));
    QStringList wrong;
    int checked = 0;
    for (size_t i = 1; i < program.table.size(); ++i) {
        const WindowFactoryEntry &entry = program.table[i];
        if (!entry.create)
            continue;
        dialogs.modalHandlers.clear();
        QWidget *made = program.windows->window(QString::fromLatin1(entry.className));
        if (!made)
            continue;
        made->show();
        QApplication::processEvents();
        // A window that hands its work to the desktop (the web search) closes at once.
        if (!made->isVisible())
            continue;
        QApplication::setActiveWindow(made);
        if (!QTest::qWaitForWindowExposed(made, 30000)) {
            wrong << QLatin1String(entry.className) + QStringLiteral(": nem jelent meg");
            continue;
        }
        QApplication::processEvents();
        ++checked;
        // A window as wide as the screen has no room to give its fields.
        const bool room = made->frameGeometry().width() < screen.width() - 16;
        QStringList seen;
        int pageNo = 0;
        test::forEachPage(*made, [&](const QString &page) {
            saveScreen(QStringLiteral("%1-%2").arg(QLatin1String(entry.className)).arg(pageNo++));
            QStringList found = test::cutAtDefaultSize(*made) + listsShort(*made) + blankButtons(*made) + memosCut(*made) +
                                 clippedByParent(*made);
            if (room)
                found += fieldsNarrow(*made);
            for (const QString &c : found)
                if (!seen.contains(c)) {
                    seen << c;
                    wrong << QStringLiteral("%1 %2: %3").arg(QLatin1String(entry.className), page, c);
                }
        });
        made->hide();
        QApplication::processEvents();
    }
    EXPECT_GE(checked, 50);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << "\n" << wrong.join('\n').toStdString();
}
