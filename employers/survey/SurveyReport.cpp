/*
 * Lays out the printed workplace survey as nine reports joined into one composite. The constructor
 * calls build, which places bands, tables and texts and gives them field bindings or closures that
 * read the datasets when they are called, not during layout. The small answer methods turn fields
 * into the printed words, keep a missing answer apart from a no, and help decide which bands and
 * reports are left out. The closures hold `this` and the datasets are kept by reference, so the
 * object must stay where it was built and the datasets must outlive it.
 */
#include "employers/survey/SurveyReport.h"

#include "core/TextRoutines.h"
#include "employers/survey/SurveyMatrix.h"
#include "employers/survey/SurveySections.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace zenka {

using namespace report;

namespace {

const Font kText("Arial", 10);
const Font kBold("Arial", 10, true);
const Font kPart("Arial", 12, true);
const Font kSmall("Arial", 8);
// Default x of the value column. addLine runs values to x = 190, which leaves them 95 here; a
// longer label needs a larger valueX, and that narrows its value.
constexpr double kValueX = 95;
// Height of one label-and-value line. The rows of the tables are set to 6 on their own, so
// changing this does not change them.
constexpr double kLine = 6;

QString fieldText(const db::Dataset &d, const QString &field)
{
    const db::Field *f = d.active() && !d.isEmpty() ? d.findField(field) : nullptr;
    // A dataset can count as empty and still be editing a row, and the fields of that row are then
    // read as well. A closed dataset or an unknown field gives an empty text.
    if (!f && d.active() && d.isEditing())
        f = d.findField(field);
    return f ? f->asString() : QString();
}

// "label  value" lines, the value in bold beside the label.
double addLine(Band &b, double y, const QString &label, std::function<QString()> value, double valueX = kValueX)
{
    b.addLabel(0, y, label, kText);
    Text &v = b.addText(valueX, y, 190 - valueX, std::move(value), kBold);
    v.wordWrap = true;
    // The value may wrap and grow, but the returned y moves on by one kLine whatever it holds,
    // because its text is not known during layout.
    v.stretch = true;
    return y + kLine;
}

Band &part(Report &r, double height, const QString &title = {})
{
    Band &b = r.addBand(BandKind::Detail, height);
    // The title sits at y = 1, so bands that have one start their own content at 8.
    if (!title.isEmpty())
        b.addLabel(0, 1, title, kPart);
    return b;
}

// Called before a report's other bands are added, so that the margins are set by the time they ask
// for bandWidth().
void pageNumber(Report &r)
{
    r.margins = {15, 12, 15, 12};
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), kSmall).align =
        Qt::AlignRight;
}

} // namespace

SurveyReport::SurveyReport(db::Dataset &survey, db::Dataset &partner, db::Dataset &pszicho, db::Dataset &vegyi,
                           db::Dataset &eve)
    : survey_(survey), partner_(partner), pszicho_(pszicho), vegyi_(vegyi), eve_(eve)
{
    build();
}

QString SurveyReport::text(const QString &field) const { return fieldText(survey_, field); }

bool SurveyReport::isNull(const QString &field) const
{
    // True in three cases: the dataset is closed, it has no such field, or the field is null.
    // yesNo and ExposureAnswer therefore treat all three as a missing answer.
    const db::Field *f = survey_.active() ? survey_.findField(field) : nullptr;
    return !f || f->isNull();
}

bool SurveyReport::isTrue(const QString &field) const
{
    // The null test comes first, so fieldByName is reached only for a field known to exist.
    return !isNull(field) && survey_.fieldByName(field).asBoolean();
}

