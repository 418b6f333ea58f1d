// Reading and writing RTF: our own output read back, the character sets,
// what other word processors write (a LibreOffice file), the groups that are
// skipped or kept as text, and files that are not RTF.
#include "platform/files/RtfDocument.h"
#include "platform/files/RtfReader.h"
#include "platform/files/RtfWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

using namespace zenka::files;

namespace {

// The caller owns the document; the tests take it into a unique_ptr at once.
QTextDocument *readRtf(const QByteArray &rtf)
{
    auto *doc = new QTextDocument;
    RtfReader::read(rtf, *doc);
    return doc;
}

// Uses the raw text because toPlainText() turns a no-break space into a space and a line separator
// into a newline. The cases tell these apart, so only paragraph ends become newlines here.
QString textOf(const QByteArray &rtf)
{
    std::unique_ptr<QTextDocument> doc(readRtf(rtf));
    return doc->toRawText().replace(QChar(QChar::ParagraphSeparator), QChar('\n'));
}

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(ZENKA_SOURCE_DIR "/tests/platform_files/fixtures/") + QString::fromLatin1(name));
    // EXPECT, since ASSERT returns without a value and cannot stand in a function that gives one.
    // After a failed open the bytes are empty and the caller's own checks fail too.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The fragment that holds `text` in the document.
QTextFragment fragmentWith(const QTextDocument &doc, const QString &text)
{
    // Gives the first fragment that holds the whole text by itself. Words split between two
    // formats are not found, and a short text such as "b" must not occur in an earlier fragment.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment();
    // The failure does not stop the test: the caller goes on with an invalid fragment, whose
    // format is a default one, so more checks may fail after this message.
    ADD_FAILURE() << "no fragment holds " << text.toStdString();
    return {};
}

// Looks at the text of the whole paragraph, so unlike fragmentWith it also finds text that runs
// across several formats.
QTextBlock blockWith(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(text))
            return b;
    ADD_FAILURE() << "no paragraph holds " << text.toStdString();
    return {};
}

// A document with every kind of formatting the writer keeps.
void buildSample(QTextDocument &doc)
{
    RtfDocument::prepare(doc);
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A new document already has one empty paragraph. It is formatted in place, as insertBlock()
    // would leave it standing empty before the title.
    c.setBlockFormat(centred);
    QTextCharFormat title;
    title.setFontFamilies(QStringList{"Times New Roman"});
    title.setFontPointSize(18);
    title.setFontWeight(QFont::Bold);
    c.insertText("Árvíztűrő tükörfúrógép ŐŰ", title);

    QTextBlockFormat indented;
    // Measures are given in twips, a twentieth of a point, which RTF stores as whole numbers. 567
    // twips are 1 cm, and the negative first line indent makes a hanging paragraph.
    indented.setLeftMargin(unitsFromTwips(567));
    indented.setTextIndent(unitsFromTwips(-283));
    indented.setTabPositions({QTextOption::Tab(unitsFromTwips(2835), QTextOption::LeftTab),
                              QTextOption::Tab(unitsFromTwips(5670), QTextOption::RightTab)});
    c.insertBlock(indented);
    QTextCharFormat plain;
    plain.setFontFamilies(QStringList{"Arial"});
    plain.setFontPointSize(11);
    c.insertText("Dőlt ", plain);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    c.insertText("szöveg\tés", italic);
    QTextCharFormat red = plain;
    red.setForeground(QColor(200, 0, 0));
    red.setFontUnderline(true);
    // Braces and the backslash have a meaning in RTF and need escaping, while a bare ~ does not.
    // The euro sign is in code page 1250, but Ж and 中 are not and need the Unicode form.
    c.insertText(" piros {kapcsos} \\ ~ € Ж 中", red);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    right.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    right.setTopMargin(unitsFromTwips(240));
    c.insertBlock(right);
    c.insertText("Új oldal", plain);
    c.insertBlock(QTextBlockFormat());   // an empty last paragraph
}

