/*
 * Lays out a query result as a printed list whose columns are known only at run time. One pass
 * puts each title on the header band and its field at the same place on the detail band, counting
 * the lines added; the band heights and the rules drawn on them follow from that count. The report
 * keeps a pointer to the dataset, so the result must outlive it.
 */
#include "employees/queries/QueryResultReport.h"

#include "core/TextRoutines.h"
#include "platform/report/Units.h"

#include <QDate>

namespace zenka {

using report::px;

QueryResultReport::QueryResultReport(db::Dataset &result, const std::vector<Column> &columns, const QString &queryTitle)
{
    report::Report &r = ResultList;
    r.name = QStringLiteral("QuickRep1");
    r.title = QStringLiteral("Lekérdezés");
    r.orientation = report::Orientation::Landscape;
    r.margins = {10, 10, 10, 10};
    r.dataset = &result;
    const double w = r.bandWidth();
    const report::Font plain(QStringLiteral("Arial"), 8);
    const report::Font bold(QStringLiteral("Arial"), 8, true);

    report::Band &title = r.addBand(report::BandKind::Title, 22);
    report::Text &heading = title.addLabel(0, 1, QStringLiteral("Lekérdezés"), report::Font(QStringLiteral("Arial"), 12, true));
    heading.width = w;
    heading.align = Qt::AlignHCenter;
    title.addLabel(0, 9, QStringLiteral("Lekérdezés időpontja:"), bold);
    title.addLabel(35, 9, DateToText(QDate::currentDate()), plain);
    title.addLabel(0, 14, QStringLiteral("Lekérdezés típusa:"), bold);
    report::Text &type = title.addLabel(35, 14, queryTitle, plain);
    type.width = w - 35;

    brHeader = &r.addBand(report::BandKind::ColumnHeader, px(HeaderHeight));
    brDetail = &r.addBand(report::BandKind::Detail, px(DetailHeight));
    const int bandWidth = int(w / px(1));
    int x = 1;
    int top = 1;
    for (const Column &c : columns) {
        // With a bandWidth of 1000, a 200 pixel column at x 790 still fits (995 is not over 995),
        // but at 791 it moves to x 10, one LineStep lower. A column too wide for any line is
        // placed all the same, after a break.
        if (x + c.width + 5 > bandWidth - 5) {
            x = 10;
            top += LineStep;
            ++addedLines;
        }
        report::Text &label = brHeader->addLabel(px(x), px(top), c.title, bold);
        label.width = px(c.width);
        label.align = c.centred ? Qt::AlignRight : Qt::AlignLeft;
        label.wordWrap = true;
        // A value wider than its column wraps within it, the row growing.
        report::Text &value = brDetail->addField(px(x), px(top), px(c.width + 8), result, c.field, plain);
        value.align = c.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        value.wordWrap = true;
        // The step equals the value's width, so neighbouring values touch without overlapping.
        x += c.width + 8;
    }
    // Two added lines give 31 + 34 = 65 and 25 + 34 = 59 pixels. The heights must be final before
    // the rules are placed from them.
    brHeader->height = px(HeaderHeight + addedLines * LineStep);
    brDetail->height = px(DetailHeight + addedLines * LineStep);
    // The rules under the header, under each row and above the footer.
    brHeader->addHLine(0, brHeader->height - px(2), w);
    brDetail->addHLine(0, brDetail->height - px(2), w);
    report::Band &footer = r.addBand(report::BandKind::PageFooter, 7);
    footer.addHLine(0, 0, w);
    footer.addPageNumber(0, 1, w, QStringLiteral("%1"), plain);
    Printout.add(r);
}

} // namespace zenka
