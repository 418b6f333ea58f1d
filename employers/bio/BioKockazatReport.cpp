/*
 * Builds the printed biological risk assessment from five reports: cover, survey page, list of
 * agents, agent pages and closing block. The constructor lays out the bands once and joins the
 * reports into one composite. Most values are not read at that point; callbacks and field bindings
 * fetch them from the four datasets later, so the output follows the rows current at that time.
 * The callbacks capture this, so the object must stay alive and in place while its reports are in
 * use.
 */
#include "employers/bio/BioKockazatReport.h"

#include "core/TextRoutines.h"
#include "employers/codes/BioMintaReport.h"
#include "employers/bio/TFormBioKockazat.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace zenka {

using namespace report;

namespace {
const Font kText("Arial", 10);
const Font kBold("Arial", 10, true);
const Font kSmall("Arial", 8);

// Returns null for a closed dataset, for one without a row and for an unknown column, so callers
// must test the result. An empty dataset still counts while it is being edited, which lets a
// first, not yet stored row be read.
const db::Field *currentField(const db::Dataset &d, const QString &name)
{
    if (!d.active() || (d.isEmpty() && !d.isEditing()))
        return nullptr;
    return d.findField(name);
}

// A missing row or column prints as blank instead of failing, so a mistyped column name shows up
// as an empty place on paper.
QString textOf(const db::Dataset &d, const QString &name)
{
    const db::Field *f = currentField(d, name);
    return f ? f->asString() : QString();
}

// Sets the margins as well as the page number, so a report must pass through here before its band
// width is used for layout.
void footer(Report &r)
{
    r.margins = {15, 15, 15, 12};
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), kSmall).align =
        Qt::AlignRight;
}

// Centring needs the explicit width: the label starts at the left edge and the text is centred
// within that width.
Text &centred(Band &b, double y, double width, const QString &text, const Font &font)
{
    Text &t = b.addLabel(0, y, text, font);
    t.width = width;
    t.align = Qt::AlignHCenter;
    return t;
}
} // namespace

