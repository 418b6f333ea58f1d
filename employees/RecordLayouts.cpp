/*
 * Lays out record fields on report bands by means of a running `y`: a layout function hands its
 * `y` to PrintLine, PrintMemoLine, PrintCrosses or a table, and passes the result on to the next
 * call, so the order of calls is the order on paper. Band heights are raised through growTo as the
 * lines are added. Value functions hold the dataset by reference and read it when called, so it
 * must outlive the band. Vaccinations work differently, with heads at fixed places and one child
 * band per kind, each with its own print hook.
 */
#include "employees/RecordLayouts.h"

#include "core/TextRoutines.h"
#include "employees/sheets/TFormDolgozo_Csalad.h"
#include "employees/sheets/TFormDolgozo_Ellatas.h"
#include "employees/vaccinations/VaccinationRules.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 9);
const report::Font kBold(QStringLiteral("Tahoma"), 9, true);
const report::Font kSmall(QStringLiteral("Tahoma"), 8);

// Only ever raises the height, so a layout that ends higher up cannot cut off what an earlier call
// has placed.
void growTo(report::Band &band, double y)
{
    band.height = std::max(band.height, y);
}

// Tested before the column lookups in this file's own value functions and print hooks, which may
// run while the dataset is closed or empty.
bool hasRow(db::Dataset &rows)
{
    return rows.active() && !rows.isEmpty();
}
} // namespace

QString PrintedText(db::Dataset &rows, const QString &field)
{
    if (!hasRow(rows))
        return {};
    // The lookup is by reference with no test for a missing column, so `field` must name a column
    // the query returns.
    const db::Field &f = rows.fieldByName(field);
    return f.dataType() == db::FieldType::Date ? DateToText(f.asDate()) : f.asString();
}

// The caption takes the first `captionWidth` mm and the value the rest: with a width of 190 and
// the default 35, the value starts at 35 and is 155 wide. The value function keeps its own copy of
// `field` but only a reference to `rows`.
double PrintLine(report::Band &band, db::Dataset &rows, const QString &caption, const QString &field, double y,
                 double width, double captionWidth)
{
    band.addLabel(0, y, caption, kPlain);
    // A value longer than its line wraps beside its caption and pushes the
    // lines below it down.
    report::Text &value = band.addText(captionWidth, y, width - captionWidth, [&rows, field] { return PrintedText(rows, field); }, kBold);
    value.wordWrap = true;
    value.stretch = true;
    // The band reaches 1 mm below the next line's start: for y = 1 the next line stands at 6 and
    // the band is at least 7 high.
    growTo(band, y + 6);
    return y + 5;
}

// Takes 11 mm: 5 for the caption, 5 for the memo's starting height and 1 of gap. From y = 1 the
// memo stands at 6 and the next line at 12.
double PrintMemoLine(report::Band &band, db::Dataset &rows, const QString &caption, const QString &field, double y,
                     double width)
{
    band.addLabel(0, y, caption, kPlain);
    band.addMemo(0, y + 5, width, 5, {}, kBold).bind(rows, field);
    growTo(band, y + 11);
    return y + 11;
}

double PrintCrosses(report::Band &band, db::Dataset &rows, const std::vector<CrossItem> &items, double y,
                    double width, int columns)
{
    int i = 0;
    for (const CrossItem &item : items) {
        // The remainder picks the column and the whole-number quotient on the next line picks the
        // row. With 3 columns over 180 mm, item 4 gets x = 1 * 60 and stands 5 mm below `y`.
        // `columns` must not be zero.
        const double x = (i % columns) * (width / columns);
        const double line = y + (i / columns) * 5;
        band.addCrossBox(x, line + 0.5, 3.5).bind(rows, item.field);
        band.addLabel(x + 5, line, item.caption, kSmall);
        ++i;
    }
    // Rounds the number of rows up so that a part-filled last row counts: 7 items in 3 columns
    // give (7 + 2) / 3 = 3 rows, or 15 mm. With no items the result is 0 and `y` stays where it
    // was.
    y += ((i + columns - 1) / columns) * 5;
    growTo(band, y + 1);
    return y;
}

double PrintMedicineLines(report::Band &band, db::Dataset &rows, double width, double y)
{
    // The returned `y` feeds the next line, so a line added between these two moves the date down
    // by itself.
    y = PrintLine(band, rows, QStringLiteral("Gyógyszer:"), QStringLiteral("nev"), y, width);
    return PrintLine(band, rows, QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y, width);
}

double PrintOperationLines(report::Band &band, db::Dataset &rows, double width, double y)
{
    y = PrintLine(band, rows, QStringLiteral("BNO:"), QStringLiteral("who"), y, width);
    y = PrintLine(band, rows, QStringLiteral("Műtét, betegség:"), QStringLiteral("nev"), y, width);
    y = PrintLine(band, rows, QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y, width);
    return PrintMemoLine(band, rows, QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y, width);
}

