// Reading and writing a 200-page document as RTF (our reader and writer)
// against QTextDocument writing and reading the same document as HTML.
// Prints the medians and the ratio; the target is at most 1.5.
#include "bench/BenchSupport.h"
#include "platform/files/RtfReader.h"
#include "platform/files/RtfWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

using zenka::bench::median;

namespace {

// About 200 Letter pages: 2000 paragraphs of some 480 characters, with runs
// of bold, italic and coloured text, Hungarian letters and varied paragraphs.
void build(QTextDocument &doc)
{
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{"Arial"});
    plain.setFontPointSize(10);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red = plain;
    red.setForeground(QColor(200, 0, 0));
    red.setFontItalic(true);
    const QString sentence = QStringLiteral("Árvíztűrő tükörfúrógép: a munkavállalók időszakos vizsgálata ");
    for (int p = 0; p < 2000; ++p) {
        QTextBlockFormat b;
        b.setAlignment(p % 3 == 0 ? Qt::AlignJustify : Qt::AlignLeft);
        b.setLeftMargin(p % 5 == 0 ? 24 : 0);
        b.setTextIndent(p % 5 == 0 ? -12 : 0);
        if (p)
            c.insertBlock(b);
        else
            c.setBlockFormat(b);
        c.insertText(QString::number(p + 1) + ". ", bold);
        for (int s = 0; s < 8; ++s)
            c.insertText(sentence, s % 4 == 1 ? red : plain);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextDocument doc;
    build(doc);
    const int runs = 7;
    std::vector<double> rtf, html;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const QByteArray bytes = zenka::files::RtfWriter::write(doc);
        QTextDocument back;
        zenka::files::RtfReader::read(bytes, back);
        rtf.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QString h = doc.toHtml();
        QTextDocument backHtml;
        backHtml.setHtml(h);
        html.push_back(t.nsecsElapsed() / 1e6);
    }
    const double a = median(rtf), b = median(html);
    std::printf("paragraphs %d, characters %d\n", doc.blockCount(), doc.characterCount());
    std::printf("RTF write+read  %8.1f ms (median of %d)\n", a, runs);
    std::printf("HTML write+read %8.1f ms (median of %d)\n", b, runs);
    std::printf("ratio %.2f (target <= 1.5)\n", a / b);
    return 0;
}