BioKockazatReport::BioKockazatReport(db::Dataset &assessment, db::Dataset &agents, db::Dataset &survey,
                                     db::Dataset &site)
    : assessment_(assessment), agents_(agents), survey_(survey), site_(site)
{
    // 1. Cover.
    Cover.name = QStringLiteral("QuickRep2");
    Cover.title = QStringLiteral("Biológiai kockázatbecslés");
    Cover.margins = {15, 15, 15, 15};
    Band &cover = Cover.addBand(BandKind::Detail, 140);
    centred(cover, 100, Cover.bandWidth(), QStringLiteral("BIOLÓGIAI KOCKÁZATBECSLÉS"), Font("Arial", 26, true));
    centred(cover, 116, Cover.bandWidth(), QStringLiteral("a 61/1999. (XII. 1.) EÜM rendelet alapján "),
            Font("Arial", 12, true));

    // 2. Survey page.
    Report &r = SurveyPage;
    r.name = QStringLiteral("QuickRep3");
    // Comes before w is read below, so that the width is taken with this page's margins in place.
    footer(r);
    const double w = r.bandWidth();
    // Each line is a band of its own, so a value that wraps pushes the lines
    // below it down; a value stands after its caption, past the common
    // column when the caption is longer.
    Band &head = r.addBand(BandKind::Detail, 12);
    centred(head, 0, w, QStringLiteral("BIOLÓGIAI KOCKÁZATOK FELMÉRÉSE"), Font("Arial", 14, true));
    // The helper captures local variables by reference, which is fine because it is used during
    // construction alone. The value callbacks passed to it are kept for later, so they may capture
    // this or copies, but not locals of the constructor.
    auto line = [&](const QString &label, std::function<QString()> value) {
        Band &b = r.addBand(BandKind::Detail, 7);
        const Text &caption = b.addLabel(0, 0, label, kText);
        // Values line up at 70 unless the caption is too long: a caption 60 wide leaves the value
        // at 70, one 75 wide moves it to 77. Trimming keeps the trailing space of some captions
        // out of the measurement.
        const double at = std::max(70.0, caption.textWidth(label.trimmed()) + 2);
        Text &v = b.addText(at, 0, w - at, std::move(value), kBold);
        v.wordWrap = true;
    };
    line(QStringLiteral("A gazdálkodó szervezet neve: "), [this] { return textOf(site_, QStringLiteral("nev")); });
    line(QStringLiteral("A gazdálkodó szervezet címe:"), [this] { return SiteAddress(); });
    line(QStringLiteral("A technológia megnevezése:"), [this] { return textOf(assessment_, QStringLiteral("technologia")); });
    line(QStringLiteral("Értékelendő tevékenység, munka:"), [this] { return textOf(assessment_, QStringLiteral("tevekenyeg")); });
    line(QStringLiteral("Értékelést végezte:"), [this] { return textOf(assessment_, QStringLiteral("ertekelte")); });
    line(QStringLiteral("Adatokat szolgáltatta:"), [this] { return textOf(assessment_, QStringLiteral("adatszolgaltato")); });
    line(QStringLiteral("Értékelés időpontja:"), [this] { return AssessmentDate(); });
    line(QStringLiteral("Expozícióban foglalkoztatott dolgozók létszáma: "), [this] { return QString::number(ExposedTotal()); });
    Band &countsBand = r.addBand(BandKind::Detail, 22);
    Table &counts = countsBand.addTable(20, 0, {30, 25, 25, 25}, kText);
    // The heading row leaves cell 0 empty, since that column holds the row captions; the headings
    // go into cells 1 to 3.
    const int hr = counts.addRow(6);
    const QStringList heads = {QStringLiteral("Nő"), QStringLiteral("Férfi"), QStringLiteral("Fiatalkorú")};
    for (int c = 0; c < 3; ++c)
        counts.cell(hr, c + 1).text = heads[c];
    const char *rows[2][4] = {{"Közvetve:", "bio_kno", "bio_kferfi", "bio_kfiatal"},
                              {"Közvetlenül:", "bio_klno", "bio_klferfi", "bio_klfiatal"}};
    // Item 0 of a row is its caption and items 1 to 3 are column names, so c + 1 serves as index
    // for both the array and the table cell. In the first row, c = 1 binds "bio_kferfi" to cell 2,
    // under "Férfi". Keep the order of the names in step with the headings.
    for (const auto &row : rows) {
        const int rr = counts.addRow(6);
        counts.cell(rr, 0).text = QString::fromUtf8(row[0]);
        for (int c = 0; c < 3; ++c) {
            counts.cell(rr, c + 1).bind(survey_, QString::fromLatin1(row[c + 1]));
            counts.cell(rr, c + 1).align = Qt::AlignHCenter;
        }
    }
    line(QStringLiteral("Munkaidő:"), [this] { return textOf(survey_, QStringLiteral("bio_munkaido")); });
    line(QStringLiteral("Műszakszám:"), [this] { return textOf(survey_, QStringLiteral("bio_muszak")); });
    r.addBand(BandKind::Detail, 6);   // room above the agents' heading

    Band &groups = r.addBand(BandKind::Detail, 20);
    groups.addLabel(0, 0, QStringLiteral("Biológiai veszélyes és ártalmas tényezők"), Font("Arial", 14, true));
    Table &t = groups.addTable(0, 9, {18, 82, 50, 30}, kText);
    const int gh = t.addRow(8);
    const QStringList titles = {QStringLiteral("Sorszám"), QStringLiteral("Kockázati tényező megnevezése"),
                                QStringLiteral("Kockázat valószínűsége"), QStringLiteral("Értékelése")};
    for (int c = 0; c < 4; ++c) {
        t.cell(gh, c).text = titles[c];
        t.cell(gh, c).font = kBold;
    }
    int n = 0;
    // A group's key leads to two columns of the assessment: "k_" plus the key for the likelihood,
    // bound directly, and "e_" plus the key for the finding, which Presence() turns into words.
    for (const auto &[group, caption] : BioAgentGroups()) {
        const int gr = t.addRow(6);
        t.cell(gr, 0).text = QString::number(++n) + QLatin1Char('.');
        t.cell(gr, 1).text = caption;
        t.cell(gr, 2).bind(assessment_, QStringLiteral("k_") + group);
        // The key is copied into the callback because the callback runs after the loop variable is
        // gone.
        t.cell(gr, 3).value = [this, g = group] { return Presence(g); };
    }

    // 3. The list of the assessed agents.
    AgentList.name = QStringLiteral("QuickRep4");
    // The dataset drives the repetition: the detail band is printed per agent, while the title
    // band holds the heading above the list.
    AgentList.dataset = &agents_;
    footer(AgentList);
    AgentList.addBand(BandKind::Title, 14)
        .addLabel(0, 0, QStringLiteral("A kockázatbecslés az alábbiakra terjedt ki"), Font("Arial", 14, true));
    AgentList.addBand(BandKind::Detail, 7).addField(5, 0, AgentList.bandWidth() - 5, agents_, QStringLiteral("nev"), kText);

    // 4. One page per agent.
    AgentPages.name = QStringLiteral("QuickRep1");
    AgentPages.dataset = &agents_;
    footer(AgentPages);
    AddBioAgentPage(AgentPages, agents_, kBioAgentQuestionsTitle);

    // 5. Closing block.
    Closing.name = QStringLiteral("QuickRep5");
    footer(Closing);
    Band &close = Closing.addBand(BandKind::Detail, 60);
    close.addLabel(0, 10, QStringLiteral("Kelt:"), kText);
    // The place and date are fetched through a callback, so an assessment dated after construction
    // still prints correctly.
    close.addText(15, 10, 120, [this] { return PlaceAndDate(); }, kBold);
    close.addLabel(0, 24, QStringLiteral("P.H:"), kText);
    Text &signer = close.addText(100, 36, 80, [this] { return textOf(assessment_, QStringLiteral("ertekelte")); }, kBold);
    signer.align = Qt::AlignHCenter;
    close.addHLine(100, 42, 80);
    Text &caption = close.addLabel(100, 43, QStringLiteral("kiértékelő aláírása"), kText);
    caption.width = 80;
    caption.align = Qt::AlignHCenter;

    Assessment.name = QStringLiteral("QRCompositeReport1");
    // The order of this list is the order of the parts in the printed document. Pointers are used
    // because an initialiser list cannot hold references.
    for (Report *rep : {&Cover, &SurveyPage, &AgentList, &AgentPages, &Closing})
        Assessment.add(*rep);
}