double PrintAllergyLines(report::Band &band, db::Dataset &rows, double width, double y)
{
    y = PrintLine(band, rows, QStringLiteral("Allergia:"), QStringLiteral("nev"), y, width);
    y = PrintLine(band, rows, QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y, width);
    return PrintMemoLine(band, rows, QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y, width);
}

double PrintComplaintLines(report::Band &band, db::Dataset &rows, double width, double y)
{
    y = PrintLine(band, rows, QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y, width);
    // The caption reads as a remark, but the column printed under it is `panasz`.
    return PrintMemoLine(band, rows, QStringLiteral("Megjegyzés:"), QStringLiteral("panasz"), y, width);
}

double PrintSpirometryLines(report::Band &band, db::Dataset &rows, double width, double y)
{
    // The measures: column stem and printed caption.
    static const std::pair<const char *, const char *> measures[] = {
        {"fvc", "FVC"}, {"fev", "FEV1"}, {"fevs", "FEV 1%"}, {"pef", "PEF"}, {"szam", "25/75"}, {"fet", "FET"}};
    y = PrintLine(band, rows, QStringLiteral("Oxigén saturáció:"), QStringLiteral("oxigen"), y, width);
    y = PrintLine(band, rows, QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y, width);
    report::Table &t = band.addTable(0, y + 1, {30, 40, 40}, kPlain);
    // The head row leaves its first cell empty, above the captions of the measures.
    int row = t.addRow(5);
    t.cell(row, 1).text = QStringLiteral("Normál");
    t.cell(row, 2).text = QStringLiteral("Kóros");
    for (const auto &[stem, caption] : measures) {
        row = t.addRow(5);
        t.cell(row, 0).text = QString::fromUtf8(caption);
        // Each stem names two columns, the normal value and the abnormal one: "fvc" gives `fvc_n`
        // and `fvc_k`. A new measure needs both in the query.
        t.cell(row, 1).bind(rows, QString::fromLatin1(stem) + QStringLiteral("_n"));
        t.cell(row, 2).bind(rows, QString::fromLatin1(stem) + QStringLiteral("_k"));
    }
    // Below the table as it lays out (a row is a line and its padding tall).
    std::vector<report::DrawOp> measured;
    // Layout is run here for the bottom it returns; the draw operations it collects are dropped.
    // It has to follow the last addRow, or the remark would be placed over the rows added later.
    y = t.layout(measured) + 2;
    return PrintMemoLine(band, rows, QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y, width);
}

const QStringList &AudiometryFrequencies()
{
    // The order matters: entry i heads the columns b(i+1) and j(i+1), and PrintAudiometryLines
    // reads exactly eight entries by index.
    static const QStringList frequencies = {QStringLiteral("125 Hz"),  QStringLiteral("250 Hz"),  QStringLiteral("500 Hz"),
                                            QStringLiteral("1000 Hz"), QStringLiteral("2000 Hz"), QStringLiteral("4000 Hz"),
                                            QStringLiteral("6000 Hz"), QStringLiteral("8000 Hz")};
    return frequencies;
}

double PrintAudiometryLines(report::Band &band, db::Dataset &rows, double width, double y)
{
    y = PrintLine(band, rows, QStringLiteral("Suttogó beszéd:"), QStringLiteral("beszed"), y, width);
    y = PrintLine(band, rows, QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), y, width);
    // The thresholds by frequency, left and right ear.
    report::Table &t = band.addTable(0, y + 1, {22, 18, 18, 18, 18, 18, 18, 18, 18}, kSmall);
    // All three rows are made first because the loop below fills the table column by column, one
    // frequency at a time.
    const int head = t.addRow(5), leftRow = t.addRow(5), rightRow = t.addRow(5);
    t.cell(leftRow, 0).text = QStringLiteral("Bal [dB]");
    t.cell(rightRow, 0).text = QStringLiteral("Jobb [dB]");
    // Table column 0 holds the ear captions, hence i + 1: i = 0 puts "125 Hz" over `b1` and `j1`,
    // i = 7 puts "8000 Hz" over `b8` and `j8`. The table's width list has to match, one caption
    // column and eight of values.
    for (int i = 0; i < 8; ++i) {
        t.cell(head, i + 1).text = AudiometryFrequencies()[i];
        t.cell(leftRow, i + 1).bind(rows, QStringLiteral("b%1").arg(i + 1));
        t.cell(rightRow, i + 1).bind(rows, QStringLiteral("j%1").arg(i + 1));
    }
    std::vector<report::DrawOp> measured;
    // The table is measured only now, with its cells set; the remark starts 2 mm under its bottom.
    return PrintMemoLine(band, rows, QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), t.layout(measured) + 2, width);
}

