/*
 * Lays out a blank survey sheet that is filled in by hand: a heading, empty form lines, a legal
 * text, then the points of one template with an empty severity column. BuildTemplateSheet only
 * describes the bands; the field values are read later, by callbacks that run while the report
 * prints. The points dataset drives the detail lines, while the templates dataset is just read at
 * its current row. Both datasets must therefore outlive the report and agree on the template.
 */
#include "employers/psycho/TemplateSheet.h"

#include "platform/db/Dataset.h"
#include "platform/report/Units.h"

namespace zenka {

using namespace report;

namespace {
const Font kText("Arial", 10);
const Font kBold("Arial", 10, true);
const Font kSmall("Arial", 8);
// Shared by the column headings, the point text and the vertical rule, so the three stay aligned
// when it changes.
constexpr double kSeverityWidth = 30;

const char *const kFormLines[] = {"Vizsgált cég neve:",        "Címe:",
                                  "Munkavállaló neve:",        "Munkakör/Tevékenység:",
                                  "Érintett személyek száma:", "Felmérést készítette:",
                                  "Felmérés időpontja:"};
// Literals without a comma between them join into one entry, so this array holds four lines, not
// eight. A comma added or lost changes the line breaks of the printed text.
const char *const kLawLines[] = {
    "A munkavédelemről szóló 1993. évi XCIII. törvény 54. § (2) bekezdése alapján a kockázatértékelés "
    "munkabiztonsági és munkaegészségügyi szaktevékenységnek minősül. ",
    "87 § 1/H. Pszichoszociális kockázat: a munkavállalót a munkahelyén érő azon hatások (konfliktusok, "
    "munkaszervezés,",
    "munkarend,  foglalkoztatási  jogviszony  bizonytalansága stb.) összessége, amelyek befolyásolják az e "
    "hatásokra adott",
    "válaszreakcióit,  illetőleg  ezzel  összefüggésben  stressz,   munkabaleset,  lelki  eredetű  szervi  "
    "(pszichoszomatikus) megbetegedés következhet be."};
// The footer places these by index, four to a row. Twelve fit in three rows; a thirteenth would
// start at 17 and run into the closing line at 18.
const char *const kLegend[] = {"(1) Nincs ártalom",
                               "(2) Nem befolyásoló tényező",
                               "(3) Kisebb ártalom",
                               "(4) Enyhén befolyásoló tényező",
                               "(5) Időnként előforduló ártalom",
                               "(6) Bizonytalan hatás",
                               "(7) Jelentős ártalom",
                               "(8) Gyakori behatás",
                               "(9) Súlyos ártalom",
                               "(10) Maradandó hatás",
                               "(-) Nem értelmezhető"};
} // namespace

void BuildTemplateSheet(Report &r, db::Dataset &templates, db::Dataset &points)
{
    r.name = QStringLiteral("QuickRep1");
    r.title = QStringLiteral("Felmérő adatlap");
    r.dataset = &points;
    r.margins = {15, 12, 15, 12};
    const double width = r.bandWidth();

    Band &header = r.addBand(BandKind::PageHeader, 7);
    header.addText(0, 0, width, [&templates] {
        // With no template to read, the header stays blank and no field is touched.
        if (!templates.active() || templates.isEmpty())
            return QString();
        return templates.fieldByName(QStringLiteral("kockazat_pszminta_kod")).asString() + QStringLiteral(". ") +
               templates.fieldByName(QStringLiteral("nev")).asString();
    }, kBold);

    Band &title = r.addBand(BandKind::Title, 12);
    Text &caption = title.addLabel(0, 2, QStringLiteral("Felmérő adatlap"), Font("Arial", 16, true));
    caption.width = width;
    caption.align = Qt::AlignHCenter;

    // The height follows the number of lines: seven give 58, with the last label at 49 and its
    // rule at 54.
    Band &form = r.addBand(BandKind::Title, 8.0 * std::size(kFormLines) + 2);
    double y = 1;
    for (const char *line : kFormLines) {
        form.addLabel(0, y, QString::fromUtf8(line), kText);
        form.addHLine(50, y + 5, width - 50);
        y += 8;
    }

    // The legal text as one block that grows with its lines, then the heading.
    QStringList law;
    for (const char *line : kLawLines)
        law << QString::fromUtf8(line);
    Band &lawBand = r.addBand(BandKind::Title, 22);
    Text &lawText = lawBand.addMemo(0, 1, width, 18, law.join(u'\n'), kSmall);
    lawText.wordWrap = true;
    lawText.stretch = true;
    Band &headingBand = r.addBand(BandKind::Title, 9);
    Text &heading = headingBand.addLabel(0, 1, QStringLiteral("Kockázatok azonosítása, értékelése"), kBold);
    heading.width = width;
    heading.align = Qt::AlignHCenter;

    Band &columns = r.addBand(BandKind::ColumnHeader, 8);
    columns.addCell(0, 0, width - kSeverityWidth, 8, QStringLiteral("Veszély azonosítása"), kBold);
    columns.addCell(width - kSeverityWidth, 0, kSeverityWidth, 8, QStringLiteral("Súlyosság"), kBold);

    // One line per point, indented by its depth, a heading bold; the severity
    // column stays empty for the handwriting.
    Band &detail = r.addBand(BandKind::Detail, 7);
    detail.name = QStringLiteral("DetailBand1");
    Text &point = detail.addText(0, 1, width - kSeverityWidth - 2, [&points] {
        return points.fieldByName(QStringLiteral("ertek")).asString().trimmed() + QStringLiteral(".  ") +
               points.fieldByName(QStringLiteral("szoveg")).asString();
    }, kText);
    point.name = QStringLiteral("QRDBTextPont");
    point.wordWrap = true;
    point.stretch = true;
    detail.addVLine(width - kSeverityWidth, 0, 7).spanBand = true;
    detail.addHLine(0, 7, width);
    // The same Text object serves each point, so position, width and font are all set afresh from
    // the current row; otherwise a heading's bold or a deeper indent would carry over. The width
    // shrinks by the indent, which keeps the right edge 2 short of the severity column at any
    // depth.
    detail.beforePrint = [&points, &point, width](Band &) {
        const int depth = points.fieldByName(QStringLiteral("melyseg")).asInteger();
        point.x = depth * px(20);
        point.width = width - kSeverityWidth - 2 - point.x;
        // An engedely of "0" marks a heading.
        point.font = points.fieldByName(QStringLiteral("engedely")).asString() == QLatin1String("0") ? kBold : kText;
    };

    Band &footer = r.addBand(BandKind::PageFooter, 22);
    footer.addPageNumber(0, 0, width, QStringLiteral("%1. oldal"), kBold).align = Qt::AlignRight;
    for (size_t i = 0; i < std::size(kLegend); ++i) {
        // Index 6, "(7)", gives column 2 and row 1: half the width across, at height 9.
        const double column = double(i % 4) * width / 4;
        footer.addLabel(column, 5 + double(i / 4) * 4, QString::fromUtf8(kLegend[i]), kSmall);
    }
    Text &made = footer.addLabel(0, 18, QStringLiteral("Készült a ZenkaNet felmérő rendszer alkalmazásával"), kSmall);
    made.width = width;
    made.align = Qt::AlignHCenter;
}

} // namespace zenka
