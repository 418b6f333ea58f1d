// The help data the build makes beside the program: a row with a page for
// every topic the windows ask for, and an outline the contents tree can build.
#include "platform/files/ParadoxTable.h"
#include "platform/files/PathCase.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <set>

using namespace zenka::files;

namespace {

TEST(HelpData, EveryTopicOfTheWindowsHasARowAndAPage)
{
    const QString programDir = QFileInfo(QStringLiteral(ZENKANET_EXE)).absolutePath();
    // The table name is resolved without regard to letter case. An ASSERT guards the opening and
    // the reading, because the checks below mean nothing without rows.
    ParadoxTable table;
    ASSERT_TRUE(table.open(resolveIgnoringCase(programDir, QStringLiteral("help/HelpData.DB"))))
        << table.error().toStdString();
    zenka::db::MemTable rows;
    // The rows must come in outline order, since the depth check below compares each row with the
    // one before it.
    ASSERT_TRUE(table.read(rows, {.equals = {}, .orderBy = {QStringLiteral("SORSZAMSZOV")}}));
    const QString pages = resolveIgnoringCase(programDir, QStringLiteral("Help/HTML"));
    EXPECT_TRUE(QFileInfo::exists(pages + QStringLiteral("/Blank.htm")));

    const auto value = [&](int row, const char *field) {
        return rows.valueAt(row, rows.fieldByName(QString::fromLatin1(field)).index());
    };
    std::set<int> topics;
    int previousDepth = 0;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const int depth = value(r, "MELYSEG").toInt();
        // A row may go at most one level deeper than its predecessor. With previousDepth 0 the
        // first row must have depth 1; after a row of depth 2, the depths 1, 2 and 3 pass and 4
        // fails.
        EXPECT_TRUE(depth >= 1 && depth <= previousDepth + 1) << "row " << r << " has no parent";
        previousDepth = depth;
        EXPECT_FALSE(value(r, "TEMAKOR").toString().isEmpty()) << "row " << r;
        const QString page = value(r, "HELPHTML").toString();
        if (!page.isEmpty())
            EXPECT_TRUE(QFileInfo::exists(pages + QLatin1Char('/') + page)) << page.toStdString();
        // A null context would turn into 0 through toInt, so it is kept out. A topic whose row has
        // no page is left out too and fails in the loop below.
        if (!value(r, "HELPCONTEXT").isNull() && !page.isEmpty())
            topics.insert(value(r, "HELPCONTEXT").toInt());
    }
    for (int topic : {1, 31, 32, 36, 41, 42, 43, 44, 45, 46, 49, 50, 52, 53, 54, 61, 352, 354, 421, 422, 423, 424,
                      425, 426, 427, 428, 512})
        EXPECT_TRUE(topics.count(topic)) << "topic " << topic;
}

} // namespace
