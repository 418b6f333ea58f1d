#pragma once
// What every printout holds to with the longest texts typed: no two texts
// over each other, no text's ink past its own box or the paper (painted as
// the preview, the printer and the PDF paint it), and every continuation
// page headed by its form's title, each continued rest by its own field's
// caption.
#include "platform/report/Document.h"
#include "tests/support/PrintedInk.h"
#include "tests/support/PrintedOverlaps.h"

#include <gtest/gtest.h>

namespace zenka::test {

// "page N: …" for every continuation page without its form's title on top,
// and for every rest it continues without a caption of its own.
inline QStringList UnheadedRests(const report::Document &doc)
{
    QStringList found;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const report::Page &page = doc.pages[size_t(p)];
        if (page.continuedCaptions.isEmpty())
            continue;
        const QStringList lines = page.lines();
        if (page.continuedTitle.isEmpty() || lines.value(0) != page.continuedTitle)
            found << QStringLiteral("page %1: continued under «%2», not the form's title").arg(p + 1).arg(lines.value(0));
        for (const QString &caption : page.continuedCaptions)
            if (caption.trimmed().isEmpty())
                found << QStringLiteral("page %1: a rest continued without its field's caption").arg(p + 1);
    }
    return found;
}

inline void expectLegible(const report::Document &doc)
{
    EXPECT_EQ(OverlappingTexts(doc).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(InkPastItsBox(doc).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(UnheadedRests(doc).join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace zenka::test
