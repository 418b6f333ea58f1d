#include "platform/db/TextCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zenka::db;

namespace {
QString read(TextCache &cache, const std::string &bytes)
{
    const QVariant v = cache.value(bytes.data(), int(bytes.size()));
    EXPECT_EQ(v.metaType(), QMetaType::fromType<QString>());
    return v.toString();
}
} // namespace

TEST(TextCache, GivesEveryTextAsItsOwnConversionAndSharesTheRepeatedOnes)
{
    // Texts that a weak look-up would take for one another: the same first
    // and last eight bytes, a different middle; a prefix; accents; an empty
    // text; one longer than the cache keeps.
    const std::vector<std::string> texts = {
        "Kossuth Lajos utca 1.", "Kossuth Lojas utca 1.", "Kossuth Lajos utca 1", "Győr", "Gyor", "M", "N", "",
        "Árvíztűrő tükörfúrógép", "0123456789abcdef", "0123456789abcdeF", std::string(36, 'a'),
        std::string(35, 'a') + "b", std::string(37, 'a'), std::string(80, 'a'), std::string(79, 'a') + "b", "aktív",
        "aktiv"};
    TextCache cache(100);
    for (int round = 0; round < 3; ++round)
        for (const std::string &t : texts) {
            // Each read from a new copy of the bytes, as a result row holds its own.
            const QString got = read(cache, std::string(t));
            EXPECT_EQ(got, QString::fromUtf8(t.data(), qsizetype(t.size()))) << t;
            EXPECT_FALSE(got.isNull()) << "an empty text is not a null one";
        }

    const QString a = read(cache, "Debrecen");
    const QString b = read(cache, std::string("Debrecen"));
    EXPECT_EQ(a.constData(), b.constData()) << "a repeated text is one shared string";
}

TEST(TextCache, DoesNotDependOnTheBytesItWasGivenBefore)
{
    TextCache cache(10);
    char buffer[] = "alfa";
    EXPECT_EQ(cache.value(buffer, 4).toString(), "alfa");
    buffer[0] = 'b';
    buffer[3] = 'b';
    EXPECT_EQ(cache.value(buffer, 4).toString(), "blfb") << "the same place with new bytes is a new text";
}

TEST(TextCache, AColumnOfUniqueTextsStillReadsRight)
{
    // Enough distinct texts that the cache gives up on the column part-way.
    TextCache cache(100000);
    for (int i = 0; i < 5000; ++i) {
        const std::string t = "K" + std::to_string(i) + "é";
        ASSERT_EQ(read(cache, t), QString::fromUtf8(t.data(), qsizetype(t.size())));
    }
    EXPECT_EQ(read(cache, "Pécs"), "Pécs");
}