// Prints one long run from the family table to the heading of part 3. The two flags only add
// lines, and `y` moves on just where they print, so what follows closes up when a part is left
// out.
double PrintFamilyHistory(report::Band &b, db::Dataset &rows, double width, double y, bool withBloodGroup,
                          bool declarationParts)
{
    // Runs parallel to `memberCaptions`: index m gives both the column prefix and the caption of
    // table column m + 1.
    static const char *const members[] = {"apa", "anya", "teso"};
    static const char *const memberCaptions[] = {"Apa", "Anya", "Testvér"};
    b.addLabel(0, y, QStringLiteral("1. Családi anamnézis: "), kBold);
    if (declarationParts) {
        b.addLabel(40, y, QStringLiteral("(szülők, testvérek): szívbetegség, magas vérnyomás, agyvérzés, gümőkór, cukorbetegség, ideg-,"), kPlain);
        // The second explanatory line makes the table start 5 mm lower: from y = 1 it stands at 12
        // with the declaration's parts and at 7 without them.
        y += 5;
        b.addLabel(40, y, QStringLiteral("elmebetegség, epilepszia, iszákosság, egyéb betegség előfordulása"), kPlain);
    }
    y += 6;
    report::Table &t = b.addTable(0, y, {40, 45, 45, 45}, kPlain);
    int row = t.addRow(5);
    for (int m = 0; m < 3; ++m)
        t.cell(row, m + 1).text = QString::fromUtf8(memberCaptions[m]);
    for (const TFormDolgozo_Csalad::FamilyRow &fr : TFormDolgozo_Csalad::FamilyRows()) {
        row = t.addRow(5);
        t.cell(row, 0).text = QString::fromUtf8(fr.paper);
        // The "egyeb" row holds free text and is bound as it is; the other rows are booleans drawn
        // as bracketed marks.
        const bool text = QLatin1String(fr.stem) == QLatin1String("egyeb");
        for (int m = 0; m < 3; ++m) {
            // Member and stem make the column name, so the father's free text is read from
            // `apa_egyeb`.
            const QString field = QString::fromLatin1(members[m]) + QLatin1Char('_') + QString::fromLatin1(fr.stem);
            if (text)
                t.cell(row, m + 1).bind(rows, field);
            else
                t.cell(row, m + 1).value = [&rows, field] {
                    // The row test comes first, so without a row the column is not looked up and
                    // the cell shows the empty brackets, the same as for false.
                    return hasRow(rows) && rows.fieldByName(field).asBoolean() ? QStringLiteral("[X]")
                                                                               : QStringLiteral("[  ]");
                };
        }
    }
    // Below the table as it lays out; a cell that wraps moves what follows down.
    std::vector<report::DrawOp> measured;
    // The personal history starts 3 mm under the measured bottom, so the table must be complete
    // before this.
    y = t.layout(measured) + 3;
    b.addLabel(0, y, QStringLiteral("2. Személyi anamnézis: "), kBold);
    y += 5;
    y = PrintLine(b, rows, QStringLiteral("Dohányzás:"), QStringLiteral("dohanyzas"), y, width);
    y = PrintLine(b, rows, QStringLiteral("Alkohol fogyasztás:"), QStringLiteral("alkohol"), y, width);
    y = PrintLine(b, rows, QStringLiteral("Táplálkozás:"), QStringLiteral("taplalek"), y, width);
    y = PrintLine(b, rows, QStringLiteral("Sport:"), QStringLiteral("sport"), y, width);
    static const std::pair<const char *, const char *> memos[] = {
        {"a) gyermekkori betegségek (fertőző és reumás láz is): ", "gyermekkori"},
        {"b) belszervi betegségek: ", "belszervi"},
        {"c) érzékszervi betegségek:", "erzekszervi"},
        {"d) idegrendszeri betegségek (epilepszia stb.): ", "idegrendszeri"},
        {"e) sérülés (baleset) megnevezése, időpontja", "baleset"},
        {"f) gyógyintézeti kezelésben részesült (hol, mikor): ", "gyogyintezet"},
        {"g) van-e betegségből, vagy balesetből eredő munka-csökkenés: ", "munkacsokkenes"},
    };
    // The seven items take 11 mm each, 77 mm in all, before any memo grows.
    for (const auto &[caption, field] : memos)
        y = PrintMemoLine(b, rows, QString::fromUtf8(caption), QString::fromLatin1(field), y, width);
    static const std::pair<const char *, const char *> viruses[] = {
        {"HIV fertőzött", "hiv"}, {"HCV vírushordozó", "hcv"}, {"HBV vírushordozó", "hbv"}};
    if (declarationParts) {
        // The three crosses share one line at x = 0, 50 and 100, so `y` moves on once, after the
        // loop.
        double x = 0;
        for (const auto &[caption, field] : viruses) {
            b.addCrossBox(x, y + 0.5, 3.5).bind(rows, QString::fromLatin1(field));
            b.addLabel(x + 5, y, QString::fromUtf8(caption), kPlain);
            x += 50;
        }
        y += 6;
    }
    if (withBloodGroup)
        y = PrintLine(b, rows, QStringLiteral("Vércsoport:"), QStringLiteral("vercsoport"), y, width);
    y = PrintMemoLine(b, rows, QStringLiteral("Az egészségi állapotra vonatkozó jelen panaszok:"),
                      QStringLiteral("megjegyzes"), y, width);
    b.addLabel(0, y, QStringLiteral("3. Egyéb:"), kBold);
    // The 7 mm step leaves room for the heading just placed, as the band is grown only to this
    // `y`.
    y += 7;
    growTo(b, y);
    return y;
}