QString BioKockazatReport::SiteAddress() const
{
    return JoinedParts({textOf(site_, QStringLiteral("isz")), textOf(site_, QStringLiteral("telepules")),
                        textOf(site_, QStringLiteral("cim"))});
}

// A null date gives empty text, and PlaceAndDate() relies on that to recognise an undated
// assessment.
QString BioKockazatReport::AssessmentDate() const
{
    const db::Field *f = currentField(assessment_, QStringLiteral("datum_kelt"));
    return f && !f->isNull() ? DateToText(f->asDate()) : QString();
}

QString BioKockazatReport::PlaceAndDate() const
{
    const QString date = AssessmentDate();
    // Without a date the place is dropped too: "Budapest" with no date leaves the space after
    // "Kelt:" blank instead of showing the place alone.
    if (date.isEmpty())
        return {};
    return JoinedParts({textOf(assessment_, QStringLiteral("kelthely")), date});
}

// Adds the indirectly and directly exposed people: 2, 3 and 0 with 1, 4 and 0 give 10. These are
// the six columns of the survey page's table, so a column added there must be added here for the
// total to match.
int BioKockazatReport::ExposedTotal() const
{
    int total = 0;
    for (const char *f : {"bio_kno", "bio_kferfi", "bio_kfiatal", "bio_klno", "bio_klferfi", "bio_klfiatal"}) {
        const db::Field *field = currentField(survey_, QString::fromLatin1(f));
        // Null and missing counts add 0, so without a survey row the page shows 0 and not a blank.
        total += field && !field->isNull() ? field->asInteger() : 0;
    }
    return total;
}

// Distinguishes three states: true gives "Van", false gives "Nincs", and null or a missing column
// gives empty text, so an unanswered group is not reported as absent.
QString BioKockazatReport::Presence(const QString &group) const
{
    const db::Field *f = currentField(assessment_, QStringLiteral("e_") + group);
    if (!f || f->isNull())
        return {};
    return f->asBoolean() ? QStringLiteral("Van") : QStringLiteral("Nincs");
}

} // namespace zenka
