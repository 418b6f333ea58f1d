/*
 * Lays out one baseline examination on a report band: findings, measurements, eye table, remarks
 * and the risk factors with their crosses. Each print function starts at the given y, moves it
 * down as it adds items, raises the band's height to fit and returns the y for the next one. Texts
 * are bound as callbacks that hold a reference to `exam`, so the dataset must outlive the band's
 * use. RiskPrintGroups turns the window's risk groups into the list that PrintRiskFactors draws.
 */
#include "employees/baseline/BaselineSheetLayouts.h"

#include "employees/baseline/BaselineLists.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace zenka {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 9);
const report::Font kBold(QStringLiteral("Tahoma"), 9, true);
const report::Font kSmall(QStringLiteral("Tahoma"), 8);

// The findings in printed order.
const char *const kFindings[] = {"bor",  "nyalkahartya", "szajureg", "nyelv",  "garat",        "fogazat",
                                 "emlo", "has",          "rektalis", "sziv",   "erek",         "vizenyo",
                                 "mellkas", "tudo",      "idegrendszer", "erzekszervek", "mozgasszervek", "mirigyek",
                                 "ekg"};

// The captions the printout writes out in full.
QString printedRiskCaption(const RiskCheck &c)
{
    // Matched by column name, so the window keeps its own shorter captions; a column not named
    // here prints the window's caption unchanged.
    if (c.field == QLatin1String("p_tudofibr"))
        return QStringLiteral("Tüdőfibrózist okozó porok");
    if (c.field == QLatin1String("i_fokozottpsz"))
        return QStringLiteral("Fokozott pszichés terheléssel járó tevékenység");
    // The line break matters: PrintRiskFactors splits the caption there and gives the item a line
    // of its own.
    if (c.field == QLatin1String("m_ultraibolya"))
        return QStringLiteral("Ultraibolya, infravörös, egyéb nem ionizálós sugárzásnak kitett\n munka ");
    if (c.field == QLatin1String("p_egyeb"))
        return QStringLiteral("Egyéb:");
    if (c.field == QLatin1String("k_novenyv"))
        return QStringLiteral("Növényvédőszerek:");
    return c.caption;
}

RiskPrintGroup printedGroup(const RiskGroup &g)
{
    RiskPrintGroup out{g.caption, {}};
    for (const RiskCheck &c : g.checks) {
        // The trailing underscore is part of the test: `be_jarvany` itself does not match and
        // still prints, while the areas whose names continue after it are dropped.
        if (c.field.startsWith(QLatin1String("be_jarvany_")))
            continue;   // the epidemiology areas do not print
        RiskPrintItem item{c.field, printedRiskCaption(c), {}};
        // These two crosses are followed by free text from a separate column; a non-empty
        // textFields also makes PrintRiskFactors give the item its own line.
        if (c.field == QLatin1String("p_egyeb"))
            item.textFields = {QStringLiteral("p_egyebszov")};
        else if (c.field == QLatin1String("k_novenyv"))
            item.textFields = {QStringLiteral("k_novenyv_szov")};
        out.items.push_back(item);
    }
    return out;
}
} // namespace

double PrintBaselineFindings(report::Band &b, db::Dataset &exam, double width, double y)
{
    // The innermost call runs first, so the order on paper is organs, eyes, remarks, each starting
    // at the y the previous one returned.
    return PrintBaselineRemarks(b, exam, width, PrintBaselineEyes(b, exam, width, PrintBaselineOrgans(b, exam, width, y)));
}

double PrintBaselineOrgans(report::Band &b, db::Dataset &exam, double width, double y)
{
    b.addLabel(0, y, QStringLiteral("Szervezet"), kBold);
    y += 6;
    // The findings, one to a line (a finding may be a long sentence).
    for (const char *field : kFindings) {
        // The result is used without a null check, so every name in kFindings must have a list in
        // FindingListOf.
        const FindingList *f = FindingListOf(QString::fromLatin1(field));
        b.addLabel(0, y, f->caption, kPlain);
        // The column name is copied into the callback, while `exam` is held by reference and read
        // when the text is asked for.
        b.addText(30, y, width - 30, [&exam, field = f->field] { return PrintedText(exam, field); }, kBold);
        y += 4.5;
    }
    y += 2;
    // The measurements: an empty value prints neither value nor unit.
    static const std::pair<const char *, const char *> measures[] = {
        {"Vérnyomás:", "vernyomas"}, {"Pulzus:", "pulzus"}, {"Magasság:", "magassag"}, {"Testsúly:", "testsuly"},
        {"BMI:", "bmi"}};
    // Runs parallel to `measures` by index; BMI has an empty unit, so its value prints alone.
    static const char *const units[] = {" Hgmm", " /min", " cm", " Kg", ""};
    const double quarter = width / 4;
    for (int m = 0; m < 5; ++m) {
        const double x = (m % 4) * quarter, line = y + (m / 4) * 5;
        b.addLabel(x, line, QString::fromUtf8(measures[m].first), kPlain);
        b.addText(x + 18, line, quarter - 19, [&exam, field = QString::fromLatin1(measures[m].second), unit = QString::fromLatin1(units[m])] {
            const QString value = PrintedText(exam, field).trimmed();
            return value.isEmpty() ? QString() : value + unit;
        }, kBold);
    }
    // Leaves room for both measurement lines, the second of which starts at 5, before the next
    // block.
    y += 13;
    // Only ever raises the height, so a band already made taller by other content keeps its size.
    b.height = std::max(b.height, y + 1);
    return y;
}

