// The line breaking keeps every typed character: what the pages hold, read
// line by line, is the typed text but for the blanks and line ends at breaks.
#include "platform/report/Report.h"

#include <gtest/gtest.h>

using namespace zenka::report;

namespace {

// True when `lines` read in order are `typed` with only blanks, line feeds
// and the CR of a CRLF (or of a text's end) left out between them.
::testing::AssertionResult typedWhole(const QString &typed, const QStringList &lines)
{
    const auto separator = [&](int p) {
        const QChar c = typed.at(p);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\n'))
            return true;
        return c == QLatin1Char('\r') && (p + 1 == typed.size() || typed.at(p + 1) == QLatin1Char('\n'));
    };
    int pos = 0;
    for (const QString &line : lines) {
        int p = pos;
        while (!QStringView(typed).mid(p).startsWith(line) && p < typed.size() && separator(p))
            ++p;
        if (!QStringView(typed).mid(p).startsWith(line))
            return ::testing::AssertionFailure()
                   << "at " << pos << " printed \"" << line.toStdString() << "\", typed \""
                   << typed.mid(pos, line.size() + 5).toStdString() << "\"";
        pos = p + int(line.size());
    }
    for (; pos < typed.size(); ++pos)
        if (!separator(pos))
            return ::testing::AssertionFailure() << "not printed from " << pos << ": \""
                                                 << typed.mid(pos, 40).toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

QStringList printedLines(const Document &doc)
{
    QStringList out;
    for (const Page &p : doc.pages)
        for (const DrawOp &op : p.ops)
            if (op.kind == DrawOp::Kind::Text)
                out << op.text;
    return out;
}

} // namespace

TEST(LineBreaking, EveryTypedCharacterIsPrintedOnAFlowingBandAndOnAFormPage)
{
    const QString nbsp(QChar(0x00A0));
    QStringList manyLines;
    for (int i = 1; i <= 500; ++i)
        manyLines << QString("%1. sor: a munkavállaló foglalkozás-egészségügyi vizsgálata").arg(i);
    const QString longWord = QString("Á").repeated(1000) + QString("b").repeated(1000);
    struct Case {
        const char *name;
        QString text;
        double width;
    };
    const Case cases[] = {
        {"no-break space", "Foglalkozás-egészségügyi" + nbsp + " szolgálat", 30},
        {"no-break spaces only", "Foglalkozás-egészségügyi" + nbsp + "szolgálat" + nbsp + "Budapesten", 30},
        {"trailing TAB", "Foglalkozás-egészségügyi\t szolgálat\t", 30},
        {"CR inside", "Foglalkozás-egészségügyi\r szolgálat\r", 25},
        {"CRLF", "Foglalkozás-egészségügyi szolgálat\r\nmásodik bekezdés\r\n\r\nharmadik", 30},
        {"leading blanks", "   Foglalkozás-egészségügyi szolgálat", 20},
        {"2000-character word and TAB", longWord + "\tvége", 60},
        {"2000-character word, narrow", longWord + nbsp + "vége", 4},
        {"empty", "", 30},
        {"500 lines", manyLines.join('\n'), 50},
    };
    for (const Case &c : cases) {
        for (const bool form : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (form ? " on a form page" : " on a flowing band"));
            Report r;
            Band &band = form ? r.addPageBand() : r.addBand(BandKind::Detail, 5);
            Text &memo = band.addMemo(form ? 20 : 0, form ? 40 : 0, c.width, 10, c.text, Font("Arial", 10));
            memo.stretch = false;
            const Document doc = r.prepare();
            const QStringList lines = printedLines(doc);
            EXPECT_TRUE(typedWhole(c.text, lines));
            for (const Page &p : doc.pages)
                for (const DrawOp &op : p.ops)
                    if (op.kind == DrawOp::Kind::Text && op.text.size() > 1)
                        EXPECT_LE(memo.textWidth(op.text), c.width + 1e-6) << op.text.toStdString();
        }
    }
}

TEST(LineBreaking, AWordWiderThanTheBoxBreaksInsideItWithinTheBoxWidth)
{
    // The probe: the no-break space is a character of the word, so the word
    // breaks inside, and no letter is lost at the break.
    Text memo;
    memo.wordWrap = true;
    memo.width = 30;
    memo.text = "Foglalkozás-egészségügyi" + QString(QChar(0x00A0)) + " szolgálat";
    std::vector<DrawOp> ops;
    memo.layoutIn(ops, TextRoom{});
    QStringList lines;
    for (const DrawOp &op : ops) {
        lines << op.text;
        EXPECT_LE(memo.textWidth(op.text), 30 + 1e-6) << op.text.toStdString();
    }
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(QString()).remove(' '), memo.text.remove(' '));
}
