// Broken RTF never crashes or hangs the reader: a fixed set of mutations of
// real files (flipped bytes, cuts, removed and added braces and backslashes,
// spliced pieces) is read, and what was read is written and read again.
#include "platform/files/RtfReader.h"
#include "platform/files/RtfWriter.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <random>

using namespace zenka::files;

namespace {

// All choices are drawn from the one generator, so an added or reordered draw changes the later
// cases too. One to eight edits work on the copy, each on the result of the one before.
QByteArray mutate(QByteArray s, std::mt19937 &rng)
{
    // An index from 0 to n - 1. The inner max keeps the range valid for n = 0, where it gives 0.
    auto pick = [&](qsizetype n) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(n - 1, 0))(rng)); };
    const int edits = 1 + int(rng() % 8);
    // A cut at position 0 empties the text, and s[at] needs a byte to write to, so the edits end
    // there.
    for (int e = 0; e < edits && !s.isEmpty(); ++e) {
        const qsizetype at = pick(s.size());
        switch (rng() % 7) {
        case 0: s[at] = char(rng() & 0xFF); break;                     // a flipped byte
        case 1: s.truncate(at); break;                                 // cut off
        case 2: {                                                      // a brace removed
            const qsizetype b = s.indexOf(rng() % 2 ? '{' : '}', at);
            // The search runs from the chosen place to the end. With no such brace left there, the
            // edit changes nothing.
            if (b >= 0)
                s.remove(b, 1);
            break;
        }
        case 3: s.insert(at, rng() % 2 ? "{" : "}"); break;           // a brace added
        case 4: s.insert(at, rng() % 2 ? "\\" : "\\u-"); break;       // a dangling escape
        case 5: s.insert(at, s.mid(pick(s.size()), qsizetype(rng() % 200))); break;   // a spliced piece
        // Up to 199 bytes, fewer near the end, where mid() gives what is left.
        case 6: s.insert(at, QByteArray(int(rng() % 300), '{')); break;              // deep nesting
        }
    }
    return s;
}

TEST(RtfMutation, BrokenInputIsReadWithoutCrashingAndWhatWasReadWritesBack)
{
    QFile f(QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/libreoffice_minta.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray lo = f.readAll();
    const QByteArray ours = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}\\uc1\\pard\\qc\\fi-283\\li567\\tx2835\\plain\\f0"
                            "\\fs24\\b\\cf1 \\'f5\\'fb \\u1046?\\tab {\\field{\\*\\fldinst x}{\\fldrslt y}}\\par"
                            "{\\pict\\bin3 abc}\\pagebb\\plain\\f0\\fs24 z}";
    const QByteArray bases[] = {lo, ours};
    // The fixed seed lets a case number point at the same input on the next run; even cases come
    // from the LibreOffice file, odd ones from the text above.
    std::mt19937 rng(19);
    for (int i = 0; i < 400; ++i) {
        const QByteArray input = mutate(bases[i % 2], rng);
        QTextDocument doc;
        RtfReader::read(input, doc);
        const QByteArray written = RtfWriter::write(doc);
        QTextDocument again;
        RtfReader::read(written, again);
        // The broken input has no expected text of its own, so the second reading is held against
        // the first.
        ASSERT_EQ(again.toPlainText(), doc.toPlainText()) << "case " << i;
    }
}

TEST(RtfMutation, ExtremeInputIsBounded)
{
    const QByteArray cases[] = {
        QByteArray(200000, '{') + "\\rtf1 m\\'e9ly" + QByteArray(200000, '}'),
        "{\\rtf1 a\\bin999999999999 b}",
        "{\\rtf1\\uc999999999\\u65 abc}",
        "{\\rtf1\\fs99999999999 nagy\\fi-99999999999 x}",
        "{\\rtf1 " + QByteArray(100000, '\\') + "}",
        "{\\rtf1\\" + QByteArray(100000, 'a') + " x}",
        QByteArray("{\\rtf1 \0\0\0 x}", 13),
    };
    for (const QByteArray &c : cases) {
        QTextDocument doc;
        RtfReader::read(c, doc);
        // The count includes the last paragraph's end, so an empty document has 1. In the first
        // case, one side's 200,000 braces kept as text, with "mély", would already pass the limit.
        EXPECT_LE(doc.characterCount(), 200002);
    }
}

} // namespace