// Writes the sample, reads it back, checks the formatting piece by piece, then writes it again.
TEST(RtfWrite, OwnOutputReadsBackWithItsFormattingAndWritesTheSameBytes)
{
    QTextDocument doc;
    buildSample(doc);
    const QByteArray first = RtfWriter::write(doc);
    std::unique_ptr<QTextDocument> back(readRtf(first));

    EXPECT_EQ(back->toPlainText(), doc.toPlainText());
    // Title, indented, right-aligned and the empty last paragraph: one too few means the last
    // paragraph end was lost, one too many that it was counted twice.
    EXPECT_EQ(back->blockCount(), 4);

    const QTextFragment t = fragmentWith(*back, "Árvíztűrő");
    EXPECT_EQ(t.charFormat().fontFamilies().toStringList().value(0), "Times New Roman");
    EXPECT_EQ(t.charFormat().fontPointSize(), 18);
    EXPECT_EQ(t.charFormat().fontWeight(), QFont::Bold);
    // The mask leaves out the vertical alignment bits, which say nothing about the paragraph's
    // sides.
    EXPECT_EQ(blockWith(*back, "Árvíztűrő").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const QTextFragment i = fragmentWith(*back, "szöveg");
    EXPECT_TRUE(i.charFormat().fontItalic());
    EXPECT_EQ(i.charFormat().fontPointSize(), 11);
    const QTextFragment r = fragmentWith(*back, "piros");
    EXPECT_EQ(r.charFormat().foreground().color(), QColor(200, 0, 0));
    EXPECT_TRUE(r.charFormat().fontUnderline());
    // The run before this one is italic, so this shows that the italics end where that run ends.
    EXPECT_FALSE(r.charFormat().fontItalic());

    const QTextBlockFormat ind = blockWith(*back, "Dőlt").blockFormat();
    // Compared in twips, the unit that was written, and not in the document's floating point
    // units.
    EXPECT_EQ(twipsFromUnits(ind.leftMargin()), 567);
    EXPECT_EQ(twipsFromUnits(ind.textIndent()), -283);
    ASSERT_EQ(ind.tabPositions().size(), 2);
    EXPECT_EQ(twipsFromUnits(ind.tabPositions()[1].position), 5670);
    EXPECT_EQ(ind.tabPositions()[1].type, QTextOption::RightTab);

    const QTextBlockFormat page = blockWith(*back, "Új oldal").blockFormat();
    EXPECT_TRUE(page.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(page.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(twipsFromUnits(page.topMargin()), 240);
    EXPECT_EQ(twipsFromUnits(back->defaultTextOption().tabStopDistance()), 720);

    // The same bytes a second time also cover what was not checked above: a property the writer
    // keeps but the reader loses would change them.
    EXPECT_EQ(RtfWriter::write(*back), first);
}

// A font name with a character outside the code page is written as \uN?
// and must read back as that character, not as the "?" after it.
TEST(RtfWrite, AFontNameOutsideTheCodePageReadsBackAsWritten)
{
    QTextDocument doc;
    RtfDocument::prepare(doc);
    QTextCharFormat f;
    f.setFontFamilies(QStringList{QStringLiteral("Ősi 中 Betű")});
    QTextCursor(&doc).insertText(QStringLiteral("szöveg"), f);
    const QByteArray first = RtfWriter::write(doc);
    ASSERT_TRUE(first.contains("\\u20013?")) << first.toStdString();
    std::unique_ptr<QTextDocument> back(readRtf(first));
    EXPECT_EQ(fragmentWith(*back, "szöveg").charFormat().fontFamilies().toStringList().value(0),
              QStringLiteral("Ősi 中 Betű"));
    EXPECT_EQ(RtfWriter::write(*back), first);

    // A control character in a font name (as the fuzzer wrote one) is no
    // part of it: the name reads as the writer would write it.
    std::unique_ptr<QTextDocument> other(
        readRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\x10 Ari\tal;}}\\f0 sz\\'f6veg}"));
    // The byte 0x10 and the tab are dropped, and so is the space before the name, while the
    // letters on both sides of the tab join up.
    EXPECT_EQ(fragmentWith(*other, "szöveg").charFormat().fontFamilies().toStringList().value(0), "Arial");
    const QByteArray written = RtfWriter::write(*other);
    std::unique_ptr<QTextDocument> again(readRtf(written));
    // The input did not come from the writer, so its bytes cannot be compared. What the writer
    // makes of it must be stable from then on.
    EXPECT_EQ(RtfWriter::write(*again), written);
}

// Two fragments that differ only in what RTF does not keep (here a letter
// spacing) are one run: read back they are one fragment and write the same.
TEST(RtfWrite, FragmentsThatLookAlikeInRtfWriteAsOneRun)
{
    QTextDocument doc;
    RtfDocument::prepare(doc);
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    c.insertText(QStringLiteral("egy "), plain);
    QTextCharFormat spaced = plain;
    spaced.setFontLetterSpacing(120);
    c.insertText(QStringLiteral("kettő"), spaced);
    const QByteArray first = RtfWriter::write(doc);
    // The writer starts a run with \plain, so a second one would mean that the letter spacing had
    // split the text.
    EXPECT_EQ(first.count("\\plain"), 1) << first.toStdString();
    std::unique_ptr<QTextDocument> back(readRtf(first));
    EXPECT_EQ(RtfWriter::write(*back), first);
}

TEST(RtfWrite, HungarianTextIsWrittenInTheCentralEuropeanCodePage)
{
    QTextDocument doc;
    RtfDocument::prepare(doc);
    doc.setPlainText("őű ŐŰ € Ж");
    const QByteArray rtf = RtfWriter::write(doc);
    EXPECT_TRUE(rtf.contains("\\ansicpg1250"));
    EXPECT_TRUE(rtf.contains("\\fcharset238"));
    EXPECT_TRUE(rtf.contains("\\'f5\\'fb \\'d5\\'db \\'80 \\u1046?")) << rtf.toStdString();
}

// One row of the tables below: a name for the failure message, a whole RTF file, and the text that
// textOf must give for it.
struct CharsetCase {
    const char *name;
    QByteArray rtf;
    QString text;
};

TEST(RtfRead, CharacterSets)
{
    // The outer group is left open here, and each case adds its body and the closing brace. The
    // four fonts differ in character set, so the font chosen in the body decides how a \' byte is
    // decoded.
    const QByteArray ce = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fcharset238 Arial;}{\\f1\\fcharset0 Arial;}"
                          "{\\f2\\fcharset204 Arial;}{\\f3 Arial;}}";
    const CharsetCase cases[] = {
        {"Central European font", ce + "\\f0 \\'f5\\'fb\\'d5\\'db}", "őűŐŰ"},
        {"Western font", ce + "\\f1 \\'f5\\'fb}", "õû"},
        {"Cyrillic font", ce + "\\f2 \\'e9}", "й"},
        {"font without a character set takes the document's code page", ce + "\\f3 \\'f5}", "ő"},
        {"Unicode with its fallback skipped", ce + "\\f1 \\u337\\'3f\\u369?x}", "őűx"},
        {"two fallback characters", ce + "\\f1\\uc2 \\u337\\'3f\\'3fx}", "őx"},
        {"no fallback", ce + "\\uc0\\u336 x}", "Őx"},
        {"negative Unicode value", ce + "\\u-4064?}", QString(QChar(0xF020))},
        {"fallback control word counts as one", ce + "\\u8226\\bullet x}", "•x"},
        {"escaped characters", ce + "a\\\\b\\{c\\}d\\~e}", "a\\b{c}d\u00a0e"},
        {"raw high bytes", ce + "\\f0 \xf5\xfb}", "őű"},
        {"Mac code page", "{\\rtf1\\mac \\'8e}", "é"},
    };
    for (const CharsetCase &c : cases)
        EXPECT_EQ(textOf(c.rtf), c.text) << c.name;
}

TEST(RtfRead, SkippedGroupsAndTextKeptFromOthers)
{
    // Binary data is passed over by its length: the four bytes after \bin4 are {}\}, and reading
    // them as RTF would upset the nesting. A skipped group ends at its own closing brace, with the
    // groups inside it. In a table each \cell gives a tab and each \row a paragraph end, so a
    // row's text ends with a tab.
    const CharsetCase cases[] = {
        {"field result kept, instruction dropped",
         "{\\rtf1 a {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt hivatkoz\\'e1s}} b}", "a hivatkozás b"},
        {"picture skipped", "{\\rtf1 a{\\pict\\pngblip 89504e470d0a}b}", "ab"},
        {"binary data skipped", "{\\rtf1 a{\\pict\\bin4 {}\\}}b}", "ab"},
        {"unknown starred group skipped", "{\\rtf1 a{\\*\\ismeretlen {bent} sz\\'f6veg}b}", "ab"},
        {"unknown word ignored", "{\\rtf1 a\\ismeretlen42 b}", "ab"},
        {"header, footer, info and style sheet skipped",
         "{\\rtf1{\\info{\\title C\\'edm}}{\\stylesheet{\\s0 Normal;}}{\\header fej}{\\footer l\\'e1b}t\\'f6rzs}", "törzs"},
        {"table as text", "{\\rtf1\\trowd\\cellx100\\cellx200 A1\\cell B1\\cell\\row A2\\cell B2\\cell\\row}",
         "A1\tB1\t\nA2\tB2\t\n"},
        {"bullet text kept once", "{\\rtf1{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}{\\pntext\\u8226?\\tab}pont\\par}",
         "•\tpont\n"},
        {"line break and special characters",
         "{\\rtf1 a\\line b\\emdash c\\endash\\lquote d\\rquote\\ldblquote e\\rdblquote}", "a\u2028b—c–‘d’“e”"},
        {"page break between paragraphs gives no empty one", "{\\rtf1 egy\\page kett\\u337?\\par}", "egy\nkettő\n"},
        {"text after the closing brace ignored", "{\\rtf1 v\\'e9ge}ut\\'e1na", "vége"},
    };
    for (const CharsetCase &c : cases)
        EXPECT_EQ(textOf(c.rtf), c.text) << c.name;
}

// One short file takes the formatting through a group, switches and resets. Each letter is a run
// of its own, so that fragmentWith can find it.
TEST(RtfRead, GroupsKeepTheirFormattingAndPlainResetsIt)
{
    std::unique_ptr<QTextDocument> doc(
        readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green128\\blue0;}"
                "\\f0\\fs20 a{\\b\\f1\\cf1 b}c\\b\\i d\\plain e\\ul f\\ul0 g\\qc\\fi-360\\li720 \\par\\pard h}"));
    EXPECT_EQ(doc->toPlainText(), "abcdefg\nh");
    const QTextCharFormat b = fragmentWith(*doc, "b").charFormat();
    EXPECT_EQ(b.fontWeight(), QFont::Bold);
    EXPECT_EQ(b.fontFamilies().toStringList().value(0), "Courier New");
    EXPECT_EQ(b.foreground().color(), QColor(0, 128, 0));
    const QTextCharFormat c = fragmentWith(*doc, "c").charFormat();
    // The closing brace brings back what held before the group, so c is again a regular 10 point
    // run (\fs20 counts half points) without a colour of its own.
    EXPECT_EQ(c.fontWeight(), QFont::Normal);
    EXPECT_EQ(c.fontPointSize(), 10);
    // No brush means that no colour was set, which is not the same as black.
    EXPECT_EQ(c.foreground().style(), Qt::NoBrush);
    EXPECT_TRUE(fragmentWith(*doc, "d").charFormat().fontItalic());
    const QTextCharFormat e = fragmentWith(*doc, "e").charFormat();
    EXPECT_FALSE(e.fontItalic());
    // \plain goes back to RTF's default of 12 points, not to the \fs20 given earlier.
    EXPECT_EQ(e.fontPointSize(), 12);
    EXPECT_EQ(e.fontFamilies().toStringList().value(0), "Arial");
    EXPECT_TRUE(fragmentWith(*doc, "f").charFormat().fontUnderline());
    EXPECT_FALSE(fragmentWith(*doc, "g").charFormat().fontUnderline());
    // The paragraph's settings come after its text but before \par, and must still hold for the
    // whole paragraph.
    const QTextBlockFormat first = doc->begin().blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(twipsFromUnits(first.leftMargin()), 720);
    EXPECT_EQ(twipsFromUnits(first.textIndent()), -360);
    const QTextBlockFormat second = doc->lastBlock().blockFormat();
    EXPECT_EQ(second.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // \pard has cleared the indent and centring, which would otherwise carry over to the next
    // paragraph.
    EXPECT_EQ(second.leftMargin(), 0);
}