QString SurveyReport::yesNo(const QString &field) const
{
    // An empty answer keeps an unanswered question apart from "Nem".
    if (isNull(field))
        return {};
    return isTrue(field) ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

QString SurveyReport::PlaceAndDate() const
{
    // Without a date nothing is printed, not even the place.
    if (isNull(QStringLiteral("datum_kelt")))
        return {};
    return JoinedParts({placeOfIssue, DateToText(survey_.fieldByName(QStringLiteral("datum_kelt")).asDate())});
}

QString SurveyReport::PartnerAddress() const
{
    return JoinedParts({fieldText(partner_, QStringLiteral("isz")), fieldText(partner_, QStringLiteral("telepules")),
                        fieldText(partner_, QStringLiteral("cim"))});
}

int SurveyReport::WorkerTotal() const
{
    int total = 0;
    // Takes its field names from the first section's first grid, the one build prints just above
    // the total, so a row or column added there is counted too. Nulls count as 0: fields holding
    // 3, null and 4 give 7.
    for (const QString &f : SurveySections().front().counts.front().fields())
        total += isNull(f) ? 0 : survey_.fieldByName(f).asInteger();
    return total;
}

// Has three outcomes: "Hiányzó adat" for a missing answer, otherwise "Igen" or "Nem" from yesNo.
// PsychoItems compares the result with "Igen", so changing that word in yesNo alone would empty
// its list.
QString SurveyReport::PsychoAnswer() const
{
    if (isNull(QStringLiteral("psz_pszicho")))
        return QStringLiteral("Hiányzó adat");
    return yesNo(QStringLiteral("psz_pszicho"));
}

QString SurveyReport::PsychoItems() const
{
    if (PsychoAnswer() != QLatin1String("Igen") || !pszicho_.active())
        return {};
    QStringList lines;
    // fieldText reads the row that forEachRow stands on. Rows marked "1" or "2" are printed flush
    // left and those marked "0" are indented with a dash; a row with another mark, or none, is
    // left out.
    pszicho_.forEachRow([&] {
        const QString szulo = fieldText(pszicho_, QStringLiteral("szulo"));
        const QString nev = fieldText(pszicho_, QStringLiteral("nev"));
        if (szulo == QLatin1String("1") || szulo == QLatin1String("2"))
            lines << nev;
        else if (szulo == QLatin1String("0"))
            lines << QStringLiteral("    -") + nev;
    });
    return lines.join(QLatin1Char('\n'));
}

// The field holds a text, not a flag: an empty one counts as no exposure, just like "nincs", and
// anything else prints the chemical part. ChemicalList uses this for one band, HazardLegend for
// the whole report.
bool SurveyReport::ChemicalPartPrinted() const
{
    const QString e = text(QStringLiteral("veg_expozicio"));
    return !e.isEmpty() && e != QLatin1String("nincs");
}

bool SurveyReport::ChemicalFactorsPrinted() const
{
    // One ticked factor is enough to print the sheet. `veg_k_noveny` is tested apart from the
    // list, as build also places its box apart.
    for (const auto &factor : SurveyChemicalFactors())
        if (isTrue(factor.first))
            return true;
    return isTrue(QStringLiteral("veg_k_noveny"));
}

// Builds one sentence from three pieces. With the exposure true, `bio_lehetoseg` holding X, and
// the virus and fungus fields ticked, it ends "van biológiai kockázat, mert X vírusok, gombák."; a
// piece with no data prints as dots. With the exposure false, fixed words fill all three pieces
// and the other fields are not read.
QString SurveyReport::BioSentence() const
{
    if (isNull(QStringLiteral("bio_expozicio")))
        return QStringLiteral("Hiányzó adat");
    QString a, b, c;
    if (isTrue(QStringLiteral("bio_expozicio"))) {
        a = QStringLiteral("van");
        b = text(QStringLiteral("bio_lehetoseg"));
        if (b.isEmpty())
            b = QStringLiteral("...");
        QStringList types;
        const std::pair<const char *, const char *> kinds[] = {
            {"bio_virus", "vírusok"}, {"bio_bakterium", "baktériumok"}, {"bio_gomba", "gombák"}, {"bio_parazita", "paraziták"}};
        for (const auto &[field, word] : kinds)
            if (isTrue(QString::fromLatin1(field)))
                types << QString::fromUtf8(word);
        c = types.isEmpty() ? QStringLiteral("...") : types.join(QStringLiteral(", "));
    } else {
        a = QStringLiteral("nincs");
        b = QStringLiteral("nem fordulnak elő");
        c = QStringLiteral("kockázati tényezők");
    }
    return QStringLiteral("A vizsgált területen ") + a + QStringLiteral(" biológiai kockázat, mert ") + b +
           QLatin1Char(' ') + c + QLatin1Char('.');
}

// The prefix carries its own underscore: "por_" asks for `por_expozicio`. exposureBand compares
// the result with "van", so that word must stay the same in both places.
QString SurveyReport::ExposureAnswer(const QString &prefix) const
{
    const QString f = prefix + QStringLiteral("expozicio");
    if (isNull(f))
        return QStringLiteral("Hiányzó adat");
    return isTrue(f) ? QStringLiteral("van") : QStringLiteral("nincs");
}

QString SurveyReport::RadiationTypes() const
{
    QStringList types;
    const std::pair<const char *, const char *> kinds[] = {
        {"sug_ir", "infravörös"}, {"sug_uv", "ultraibolya"}, {"sug_xray", "röntgen"}, {"sug_elektromos", "elektromágneses"}};
    for (const auto &[field, word] : kinds)
        if (isTrue(QString::fromLatin1(field)))
            types << QString::fromUtf8(word);
    return types.isEmpty() ? QStringLiteral("...") : types.join(QStringLiteral(", "));
}

QString SurveyReport::EveItems() const
{
    if (!eve_.active())
        return {};
    QStringList lines;
    // A heading gives one line and an item gives two, its name after a dash and its `szabvany`
    // beneath. The second line is added even when that field is empty, so the line count per item
    // does not vary.
    eve_.forEachRow([&] {
        const db::Field &szulo = eve_.fieldByName(QStringLiteral("szulo"));
        if (!szulo.isNull() && szulo.asBoolean()) {
            lines << fieldText(eve_, QStringLiteral("nev"));
        } else {
            lines << QStringLiteral("    -") + fieldText(eve_, QStringLiteral("nev"));
            lines << QStringLiteral("     ") + fieldText(eve_, QStringLiteral("szabvany"));
        }
    });
    return lines.join(QLatin1Char('\n'));
}

QString SurveyReport::MatrixCell(int printRow, int consequence) const
{
    const QString tabla = text(QStringLiteral("tabla"));
    // Printed row 3, consequence 2 reads storage row 4, so position 4 * 6 + 2 = 26. A stored
    // matrix too short for that position prints a blank cell here, not the "1" that the panel
    // would show.
    const int i = SurveyMatrixIndex(SurveyPrintHazardRows()[size_t(printRow)], consequence);
    return i < tabla.size() ? QString(tabla[i]) : QString();
}

// Runs once, from the constructor. Each block fills one report, and the closures it leaves behind
// are called after build has returned, so they may capture `this` and copies but must not depend
// on build's own locals.
void SurveyReport::build()
{
    db::Dataset &s = survey_;
    // `f` is kept as a bare pointer, which works because the callers pass string literals. Both
    // helpers return a closure, so the field is read when the text is asked for.
    auto field = [this](const char *f) { return [this, f = f] { return text(QString::fromLatin1(f)); }; };
    auto answer = [this](const char *f) { return [this, f] { return yesNo(QString::fromLatin1(f)); }; };
    // A head-count grid of the form table, printed under its caption.
    auto grid = [&s](Band &b, double y, const SurveyCountGrid &g, const QString &caption) {
        b.addLabel(0, y, caption, kText);
        QStringList heads = g.columnCaptions;
        // `heads` is a copy, so the form's own captions keep their wording.
        heads.replaceInStrings(QStringLiteral("Idősödő"), QStringLiteral("Időskorú"));
        // The first column holds the row captions; with 3 count columns, for example, the table is
        // 40 + 3 * 25 = 115 wide.
        std::vector<double> widths = {40};
        for (int c = 0; c < heads.size(); ++c)
            widths.push_back(25);
        Table &t = b.addTable(10, y + kLine, widths, kText);
        const int head = t.addRow(6);
        for (int c = 0; c < heads.size(); ++c)
            t.cell(head, c + 1).text = heads[c];
        for (int r = 0; r < g.rowCaptions.size(); ++r) {
            const int row = t.addRow(6);
            t.cell(row, 0).text = g.rowCaptions[r];
            for (int c = 0; c < heads.size(); ++c) {
                t.cell(row, c + 1).bind(s, g.field(r, c));
                t.cell(row, c + 1).align = Qt::AlignHCenter;
            }
        }
        // The y below the grid: caption line, head row, data rows and a gap of 2. A grid of 2 rows
        // started at y = 14 ends at 14 + 6 + 18 + 2 = 40.
        return y + kLine + 6 * (1 + g.rowCaptions.size()) + 2;
    };
    const std::vector<SurveySection> &sections = SurveySections();
    // Finds a section by its button caption. Callers dereference the result directly, so each
    // literal must match the caption in the section table letter for letter.
    auto section = [&](const char *button) { return SurveySectionByButton(QString::fromUtf8(button)); };
    const QString exposed = QStringLiteral("Expozícióban foglalkoztatott dolgozók létszáma: ");

    // 1: title, header, parts 1 and 2.
    {
        Report &r = HeaderAndFirstParts;
        r.name = QStringLiteral("QuickRep1");
        r.title = QStringLiteral("Foglalkozás-egészségügyi felmérés");
        pageNumber(r);
        Band &title = r.addBand(BandKind::Title, 14);
        title.addLabel(0, 2, QStringLiteral("FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS"), Font("Arial", 16, true)).width =
            r.bandWidth();
        Band &head = part(r, 40);
        double y = 0;
        y = addLine(head, y, QStringLiteral("A gazdálkodó szervezet neve:"),
                    [this] { return fieldText(partner_, QStringLiteral("nev")); });
        y = addLine(head, y, QStringLiteral("A gazdálkodó szervezet címe:"), [this] { return PartnerAddress(); });
        y = addLine(head, y, QStringLiteral("A technológia neve:"), field("technologia"));
        y = addLine(head, y, QStringLiteral("Értékelést végezte:"), field("nev"));
        y = addLine(head, y, QStringLiteral("Adatokat szolgáltatta:"), field("adatszolgaltato"));
        addLine(head, y, QStringLiteral("Dátum:"), [this] { return PlaceAndDate(); });

        Band &p1 = part(r, 100, QStringLiteral("1. Tevékenység paraméterei:"));
        y = addLine(p1, 8, QStringLiteral("Tevékenység meghatározása:"), field("tev_nev"));
        y = grid(p1, y, sections[0].counts[0], QStringLiteral(" Technológiában foglalkoztatott dolgozók száma "));
        y = addLine(p1, y, QStringLiteral("Technológiában foglalkoztatott dolgozók száma összesen: "),
                    [this] { return QString::number(WorkerTotal()); });
        const std::pair<const char *, const char *> lines[] = {
            {"Munkaidő:", "tev_munkaido"},
            {"Műszakszám:", "tev_muszak"},
            {"Kézmosási lehetőség:", "tev_kezmosas"},
            {"Öltözési lehetőség:", "tev_oltozo"},
            {"Fűtés módja a területen:", "tev_futes"},
            {"Mesterséges megvilágítás:", "tev_vilagitas"},
            {"Megvilágításra vonatkozó mérés:", "tev_vmeres"},
            {"Mesterséges szellőztetés:", "tev_mszellozes"},
            {"Természetes szellőztetés:", "tev_tszellozes"},
        };
        for (const auto &[label, f] : lines)
            y = addLine(p1, y, QString::fromUtf8(label), field(f));
        p1.addLabel(0, y, QStringLiteral("Technológiában használt gépek: "), kText);
        p1.addMemo(0, y + kLine, r.bandWidth(), kLine, {}, kBold).bind(s, QStringLiteral("tev_gepek"));

        Band &p2 = part(r, 70, QStringLiteral("2. Munkavégzés, munkakörnyezet:"));
        const std::pair<const char *, const char *> shares[] = {
            {"Álló:", "mk_allo"}, {"Ülő:", "mk_ulo"}, {"Járó:", "mk_jaro"}, {"Térdelő:", "mk_terdelo"}, {"Egyéb:", "mk_egyeb"}};
        double x = 0;
        for (const auto &[label, f] : shares) {
            p2.addLabel(x, 8, QString::fromUtf8(label), kText);
            // A structured binding cannot be captured by its bare name in C++17, hence `f = f`.
            // The five shares stand 36 apart, each value 16 to the right of its label and 18 wide,
            // so it ends 2 before the next label. An empty share prints a bare "%".
            p2.addText(x + 16, 8, 18, [this, f = f] { return text(QString::fromLatin1(f)) + QStringLiteral("%"); }, kBold);
            x += 36;
        }
        y = 8 + kLine;
        const std::pair<const char *, const char *> questions[] = {
            {"Kényszertesthelyzetben végzett munka előfordul-e:", "mk_kenyszertest"},
            {"Egyoldalú ismétlődő mozgást igénylő munka előfordul-e:", "mk_ismetlodo"},
            {"Pszichológiai igénybevétel előfordul-e:", "mk_pszicho"},
            {"Fokozott információterheléssel járó feladat, ismétlés van-e:", "mk_infterh"},
        };
        // These questions are longer, so the values start at 110 and have 80 left.
        for (const auto &[label, f] : questions)
            y = addLine(p2, y, QString::fromUtf8(label), answer(f), 110);
        y = addLine(p2, y, QStringLiteral("Kényszertesthelyzetben történő munkavégzés napi időtartama: "),
                    field("mk_idotartam"), 110);
        p2.addLabel(0, y, QStringLiteral("A foglalkozással járó tevékenységek ellátására szolgáló munkakörnyezet jellemzése:"),
                    kText);
        p2.addText(0, y + kLine, r.bandWidth(), field("mk_jellemzes"), kBold);
    }

    // 2: parts 3 and 4.
    {
        Report &r = PartsThreeAndFour;
        r.name = QStringLiteral("QuickRep2");
        pageNumber(r);
        Band &p3 = part(r, 50, QStringLiteral("3. Pszichológiai kockázat:"));
        double y = addLine(p3, 8, QStringLiteral("Előfordul-e pszichoszociális kockázat a vizsgált területen: "),
                           [this] { return PsychoAnswer(); }, 120);
        grid(p3, y, section("Pszichológiai")->counts[0], exposed);
        Band &items = part(r, 12);
        items.addLabel(0, 0, QStringLiteral("Pszichoszociális kockázatok:"), kText);
        Text &list = items.addMemo(0, kLine, r.bandWidth(), kLine, {}, kText);
        // Assigned directly, since the text is put together from many rows and has no single field
        // to bind.
        list.value = [this] { return PsychoItems(); };

        Band &p4 = part(r, 50, QStringLiteral("4. Munkaklíma:"));
        y = addLine(p4, 8, QStringLiteral("Foglakozással járó munkaklíma: "), field("kli_munkakli"));
        y = addLine(p4, y, QStringLiteral("Klímaméréssel rendelkeznek-e?"), answer("kli_meres"));
        const std::pair<const char *, const char *> temps[] = {{"Effektív hőmérséklet:", "kli_effektiv"},
                                                               {"Korrigált effektív hőmérséklet:", "kli_korrigalt"},
                                                               {"Mérés időpontjában a külső léghőmérséklet:", "kli_kulso"}};
        for (const auto &[label, f] : temps)
            y = addLine(p4, y, QString::fromUtf8(label),
                        [this, f = f] { return text(QString::fromLatin1(f)) + QStringLiteral(" °C"); });
        addLine(p4, y, QStringLiteral("Klímaterhelés napi időtartama:"), field("kli_napi"));
    }

    // 3: part 5 with the chemicals; what follows the question only with an exposure.
    Band *chemicalBands[2] = {};
    Band *chemicalRows = nullptr;
    {
        Report &r = ChemicalList;
        r.name = QStringLiteral("QuickRep3");
        pageNumber(r);
        // Restarts the numbering; without it a second printing would go on from the last number of
        // the first.
        r.onStart = [this](Report &) { chemicalNumber_ = 0; };
        Band &p5 = part(r, 16, QStringLiteral("5. Vegyi expozíció:"));
        addLine(p5, 8, QStringLiteral("Foglalkozással összefüggésben vegyi expozíció:"), field("veg_expozicio"), 110);
        Band &notified = part(r, 16);
        addLine(notified, 0, QStringLiteral("Veszélyes anyag/tevékenység bejelentés megtörtént:"), answer("veg_jelentes"), 110);
        notified.addLabel(0, 8, QStringLiteral("Felhasznált, alkalmazott vegyi anyagok/készítmények"), kBold);
        chemicalBands[0] = &notified;
        const std::vector<double> widths = {16, 50, 22, 22, 35, 35};
        Band &rows = notified.addSubDetail(vegyi_, 6);
        Band &heads = rows.addHeader(6);
        Table &h = heads.addTable(0, 0, widths, kSmall);
        const int hr = h.addRow(6);
        const QStringList titles = {"Sorszám", "Név", "CAS-szám", "Veszély jel", "R-mondat", "S-mondat"};
        for (int c = 0; c < titles.size(); ++c)
            h.cell(hr, c).text = titles[c];
        Table &t = rows.addTable(0, 0, widths, kSmall);
        const int row = t.addRow(6);
        Text &number = t.cell(row, 0);
        number.value = [this] { return QString::number(chemicalNumber_); };
        // Raised before the row prints, so the first row shows 1, not 0.
        rows.beforePrint = [this](Band &) { ++chemicalNumber_; };
        const char *columns[] = {"nev", "cas", "veszely", "r_mondat", "s_mondat"};
        for (int c = 0; c < 5; ++c)
            t.cell(row, c + 1).bind(vegyi_, QString::fromLatin1(columns[c]));
        chemicalRows = &rows;
        // Only this band is switched, so the part's title and the exposure question are printed
        // even with no exposure. `notified` is itself a reference, so the closure refers to the
        // report's band and not to a local of build.
        r.beforePrint = [this, &notified](Report &) { notified.enabled = ChemicalPartPrinted(); };
    }
    (void)chemicalBands;
    (void)chemicalRows;

    // 4 (layout 9): the hazard-symbol legend and the rest of the chemical part.
    {
        Report &r = HazardLegend;
        r.name = QStringLiteral("QuickRep9");
        pageNumber(r);
        // The whole report depends on the answer, unlike the one before, whose first band is
        // printed regardless.
        r.beforePrint = [this](Report &rep) { rep.enabled = ChemicalPartPrinted(); };
        Band &legend = part(r, 70);
        const std::pair<const char *, const char *> symbols[] = {{"EU_Xi", "Xi, Xn"}, {"EU_F", "F, F+"}, {"EU_O", "O"},
                                                                 {"EU_T", "T, T+"},   {"EU_E", "E"},     {"EU_C", "C"},
                                                                 {"EU_N", "N"}};
        double x = 0;
        for (const auto &[file, label] : symbols) {
            legend.addPicture(x, 0, 14, 14).load(QStringLiteral(":/employers/survey/pictures/") +
                                                 QString::fromLatin1(file) + QStringLiteral(".png"));
            legend.addLabel(x, 15, QString::fromUtf8(label), kSmall);
            x += 25;
        }
        const std::pair<const char *, const char *> ghs[] = {
            {"GHS07", "GHS07 Figyelmez-tető jelzés"}, {"GHS02", "GHS02 Tűzveszély"},
            {"GHS03", "GHS03 Oxidáló anyag"},         {"GHS04", "GHS04 Gáz nyomás alatt"},
            {"GHS01", "GHS01 Robbanás-veszély"},      {"GHS06", "GHS06 Mérgező anyag"},
            {"GHS05", "GHS05 Maró, korrozív anyag"},  {"GHS09", "GHS09 Környezet-károsító anyag"},
            {"GHS08", "GHS08 Egészség-károsító anyag"}};
        x = 0;
        double y = 24;
        int n = 0;
        for (const auto &[file, label] : ghs) {
            legend.addPicture(x, y, 16, 16).load(QStringLiteral(":/employers/survey/pictures/") +
                                                 QString::fromLatin1(file) + QStringLiteral(".png"));
            Text &t = legend.addLabel(x, y + 17, QString::fromUtf8(label), kSmall);
            t.width = 34;
            t.wordWrap = true;
            x += 36;
            // Five symbols fill a row, the last starting at 4 * 36 = 144; the sixth starts again
            // at x = 0, y = 24 + 26 = 50.
            if (++n == 5) {
                x = 0;
                y += 26;
            }
        }
        Band &rest = part(r, 60);
        y = addLine(rest, 0, QStringLiteral("Vegyi anyagok raktározásának módja: "), field("veg_raktar"));
        y = addLine(rest, y, QStringLiteral("Vegyi anyagok telephelyen belüli szállításának módja:"), field("veg_szallitas"));
        y = addLine(rest, y, QStringLiteral("Légtérmérés eredményével rendelkeznek:"), field("veg_legter"));
        y = addLine(rest, y, QStringLiteral("Expozícióban töltött munkaidő:"), field("veg_munkaido"));
        grid(rest, y, section("Vegyi expozicíó")->counts[0], exposed);
    }

    // 5 (layout 7): the chemical risk factors, when one is ticked.
    {
        Report &r = ChemicalRiskFactors;
        r.name = QStringLiteral("QuickRep7");
        pageNumber(r);
        r.beforePrint = [this](Report &rep) { rep.enabled = ChemicalFactorsPrinted(); };
        Band &b = part(r, 120, QStringLiteral("Kockázati tényezők"));
        int i = 0;
        for (const auto &[f, name] : SurveyChemicalFactors()) {
            // Two columns filled row by row: i = 3 gives x = 90 and y = 8 + 6 = 14. The integer
            // division puts each pair on one line.
            const double x = (i % 2) * 90, y = 8 + (i / 2) * 6;
            b.addCrossBox(x, y, 4).bind(s, f);
            b.addLabel(x + 6, y, name, kText);
            ++i;
        }
        // `i` is now the number of factors, and adding 1 rounds an odd number up to a full row: 7
        // factors take 4 rows, so y = 8 + 24 + 2 = 34.
        const double y = 8 + ((i + 1) / 2) * 6 + 2;
        b.addCrossBox(0, y, 4).bind(s, QStringLiteral("veg_k_noveny"));
        // The leading blanks in the label make room for the box drawn at the same place.
        addLine(b, y, QStringLiteral("      Növényvédőszerek:"), field("veg_novenyv"), 50);
        b.addCrossBox(0, y + kLine, 4).bind(s, QStringLiteral("veg_k_egyeb"));
        addLine(b, y + kLine, QStringLiteral("      Egyéb:"), field("veg_egyeb"), 50);
    }

    // The band of an exposure shown only for "van": counts, measurement, time.
    auto exposureBand = [&](Report &r, const char *prefix, const char *button, bool kind) {
        // Made into a QString that the closures capture by value, since they run when build's
        // variables are gone.
        const QString p = QString::fromLatin1(prefix);
        Band &b = part(r, 40);
        double y = addLine(b, 0, QStringLiteral("Mért eredménnyel rendelkeznek:"),
                           [this, p] { return text(p + QStringLiteral("mert")); });
        y = addLine(b, y, QStringLiteral("Expozícióban töltött munkaidő:"),
                    [this, p] { return text(p + QStringLiteral("munkaido")); });
        if (kind)
            y = addLine(b, y, QStringLiteral("Vibráció fajtája:"), field("vib_fajta"));
        grid(b, y, section(button)->counts[0], exposed);
        b.beforePrint = [this, p](Band &band) {
            // The test is for "van" alone, so a missing answer skips the band just as "nincs"
            // does. The question itself stands in an earlier band and is printed either way.
            if (ExposureAnswer(p) != QLatin1String("van"))
                band.skip();
        };
        return &b;
    };

    // 6 (layout 4): parts 6 and 7.
    {
        Report &r = PartsSixAndSeven;
        r.name = QStringLiteral("QuickRep4");
        pageNumber(r);
        Band &p6 = part(r, 16, QStringLiteral("6. Biológiai kockázat:"));
        p6.addText(0, 8, r.bandWidth(), [this] { return BioSentence(); }, kBold);
        Band &bioGrid = part(r, 30);
        // The counts have a band of their own so that they can be skipped while the sentence above
        // them is kept.
        grid(bioGrid, 0, section("Biológiai expozicíó")->counts[0], exposed);
        bioGrid.beforePrint = [this](Band &band) {
            if (!isTrue(QStringLiteral("bio_expozicio")))
                band.skip();
        };
        Band &p7 = part(r, 16, QStringLiteral("7. Por expozíció:"));
        addLine(p7, 8, QStringLiteral("Foglalkozással összefüggésben van-e por expozíció lehetősége: "),
                [this] { return ExposureAnswer(QStringLiteral("por_")); }, 120);
        exposureBand(r, "por_", "Por expozicíó", false);
        Band &dust = part(r, 24);
        dust.addLabel(0, 0, QStringLiteral("Kockázati tényezők:"), kText);
        const std::pair<const char *, const char *> factors[] = {
            {"por_azbeszt", "Azbeszt"}, {"por_ugyapot", "Üveggyapot"}, {"por_tudofibr", "Tüdőfibrózist okozó porok"},
            {"por_egyeb", "Egyéb"}};
        // Each factor's box after the previous factor's name, at least a
        // quarter of the line apart.
        double x = 0;
        for (const auto &[f, name] : factors) {
            dust.addCrossBox(x, 7, 4).bind(s, QString::fromLatin1(f));
            const Text &label = dust.addLabel(x + 6, 7, QString::fromUtf8(name), kText);
            // For the first factor, a name 50 wide puts the next box at max(45, 6 + 50 + 5) = 61;
            // a short name leaves it at 45.
            x = std::max(x + 45, label.x + label.textWidth(label.text) + 5);
        }
        dust.addText(0, 14, r.bandWidth(), field("por_k_egyeb"), kBold);
    }

    // 7 (layout 8): parts 8 and 9.
    {
        Report &r = PartsEightAndNine;
        r.name = QStringLiteral("QuickRep8");
        pageNumber(r);
        Band &p8 = part(r, 16, QStringLiteral("8. Zaj expozíció:"));
        addLine(p8, 8, QStringLiteral("Foglalkozással összefüggésben van-e zaj expozíció lehetősége:"),
                [this] { return ExposureAnswer(QStringLiteral("zaj_")); }, 120);
        exposureBand(r, "zaj_", "Zaj expozicíó", false);
        Band &p9 = part(r, 16, QStringLiteral("9. Vibráció, rezgés:"));
        addLine(p9, 8, QStringLiteral("Foglalkozással összefüggésben van-e vibráció, rezgés expozíció lehetősége:"),
                [this] { return ExposureAnswer(QStringLiteral("vib_")); }, 130);
        // Vibration alone has the extra line for its kind, so its grid starts one line lower, at
        // 18 and not 12.
        exposureBand(r, "vib_", "Vibráció expozicíó", true);
    }

    // 8 (layout 5): part 10 and the protective equipment.
    {
        Report &r = PartTenAndEquipment;
        r.name = QStringLiteral("QuickRep5");
        pageNumber(r);
        Band &p10 = part(r, 22, QStringLiteral("10. Sugárzás:"));
        double y = addLine(p10, 8, QStringLiteral("Foglalkozással összefüggésben van-e sugárzás expozíció lehetősége: "),
                           [this] { return ExposureAnswer(QStringLiteral("sug_")); }, 120);
        addLine(p10, y, QStringLiteral("Sugárzás okozta ártalom típusa:"), [this] { return RadiationTypes(); });
        Band &b = *exposureBand(r, "sug_", "Sugárzás", false);
        // exposureBand makes the band 40 high, and the second grid needs more. Its start at 48
        // leaves room for a first grid of up to 3 rows, which ends at 12 + 6 + 24 + 2 = 44. Both
        // grids go together when the band is skipped.
        b.height = 70;
        grid(b, 48, section("Sugárzás")->counts[1], QStringLiteral("Kombinált expozíciónak kitett dolgozói létszám:"));
        Band &eve = part(r, 14, QStringLiteral("A technológiában használt egyéni védőeszközök"));
        Text &list = eve.addMemo(0, 8, r.bandWidth(), kLine, {}, kText);
        list.value = [this] { return EveItems(); };
    }

    // 9 (layout 6): the evaluation sheet.
    {
        Report &r = EvaluationSheet;
        r.name = QStringLiteral("QuickRep6");
        pageNumber(r);
        Band &head = part(r, 44);
        // The evaluation sheet starts on a page of its own even when joined to the others in
        // `Survey`.
        head.forceNewPage = true;
        Text &t1 = head.addLabel(0, 0, QStringLiteral("ÉRTÉKELŐ LAP"), Font("Arial", 16, true));
        t1.width = r.bandWidth();
        t1.align = Qt::AlignHCenter;
        Text &t2 = head.addLabel(0, 8, QStringLiteral("FOGLALKOZÁS-EGÉSZSÉGÜGYI FELMÉRÉS"), Font("Arial", 12, true));
        t2.width = r.bandWidth();
        t2.align = Qt::AlignHCenter;
        double y = addLine(head, 18, QStringLiteral("A gazdálkodó szervezet neve:"),
                           [this] { return fieldText(partner_, QStringLiteral("nev")); });
        y = addLine(head, y, QStringLiteral("A gazdálkodó szervezet címe:"), [this] { return PartnerAddress(); });
        addLine(head, y, QStringLiteral("Dátum:"), [this] { return PlaceAndDate(); });

        Band &matrix = part(r, 20);
        std::vector<double> widths = {36};
        for (int c = 0; c < kSurveyConsequences; ++c)
            widths.push_back(24);
        Table &t = matrix.addTable(0, 0, widths, kSmall);
        const int hr = t.addRow(24);
        t.cell(hr, 0).text = QStringLiteral("Egészségkárosító esemény\n\nExpozíciós tényező");
        for (int c = 0; c < kSurveyConsequences; ++c)
            t.cell(hr, c + 1).text = SurveyConsequenceCaptions()[c];
        for (int pr = 0; pr < kSurveyHazards; ++pr) {
            const int row = t.addRow(9);
            t.cell(row, 0).text = SurveyPrintHazardCaptions()[pr];
            for (int c = 0; c < kSurveyConsequences; ++c) {
                Text &cell = t.cell(row, c + 1);
                cell.align = Qt::AlignHCenter;
                cell.font = kBold;
                // `pr` and `c` are copied, as the loops are over by the time the cell is printed.
                // `pr` is the printed row; MatrixCell turns it into the stored one.
                cell.value = [this, pr, c] { return MatrixCell(pr, c); };
            }
        }
        Band &legend = part(r, 30);
        legend.addLabel(0, 2, QStringLiteral("Jelmagyarázat:"), kBold);
        for (int v = 0; v < SurveyMatrixValues().size(); ++v)
            legend.addLabel(30, 2 + v * 5, SurveyMatrixValues()[v], kText);
        Band &notes = part(r, 16);
        notes.addLabel(0, 0, QStringLiteral("Megjegyzés, értékelés:"), kText);
        notes.addMemo(0, kLine, r.bandWidth(), kLine, {}, kText).bind(s, QStringLiteral("ertekeles"));
        Band &sign = part(r, 30);
        sign.addLabel(0, 4, QStringLiteral("Kelt:"), kText);
        sign.addText(15, 4, 120, [this] { return PlaceAndDate(); }, kBold);
        // The signer is the survey's own `nev`, the field also printed in the header of the first
        // report, not the partner's field of the same name.
        Text &signer = sign.addField(110, 20, 70, s, QStringLiteral("nev"), kBold);
        signer.align = Qt::AlignHCenter;
    }

    Survey.name = QStringLiteral("QRCompositeReport1");
    // The reports are joined in the order of this list, which differs from the numbers in their
    // names: QuickRep9 is fourth and QuickRep7 fifth.
    for (Report *r : {&HeaderAndFirstParts, &PartsThreeAndFour, &ChemicalList, &HazardLegend, &ChemicalRiskFactors,
                      &PartsSixAndSeven, &PartsEightAndNine, &PartTenAndEquipment, &EvaluationSheet})
        Survey.add(*r);
}

} // namespace zenka
