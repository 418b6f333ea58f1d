// The first-start hints and the server-down advice keep their own line breaks:
// each line fits the text's width at the font the window chose, none is
// wrapped again, and nothing is cut off below.
#include "core/mainwindow/HardWrappedText.h"
#include "core/mainwindow/TFormReadMe.h"
#include "core/mainwindow/TFormServerDown.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

void expectLinesFit(QDialog &window, int lineCount)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *text = window.findChild<QPlainTextEdit *>("Memo1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QStringList lines = text->toPlainText().split('\n');
    EXPECT_EQ(lines.size(), lineCount);
    const QFontMetrics metrics(text->font());
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), hardWrappedLineWidth(*text)) << line.toStdString();
    // Every line shows: the text cannot be scrolled either way.
    EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
    // ... and the font is no smaller than it must be: the window's own size,
    // or a step larger would overflow the width.
    const qreal size = text->font().pointSizeF();
    EXPECT_GE(size, 6.0);
    if (size < window.font().pointSizeF()) {
        QFont larger = text->font();
        larger.setPointSizeF(size + 0.5);
        const QFontMetrics m(larger);
        int widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, m.horizontalAdvance(line));
        const int height = text->viewport()->height() - 2 * int(text->document()->documentMargin());
        EXPECT_TRUE(widest > hardWrappedLineWidth(*text) || m.lineSpacing() * lines.size() > height)
            << "shrunk to " << size;
    }
    window.hide();
}

} // namespace

TEST(FirstStartText, EachLineFitsItsWindow)
{
    TFormReadMe readMe;
    expectLinesFit(readMe, 12);
    TFormServerDown serverDown;
    expectLinesFit(serverDown, 9);
}

TEST(FirstStartText, ALargerDefaultFontShrinksToFit)
{
    const QFont saved = QApplication::font();
    QFont big = saved;
    big.setPointSizeF(14);
    QApplication::setFont(big);
    {
        TFormReadMe readMe;
        expectLinesFit(readMe, 12);
    }
    QApplication::setFont(saved);
}
