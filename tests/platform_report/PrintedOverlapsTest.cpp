// The overlap check that the printout tests use over their prepared documents.
#include "platform/report/Report.h"
#include "tests/support/PrintedOverlaps.h"

#include <gtest/gtest.h>

using namespace zenka::report;

// The overlap check used over the program's printouts: letters over letters
// count, a short label in a wide box or the lines of one wrapped text do not.
TEST(PrintedOverlaps, TheOverlapCheckFindsTextsWrittenOverEachOther)
{
    Report r;
    Band &b = r.addBand(BandKind::Detail, 40);
    b.addLabel(0, 0, QStringLiteral("Expozícióban foglalkoztatott dolgozók létszáma:"), Font("Arial", 10));
    b.addLabel(40, 0, QStringLiteral("0"), Font("Arial", 10, true));
    Text &wide = b.addLabel(0, 10, QStringLiteral("Rövid"), Font("Arial", 10));
    wide.width = 150;
    b.addLabel(60, 10, QStringLiteral("Másik"), Font("Arial", 10));
    b.addMemo(0, 20, 30, 5, QStringLiteral("Egy hosszú szöveg, amely több sorba törik a keskeny dobozban"),
              Font("Arial", 10));
    const Document doc = r.prepare();
    EXPECT_EQ(zenka::test::OverlappingTexts(doc),
              QStringList{"page 1: «Expozícióban foglalkoztatott dolgozók létszáma:» over «0»"});
}
