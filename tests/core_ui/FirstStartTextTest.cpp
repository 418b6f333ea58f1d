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
    EXPECT_GE(text->font().pointSizeF(), 6.0);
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
