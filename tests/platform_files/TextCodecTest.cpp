/*
 * Checks the one-byte code pages 852 and 1250 against the system's iconv. Each of the 256 byte
 * values is decoded, compared with iconv's character and encoded back to the same byte. The page
 * and its iconv name are test parameters, so another page needs one more PageCase in the list.
 * Plain tests then cover Hungarian text, characters a page lacks, and the choice of page from a
 * header's number.
 */
#include "platform/files/TextCodec.h"

#include <gtest/gtest.h>
#include <iconv.h>

using zenka::files::CodePage;
using zenka::files::TextCodec;

namespace {

// The character the system's iconv gives for one byte; -1 when iconv has none.
int iconvChar(const char *page, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-32LE", page);
    EXPECT_NE(cd, iconv_t(-1)) << page;
    char in[1] = {char(byte)};
    char out[8] = {};
    char *ip = in, *op = out;
    size_t il = 1, ol = sizeof out;
    const size_t rc = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (rc == size_t(-1))
        return -1;
    // UTF-32LE puts the lowest byte first. The fourth is left out, as no character lies above
    // U+10FFFF.
    return int(quint32(uchar(out[0])) | quint32(uchar(out[1])) << 8 | quint32(uchar(out[2])) << 16);
}

struct PageCase {
    CodePage page;
    const char *iconvName;
};

class TextCodecPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(TextCodecPageTest, EveryByteDecodesAsIconvAndEncodesBack)
{
    const PageCase c = GetParam();
    for (int b = 0; b < 256; ++b) {
        const QString decoded = TextCodec::decode(c.page, QByteArray(1, char(b)));
        // Must hold before at(0) is used below.
        ASSERT_EQ(decoded.size(), 1);
        const int expected = iconvChar(c.iconvName, uchar(b));
        if (expected >= 0)
            EXPECT_EQ(decoded.at(0).unicode(), expected) << c.iconvName << " byte " << b;
        else   // bytes the page leaves undefined keep their value
            EXPECT_EQ(decoded.at(0).unicode(), b) << c.iconvName << " byte " << b;
        EXPECT_EQ(TextCodec::encode(c.page, decoded), QByteArray(1, char(b))) << c.iconvName << " byte " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, TextCodecPageTest,
                         ::testing::Values(PageCase{CodePage::Cp852, "CP852"}, PageCase{CodePage::Cp1250, "CP1250"}));

TEST(TextCodecTest, HungarianTextRoundTripsAndMissingCharactersBecomeQuestionMarks)
{
    const QString text = QStringLiteral("Árvíztűrő tükörfúrógép ŐŰőű");
    for (CodePage page : {CodePage::Cp852, CodePage::Cp1250})
        EXPECT_EQ(TextCodec::decode(page, TextCodec::encode(page, text)), text);
    // The two pages put the Hungarian double-accented letters on different bytes.
    EXPECT_EQ(TextCodec::encode(CodePage::Cp852, QStringLiteral("ő")), QByteArray("\x8b"));
    // The same letter is 8B in code page 852, so text decoded with the wrong page comes out
    // changed.
    EXPECT_EQ(TextCodec::encode(CodePage::Cp1250, QStringLiteral("ő")), QByteArray("\xf5"));
    EXPECT_EQ(TextCodec::encode(CodePage::Cp1250, QStringLiteral("a€中")), QByteArray("a\x80?"));
}

TEST(TextCodecTest, HeaderCodePageNumbers)
{
    EXPECT_EQ(TextCodec::fromHeader(852), CodePage::Cp852);
    // Numbers without a page of their own here, 0 among them, fall back to 1250.
    for (int n : {1250, 1252, 437, 0})
        EXPECT_EQ(TextCodec::fromHeader(n), CodePage::Cp1250) << n;
}

} // namespace