double PrintCareGroups(report::Band &b, db::Dataset &rows, double width, double y)
{
    // Each group takes 6 mm for its heading and 5 for each row of crosses: seven boxes, three to a
    // row, make 21 mm.
    for (const TFormDolgozo_Ellatas::Group &g : TFormDolgozo_Ellatas::Groups()) {
        b.addLabel(0, y + 1, QString::fromUtf8(g.caption), kBold);
        y += 6;
        std::vector<CrossItem> items;
        for (const TFormDolgozo_Ellatas::Box &box : g.boxes)
            items.push_back({QString::fromLatin1(box.field), QString::fromUtf8(box.caption)});
        y = PrintCrosses(b, rows, items, y, width);
        // The free text belongs to this one group, found by its name; renaming the group in
        // Groups() would drop the text from the print.
        if (QLatin1String(g.name) == QLatin1String("GroupBoxGondozoi")) {
            b.addField(5, y, width - 5, rows, QStringLiteral("g_egyebszov"), kSmall);
            y += 5;
        }
    }
    growTo(b, y + 1);
    return y;
}

// Unlike the other layouts it gives back no `y`: the rows of the kinds are child bands below
// `record`, not lines on it, so the caller has nothing to place after them.
void PrintVaccinationLines(report::Band &record, db::Dataset &rows, double width)
{
    // Columns (mm): the kind, the product, the serial number.
    constexpr double kindX = 5, nameX = 50, serialX = 130, nameW = 78, serialW = 60;
    record.addLabel(0, 1, QStringLiteral("Dátum:"), kPlain);
    record.addText(20, 1, 40, [&rows] { return PrintedText(rows, QStringLiteral("datum_kelt")); }, kBold);
    record.addLabel(nameX, 7, QStringLiteral("Vakcina neve"), kBold);
    record.addLabel(serialX, 7, QStringLiteral("Gyári száma"), kBold);
    record.addHLine(0, 12, width);
    growTo(record, 13);
    // A record with no kind ticked has nothing to print, not even its date.
    record.beforePrint = [&rows](report::Band &b) {
        // Comes before the loop because the tick columns can be read only from a current row.
        if (!hasRow(rows))
            return b.skip();
        // The first ticked kind is enough: the hook returns and the band prints. The skip after
        // the loop is reached only when none is ticked.
        for (const oltas::VaccineKind &k : oltas::VaccineKinds())
            if (rows.fieldByName(QString::fromLatin1(k.tick)).asBoolean())
                return;
        b.skip();
    };

    for (const oltas::VaccineKind &k : oltas::VaccineKinds()) {
        report::Band &row = record.addChild(5);
        // Compares addresses, not contents, to find the last entry. The fallback to `egyebtipus`
        // therefore depends on the other vaccine staying last in VaccineKinds().
        if (&k != &oltas::VaccineKinds().back())
            row.addLabel(kindX, 0, k.caption, kPlain);
        else   // the other vaccine is named by its type, when given
            row.addText(kindX, 0, nameX - kindX - 2, [&rows, caption = k.caption] {
                // Read at print time, so each record shows its own type; the caption copied into
                // the function stands in when the type is empty.
                const QString kind = PrintedText(rows, QStringLiteral("egyebtipus"));
                return kind.isEmpty() ? caption : kind;
            }, kPlain);
        row.addField(nameX, 0, nameW, rows, QString::fromLatin1(k.product), kPlain);
        row.addField(serialX, 0, serialW, rows, QString::fromLatin1(k.serial), kPlain);
        // The record's own flag decides whether the kind's row prints.
        row.beforePrint = [&rows, given = QString::fromLatin1(k.tick)](report::Band &b) {
            // Uses the same tick columns as the record's own hook, so a record that prints has at
            // least one kind row.
            if (!hasRow(rows) || !rows.fieldByName(given).asBoolean())
                b.skip();
        };
    }
}

} // namespace zenka