TEST(RtfRead, LibreOfficeFile)
{
    std::unique_ptr<QTextDocument> doc(readRtf(fixture("libreoffice_minta.rtf")));
    const QStringList lines = doc->toPlainText().split('\n');
    EXPECT_EQ(lines.value(0), "Árvíztűrő tükörfúrógép");
    // value() gives an empty string past the end of the list, so a reading with too few lines
    // fails the comparison and does not stop the program.
    EXPECT_EQ(lines.value(1), "Első bekezdés dőlt és aláhúzott és piros szöveg; ŐŰőű.");
    EXPECT_EQ(lines.value(3), "•\tElső pont");
    EXPECT_EQ(lines.value(5), "A1\tB1\t");
    EXPECT_EQ(lines.value(7), "Új oldal");
    EXPECT_EQ(lines.value(8), "Utolsó bekezdés hivatkozás vége.");

    EXPECT_EQ(fragmentWith(*doc, "Árvíztűrő").charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(fragmentWith(*doc, "Árvíztűrő").charFormat().fontFamilies().toStringList().value(0),
              "Liberation Serif");
    EXPECT_TRUE(fragmentWith(*doc, "dőlt").charFormat().fontItalic());
    EXPECT_TRUE(fragmentWith(*doc, "aláhúzott").charFormat().fontUnderline());
    EXPECT_EQ(fragmentWith(*doc, "piros").charFormat().foreground().color(), QColor(255, 0, 0));
    const QTextBlockFormat ind = blockWith(*doc, "Behúzott").blockFormat();
    // 2 cm from the margin, with the first line set back by 1 cm.
    EXPECT_EQ(twipsFromUnits(ind.leftMargin()), 1134);
    EXPECT_EQ(twipsFromUnits(ind.textIndent()), -567);
    EXPECT_TRUE(blockWith(*doc, "Új oldal").blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);

    // What we write of it reads back the same.
    const QByteArray ours = RtfWriter::write(*doc);
    std::unique_ptr<QTextDocument> again(readRtf(ours));
    EXPECT_EQ(again->toPlainText(), doc->toPlainText());
    // Held against our own first writing, not against LibreOffice's bytes, which hold much that is
    // not kept.
    EXPECT_EQ(RtfWriter::write(*again), ours);
}

// GoogleTest makes a new object for each test, so each has an empty folder of its own, removed
// with its files when the test ends.
class RtfFileTest : public ::testing::Test {
protected:
    // The file is closed as the function returns, so its bytes are on disk before the caller uses
    // the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

// The kind of file is told by its content: RTF is found in a .txt, and a picture named .rtf is
// refused. One document serves all the loads, so each must replace the text of the one before.
TEST_F(RtfFileTest, OtherFilesLoadAsPlainTextAndUnreadableOnesGiveAMessage)
{
    QTextDocument doc;
    QString error;
    ASSERT_TRUE(RtfDocument::load(write("utf8.txt", "Első sor\nmásodik ő"), doc, &error));
    EXPECT_EQ(doc.toPlainText(), "Első sor\nmásodik ő");
    // The byte F5 cannot occur in UTF-8, so the text is taken as code page 1250.
    ASSERT_TRUE(RtfDocument::load(write("cp1250.txt", "\xf5\xfb"), doc, &error));
    EXPECT_EQ(doc.toPlainText(), "őű");
    // Blanks and line ends before the opening brace do not keep a file from being RTF.
    ASSERT_TRUE(RtfDocument::load(write("rtf.txt", "  \r\n{\\rtf1 rich}"), doc, &error));
    EXPECT_EQ(doc.toPlainText(), "rich");

    // The length is given because the zero bytes would otherwise end the string early.
    EXPECT_FALSE(RtfDocument::load(write("kep.rtf", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)), doc, &error));
    EXPECT_EQ(error, "A(z) kep.rtf állomány nem RTF és nem is szöveg, nem tölthető be!");
    EXPECT_FALSE(RtfDocument::load(dir.filePath("nincs.rtf"), doc, &error));
    // The message names the file without its folder.
    EXPECT_EQ(error, "A(z) nincs.rtf állomány nem olvasható!");
}

TEST_F(RtfFileTest, SaveWritesTheFileAndReportsAFolderThatIsNotThere)
{
    QTextDocument doc;
    buildSample(doc);
    const QString path = dir.filePath("ki.rtf");
    QString error;
    ASSERT_TRUE(RtfDocument::save(path, doc, &error));
    QTextDocument back;
    ASSERT_TRUE(RtfDocument::load(path, back, &error));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    // The folder "nincs" was not made, and saving must report this and not create it.
    EXPECT_FALSE(RtfDocument::save(dir.filePath("nincs/ki.rtf"), doc, &error));
    EXPECT_EQ(error, "A(z) ki.rtf állomány nem írható!");
}

} // namespace