double PrintBaselineEyes(report::Band &b, db::Dataset &exam, double width, double y)
{
    const double half = width / 2;
    b.addLabel(0, y, QStringLiteral("Látás (szem)"), kBold);
    y += 6;
    report::Table &t = b.addTable(0, y, {30, 35, 60, 35}, kPlain);
    // The heading row leaves its first cell empty, because that column holds the captions of the
    // two eyes.
    int row = t.addRow(5);
    t.cell(row, 1).text = QStringLiteral("Alap visus");
    t.cell(row, 2).text = QStringLiteral("Korrekciós üveg adatai");
    t.cell(row, 3).text = QStringLiteral("Korrigált visus");
    for (const auto &[caption, side] : {std::pair{"Jobb szem", "jobb"}, std::pair{"Bal szem", "bal"}}) {
        row = t.addRow(5);
        // The side forms the column names: "jobb" gives `szem_jobb`, `szem_jobb_uveg` and
        // `szem_jobb_plusz`.
        const QString stem = QStringLiteral("szem_") + QString::fromLatin1(side);
        t.cell(row, 0).text = QString::fromUtf8(caption);
        t.cell(row, 1).bind(exam, stem);
        t.cell(row, 2).bind(exam, stem + QStringLiteral("_uveg"));
        t.cell(row, 3).bind(exam, stem + QStringLiteral("_plusz"));
    }
    // Below the table as it lays out (a row is a line and its padding tall);
    // a value that wraps in its cell moves what follows down.
    std::vector<report::DrawOp> measured;
    // The drawing operations collected here are thrown away; the call serves to learn where the
    // table ends. The table must therefore be complete and `exam` on the row to print before this
    // point.
    y = t.layout(measured) + 2;
    b.addLabel(0, y, QStringLiteral("Színlátás:"), kPlain);
    b.addText(25, y, half - 27, [&exam] { return PrintedText(exam, QStringLiteral("szem_szinlatas")); }, kBold);
    b.addLabel(half, y, QStringLiteral("Vizsg. tábla:"), kPlain);
    b.addText(half + 25, y, half - 25, [&exam] { return PrintedText(exam, QStringLiteral("szem_tabla")); }, kBold);
    y += 5;
    b.height = std::max(b.height, y + 1);
    return y;
}

double PrintBaselineRemarks(report::Band &b, db::Dataset &exam, double width, double y)
{
    y = PrintMemoLine(b, exam, QStringLiteral("Egyéb:"), QStringLiteral("szem_egyeb"), y, width);
    // Both remarks carry the same caption; the first belongs to the eye block, the second to the
    // whole examination.
    y = PrintMemoLine(b, exam, QStringLiteral("Egyéb:"), QStringLiteral("egyeb"), y + 2, width);
    b.height = std::max(b.height, y + 1);
    return y;
}

const std::vector<RiskPrintGroup> &RiskPrintGroups()
{
    // Built once, at the first call, and then shared by reference. The window's groups are picked
    // by position, so their order and number in RiskGroups matter: the first four print first,
    // then the chemical group, then the fifth, then the biological ones gathered into one group.
    static const std::vector<RiskPrintGroup> groups = [] {
        const std::vector<RiskGroup> &window = RiskGroups();   // physical, workplace, dusts, strain, occupation
        std::vector<RiskPrintGroup> g;
        for (int i = 0; i < 4; ++i)
            g.push_back(printedGroup(window[i]));
        g.push_back(printedGroup(ChemicalGroup()));
        g.push_back(printedGroup(window[4]));
        RiskPrintGroup biological{QStringLiteral(" Biológiai kóroki tényezők"), {}};
        for (const BiologicalGroup &bg : BiologicalGroups())
            biological.items.push_back({bg.field, bg.caption, bg.agentFields});
        g.push_back(biological);
        return g;
    }();
    return groups;
}

double PrintRiskFactors(report::Band &b, db::Dataset &exam, const std::vector<RiskPrintGroup> &groups, double width,
                        double y)
{
    const double half = width / 2;
    for (const RiskPrintGroup &g : groups) {
        b.addLabel(0, y + 1, g.caption, kBold);
        y += 7;
        int column = 0;   // 0: a new line starts, 1: the right half of the line is free
        for (const RiskPrintItem &item : g.items) {
            const QStringList captionLines = item.caption.split(QLatin1Char('\n'));
            // Items with free text or a broken caption need the full width; the others share a
            // line in pairs.
            const bool ownLine = !item.textFields.isEmpty() || captionLines.size() > 1;
            // If the left half is already taken, its line is closed first, so the full-width item
            // starts at x = 0 and its text, at 45, fits in width - 45.
            if (ownLine && column == 1) {
                y += 5;
                column = 0;
            }
            const double x = column * half;
            b.addCrossBox(x, y + 0.5, 3.5).bind(exam, item.field);
            for (int l = 0; l < captionLines.size(); ++l)
                b.addLabel(x + 5, y + l * 4, captionLines[l], kSmall);
            if (!item.textFields.isEmpty())
                b.addText(x + 45, y, width - 45, [&exam, fields = item.textFields] {
                    QStringList texts;
                    // Empty columns are skipped before joining, so no stray comma appears: values
                    // "a", "" and "b" print as "a, b".
                    for (const QString &f : fields)
                        if (const QString t = PrintedText(exam, f); !t.isEmpty())
                            texts << t;
                    return texts.join(QStringLiteral(", "));
                }, kBold);
            if (ownLine) {
                y += 5 + (captionLines.size() - 1) * 4;
                column = 0;
            } else if (column == 1) {
                y += 5;
                column = 0;
            } else {
                column = 1;
            }
        }
        // An odd item left alone in the left half has not moved y yet; without this the next
        // group's caption would overlap it.
        if (column == 1)
            y += 5;
    }
    b.height = std::max(b.height, y + 1);
    return y;
}

} // namespace zenka
