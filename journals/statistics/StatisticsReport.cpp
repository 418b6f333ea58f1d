/*
 * Lays out the printed annual statistics as four A4 portrait pages and joins them into one
 * composite report. The constructor runs the page builders once; they place captions and field
 * bindings rather than numbers, so each column name written here must match the table. Inside a
 * builder a Sheet works as a downward cursor: headings, lines and side-by-side columns are placed
 * at its current height and push it on. The first page also has a title band and a hook that
 * decides before printing whether the employer's name is visible.
 */
#include "journals/statistics/StatisticsReport.h"

#include "core/TextRoutines.h"
#include "platform/db/Dataset.h"

namespace zenka {

namespace {

using namespace report;

// Row pitch of the lines: line() and twoColumns() both advance by it, so the band heights given to
// the detail bands have to grow with it.
constexpr double kLine = 5.0;      // mm a printed line
// Each number takes a 20 mm strip counted from the right edge, and a line's text is narrowed by as
// much for each number it carries, so that the two do not overlap.
constexpr double kValueWidth = 20; // the column of a number

// Writes a page's lines top to bottom on one detail band: headings, lines
// with their numbers in one, two or (split in halves) more columns.
class Sheet {
public:
    Sheet(Band &band, db::Dataset &row, double width) : band_(band), row_(row), width_(width) {}

    // A heading uses 7 mm. Started at 0, it puts the text at 1.5 and the rule at 6.3 and leaves
    // the cursor at 7. Titles are placed from the right like the numbers in line(), so a heading
    // and its lines match when they have the same number of columns.
    void heading(const QString &text, const QStringList &columnTitles = {}, double x = 0)
    {
        y_ += 1.5;
        Text &t = band_.addLabel(x, y_, text, Font(QStringLiteral("Arial"), 10, true));
        t.width = width_ - x - columnTitles.size() * kValueWidth;
        for (int i = 0; i < columnTitles.size(); ++i) {
            Text &c = band_.addLabel(valueX(int(columnTitles.size()) - 1 - i), y_, columnTitles[i],
                                     Font(QStringLiteral("Arial"), 8, true));
            c.width = kValueWidth;
            c.align = Qt::AlignHCenter;
        }
        y_ += kLine + 0.5;
        band_.addHLine(x, y_ - 0.7, width_ - x);
    }
    // A line with its numbers (the last field in the rightmost column).
    // A heading whose total stands on its own line, in the value column.
    void headingTotal(const QString &text, const QString &field)
    {
        // Taken before heading() moves the cursor; the 1.5 repeats the space heading() leaves
        // above its text, which puts the total level with the caption.
        const double top = y_ + 1.5;
        // The single empty title reserves the value column: the caption ends 20 mm before the
        // right edge, and the total is written into that gap.
        heading(text, {QString()});
        Text &v = band_.addField(valueX(0), top, kValueWidth, row_, field, Font(QStringLiteral("Arial"), 10, true));
        v.align = Qt::AlignHCenter;
    }
    // The field names are columns of row_. An empty list gives a caption without numbers. The
    // indent moves and narrows the text alone, so the numbers of indented lines stay under those
    // of the others.
    void line(const QString &text, const QStringList &fields, double indent = 0)
    {
        Text &t = band_.addLabel(indent + 2, y_, text, Font(QStringLiteral("Arial"), 8));
        t.width = width_ - indent - 2 - fields.size() * kValueWidth;
        for (int i = 0; i < fields.size(); ++i) {
            Text &v = band_.addField(valueX(int(fields.size()) - 1 - i), y_, kValueWidth, row_, fields[i],
                                     Font(QStringLiteral("Arial"), 8, true));
            v.align = Qt::AlignHCenter;
        }
        y_ += kLine;
    }
    // Lines in two halves of the page side by side.
    void twoColumns(const std::vector<std::pair<QString, QString>> &left,
                    const std::vector<std::pair<QString, QString>> &right)
    {
        const double half = width_ / 2;
        const double top = y_;
        auto column = [&](const std::vector<std::pair<QString, QString>> &lines, double x) {
            double y = top;
            for (const auto &[text, field] : lines) {
                Text &t = band_.addLabel(x + 2, y, text, Font(QStringLiteral("Arial"), 8));
                // The text starts 2 mm into the half and ends where the number begins: 2 + (half -
                // 4 - 20) is half - 22, the left side of a 20 mm value column with a 2 mm margin.
                t.width = half - 4 - kValueWidth;
                Text &v = band_.addField(x + half - kValueWidth - 2, y, kValueWidth, row_, field,
                                         Font(QStringLiteral("Arial"), 8, true));
                v.align = Qt::AlignHCenter;
                y += kLine;
            }
            return y;
        };
        // What follows goes under the longer half. With 13 and 8 lines, as for the sectors on page
        // 1, the cursor moves by 13 * 5 = 65 mm.
        y_ = std::max(column(left, 0), column(right, half));
    }
    double y() const { return y_; }
    void skip(double mm) { y_ += mm; }

private:
    double valueX(int fromRight) const { return width_ - (fromRight + 1) * kValueWidth; }

    Band &band_;
    db::Dataset &row_;
    double width_;
    double y_ = 0;
};

const QStringList kStaff{QStringLiteral("Létszám")};
const QStringList kUnits{QStringLiteral("Gazd. egység"), QStringLiteral("Létszám")};

// Without padding: 1 after "_2_1_f_" gives _2_1_f_1. Other groups of columns are numbered with two
// digits, so each group has to use the helper that fits its column names.
QString numbered(const char *prefix, int i) { return QLatin1String(prefix) + QString::number(i); }
// Pads to two digits: 3 after "_1_10_t_" gives _1_10_t_03, while 21 stays 21.
QString numbered2(const char *prefix, int i)
{
    return QLatin1String(prefix) + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

Report &portrait(Report &r, const QString &name)
{
    r.name = name;
    r.title = QStringLiteral("Statisztika");
    r.paper = PaperSize::A4;
    r.orientation = Orientation::Portrait;
    return r;
}

// A page of one detail band of `height` mm, written top to bottom.
Sheet detailSheet(Report &r, const QString &name, double height, db::Dataset &row)
{
    portrait(r, name);
    return Sheet(r.addBand(BandKind::Detail, height), row, r.bandWidth());
}

} // namespace

// The dataset is kept by reference and must outlive the report. The hook set in buildPage1()
// captures this, so the object has to stay where it was constructed. The list below sets the order
// of the pages in the composite.
StatisticsReport::StatisticsReport(db::Dataset &report) : row_(report)
{
    buildPage1();
    buildPage2();
    buildPage3();
    buildPage4();
    Statistics.name = QStringLiteral("QRCompositeReport1");
    Statistics.title = QStringLiteral("Statisztika");
    for (Report *r : {&HeaderPage, &HazardsPage, &ExaminationsPage, &VaccinationsPage})
        Statistics.add(*r);
}

void StatisticsReport::buildPage1()
{
    Report &r = portrait(HeaderPage, QStringLiteral("Quickrep1"));
    const double w = r.bandWidth();
    Band &title = r.addBand(BandKind::Title, 24);
    Text &heading = title.addLabel(0, 0, QStringLiteral("Statisztika"), Font(QStringLiteral("Arial"), 20, true));
    heading.width = w;
    heading.align = Qt::AlignHCenter;
    // The beforePrint hook below keeps a reference to this text, so it counts on the band not
    // relocating its texts when the date and the credit line are added after it.
    Text &partner = title.addField(0, 11, w / 2, row_, QStringLiteral("partner_nev"), Font(QStringLiteral("Arial"), 9, true));
    partner.name = QStringLiteral("QRDBText1");
    // Passed as a function, so the date is read when the text is asked for and not when the page
    // is built, which may have been on an earlier day.
    Text &day = title.addText(w / 2, 11, w / 2, [] { return QStringLiteral("Lekérdezés napja: ") + DateToText(QDate::currentDate()); },
                              Font(QStringLiteral("Arial"), 9));
    day.name = QStringLiteral("QRLabelDatum");
    day.align = Qt::AlignRight;
    Text &credit = title.addLabel(0, 17, QStringLiteral("Készült a ZenkaNet foglalkozás-egészségügyi programmal."),
                                  Font(QStringLiteral("Arial"), 7));
    credit.width = w;
    credit.align = Qt::AlignHCenter;
    // The employer's name only on a report restricted to it.
    r.beforePrint = [this, &partner](Report &) {
        // The order of the tests matters: the field is read only after the dataset is known to be
        // open and to have a row. Otherwise the name is hidden.
        partner.visible = row_.active() && !row_.isEmpty() &&
                          row_.fieldByName(QStringLiteral("filter_partner")).asBoolean();
    };

    // The content needs 210 of these 245 mm: five headings of 7 and 35 rows of 5, the sectors
    // counting as 13 rows because they stand in two halves.
    Band &detail = r.addBand(BandKind::Detail, 245);
    Sheet s(detail, row_, w);
    s.heading(QStringLiteral("1.1. - 1.7. Orvosok száma:"), kStaff);
    const char *staff[] = {"1.1. Kizárólag üzemorvosi tevékenységet folytató orvosok száma",
                           "1.2. Egyéb tevékenyésget is folytató orvosok száma",
                           "1.3. Üzemorvostan szakképesítéssel rendelkező orvosok száma",
                           "1.4. Egyéb orvosok száma",
                           "1.5. Szakképzett foglalkozás-egészségügyi ápolók száma",
                           "1.6. Egyéb szakdolgozók száma",
                           "1.7. Egyéb diplomások száma"};
    for (int i = 0; i < 7; ++i)
        s.line(QString::fromUtf8(staff[i]), {QStringLiteral("_1_%1_orvos").arg(i + 1)});

    s.heading(QStringLiteral("1.8. Ellátott gazdálkodó egységek"), kUnits);
    s.line(QStringLiteral("1.8.1. Mikrovállalkozások száma (1-9 fő)"), {"_1_8_mikro", "_1_8_mikrodolg"});
    s.line(QStringLiteral("1.8.2. Kisvállalkozások száma (10-49 fő)"), {"_1_8_kis", "_1_8_kisdolg"});
    s.line(QStringLiteral("1.8.3. Közepes vállalkozások száma (50-249 fő)"), {"_1_8_kozep", "_1_8_kozepdolg"});
    s.line(QStringLiteral("1.8.4. Nagyvállalkozások száma (250 fő felett)"), {"_1_8_nagy", "_1_8_nagydolg"});
    s.line(QStringLiteral("Összesen:"), {"_1_8_ossz", "_1_8_osszdolg"});

    s.heading(QStringLiteral("1.9. Összes ellátott munkavállaló"), kUnits);
    // The letter is used in both forms: lower case in the column names, upper case in the caption.
    // For i = 0 the line is "1.9.1. A osztály" with _1_9_a_gazd and _1_9_a.
    const char classes[] = {'a', 'b', 'c', 'd'};
    for (int i = 0; i < 4; ++i)
        s.line(QStringLiteral("1.9.%1. %2 osztály").arg(i + 1).arg(QChar(classes[i]).toUpper()),
               {QStringLiteral("_1_9_%1_gazd").arg(classes[i]), QStringLiteral("_1_9_%1").arg(classes[i])});
    s.line(QStringLiteral("Összesen:"), {"_1_9_abcdossz_gazd", "_1_9_abcdossz"});

    s.heading(QStringLiteral("1.10. Ellátott ágazatok"));
    // A text's position decides its column: entry 0 goes with _1_10_t_01 and entry 20 with
    // _1_10_t_21, so an entry inserted or moved here would put numbers beside the wrong sector.
    const char *sectors[] = {"A - mezőgazdaság, erdőgazdálkodás, halászat",
                             "B - bányászat, kőfejtés",
                             "C - feldolgozóipar",
                             "D - villamosenergia-, gáz-, gőzellátás, légkond.",
                             "E - vízellátás, szennyvíz gyűjtése, kezelése...",
                             "F - építőipar",
                             "G - kereskedelem, gépjárműgyártás",
                             "H - szállítás, raktározás",
                             "I - szálláshely-szolgáltatás, vendéglátás",
                             "J - információ, kommunikáció",
                             "K - pénzügyi, biztosítási tevékenység",
                             "L - ingatlan ögyek",
                             "M - szakmai, tudományos, műszaki tev.",
                             "N - adminisztratív és szolgáltatást tám.",
                             "O - közigazgatás, védelem, kötelező ...",
                             "P - oktatás",
                             "Q - humán-egészségügyi, szociális ...",
                             "R - művészet, szórakoztatás, szabadi.",
                             "S - egyéb szolgáltatás",
                             "T - háztartás munkaadói tevékenység ...",
                             "U - területen kívüli szervezet"};
    std::vector<std::pair<QString, QString>> left, right;
    for (int i = 0; i < 21; ++i)
        (i < 13 ? left : right).push_back({QString::fromUtf8(sectors[i]), numbered2("_1_10_t_", i + 1)});
    s.twoColumns(left, right);

    s.heading(QStringLiteral("2.1. Fizikai megterhelés"));
    const char *load[] = {"2.1.1. Könnyű fizikai munkát végzők száma",
                          "2.1.2. Közepesen nehéz fizikai munkát végzők száma",
                          "2.1.3. Nehéz fizikai munkát végzők száma",
                          "2.1.4. Hőexpozícióban munkát végzők száma",
                          "2.1.5. Hideg expozícióban munkát végzők száma"};
    for (int i = 0; i < 5; ++i)
        s.line(QString::fromUtf8(load[i]), {numbered("_2_1_f_", i + 1)});
}

void StatisticsReport::buildPage2()
{
    // The content takes 210 of the 270 mm: a heading of 7, 39 rows of 5 and four gaps of 2.
    Sheet s = detailSheet(HazardsPage, QStringLiteral("QuickRep2"), 270, row_);
    s.heading(QStringLiteral("2.2. Munkahelyi kóroki tényezők"), kStaff);
    s.line(QStringLiteral("2.2.1. Fizikai kóroki tényezők összesen"), {"_2_2_mf_ossz"});
    const char *physical[] = {"2.2.1.1. Zajnak kitett",
                              "2.2.1.2. Helyileg ható vibrációnak kitett",
                              "2.2.1.3. Egésztestre ható vibrációnak kitett",
                              "2.2.1.4. Túlnyomás allati munkavégzésnek kitett",
                              "2.2.1.5. Ionizáló sugárzásnak kitett",
                              "2.2.1.6. Ultraibolya, infravörös, egyéb nem ionizáló sugárzás"};
    for (int i = 0; i < 6; ++i)
        s.line(QString::fromUtf8(physical[i]), {numbered("_2_2_mf_", i + 1)}, 5);

    s.skip(2);
    s.line(QStringLiteral("2.2.2. Kémiai kóroki tényezők összesen"), {"_2_2_mk_ossz"});
    const char *agents[] = {"Arzén",       "Benzol",        "Benzol amino",   "Benzol nitro", "Dimetil-form",
                            "Dioxan",      "Etiléndiklorid", "Etilénoxid",    "Higany",       "Mangán",
                            "Kadmium",     "Króm",          "Metilbromid",    "Metilklorid",  "Kriolit",
                            "Nikkel",      "Nitrogénoxidul", "Ólom",          "Szelén",       "Szénkéneg",
                            "Széntetraklorid", "Sztirol",   "Tetraklóretán",  "Toluol",       "Triklóretilén",
                            "Trotyl",      "Vanádium",      "Vinilklorid",    "Növényvédőszer"};
    std::vector<std::pair<QString, QString>> left, right;
    for (int i = 0; i < 29; ++i)
        (i < 15 ? left : right)
            .push_back({QStringLiteral("2.2.2.%1. ").arg(i + 1) + QString::fromUtf8(agents[i]),
                        numbered("_2_2_mk_", i + 1)});
    s.twoColumns(left, right);

    s.skip(2);
    s.line(QStringLiteral("2.2.3. Biológiai kóroki tényezők összesen"), {"_2_2_mb_ossz"});
    const char *biological[] = {"2.2.3.1. Baktériumok és hasonló organizmusok", "2.2.3.2. Vírusok",
                                "2.2.3.3. Paraziták", "2.2.3.4. Gombák"};
    for (int i = 0; i < 4; ++i)
        s.line(QString::fromUtf8(biological[i]), {numbered2("_2_2_mb_", i + 1)}, 5);

    s.skip(2);
    // From here the column names do not follow the printed numbers: 2.2.4 reads _2_2_me_3 and
    // 2.2.5 reads _2_2_me_1. They are written out for that reason and cannot be derived from the
    // caption.
    s.line(QStringLiteral("2.2.4. Fokozott pszichés terheléssel járó tevékenység"), {"_2_2_me_3"});
    s.line(QStringLiteral("2.2.4.1. Ebből képernyős munkahelyen dolgozók"), {"_2_2_me_4_1"}, 5);
    s.line(QStringLiteral("2.2.4.2. Éjszakai műszakban foglalkoztatottak száma"), {"_2_2_me_4_2"}, 5);
    s.line(QStringLiteral("Férfi"), {"_2_2_me_4_2f"}, 15);
    s.line(QStringLiteral("Nő"), {"_2_2_me_4_2n"}, 15);
    s.line(QStringLiteral("2.2.4.3. Valamint, váltott műszakban dolgozók száma"), {"_2_2_me_4_3"}, 5);
    s.line(QStringLiteral("Férfi"), {"_2_2_me_4_3f"}, 15);
    s.line(QStringLiteral("Nő"), {"_2_2_me_4_3n"}, 15);
    s.skip(2);
    s.line(QStringLiteral("2.2.5. Pszichoszociális kóroki tényezők megléte"), {"_2_2_me_1"});
    s.line(QStringLiteral("2.2.6. Járványügyi érdekből kiemelt munkakör"), {"_2_2_me_j"});
    s.line(QStringLiteral("2.2.7. Baleseti veszéllyel járó kóroki tényezők hatásának kitett munkakör"), {"_2_2_me_b"});
}

void StatisticsReport::buildPage3()
{
    Sheet s = detailSheet(ExaminationsPage, QStringLiteral("QuickRep3"), 270, row_);
    s.heading(QStringLiteral("4.1. Alkalmassági vizsgálatok száma"));
    // A kind of examination with its verdict lines (the temporary one only for the first three).
    auto verdicts = [&s](const char *kind, const char *cells, bool temporary) {
        // The short code is set into the middle of the column name: "ea" gives _3_1_ea_a,
        // _3_1_ea_na and, for the temporary verdict, _3_1_ea_ia.
        const QString c = QLatin1String(cells);
        s.line(QString::fromUtf8(kind), {});
        s.line(QStringLiteral("Alkalmas"), {QStringLiteral("_3_1_%1_a").arg(c)}, 8);
        s.line(QStringLiteral("Nem alkalmas"), {QStringLiteral("_3_1_%1_na").arg(c)}, 8);
        if (temporary)
            s.line(QStringLiteral("Ideiglnesen nem alkalmas"), {QStringLiteral("_3_1_%1_ia").arg(c)}, 8);
    };
    verdicts("4.1.1. Előzetes", "ea", true);
    verdicts("4.1.2. Időszakos", "ia", true);
    verdicts("4.1.3. Soron kívüli", "sa", true);
    s.line(QStringLiteral("4.1.4. Záróvizsgálatok száma"), {"_3_1_za"});
    verdicts("4.1.5. Külföldi", "ka", false);
    verdicts("4.1.6. Gépjármű", "ga", false);
    verdicts("4.1.7. Lőfegyver", "la", false);
    s.line(QStringLiteral("4.1.8. Egyéb alkalmassági vizsgálatok száma"), {"_3_1_ta"});

    s.headingTotal(QStringLiteral("4.2. Gondozói tevékenység"), QStringLiteral("_3_2_g_ossz"));
    // Caption and column are paired by hand because their numbering differs: 4.2.1 to 4.2.7 read
    // _03 to _09, 4.2.8 and 4.2.9 read _01 and _02, and 4.2.10 reads _10.
    const char *care[][2] = {{"4.2.1. Szív- érrendszeri betegek", "_3_2_g_03"},
                             {"4.2.2. Mozgásszervi betegek", "_3_2_g_04"},
                             {"4.2.3. Anyagcsere betegek", "_3_2_g_05"},
                             {"4.2.4. Idegrendszeri betegek", "_3_2_g_06"},
                             {"4.2.5. Légzőrendszeri betegek", "_3_2_g_07"},
                             {"4.2.6. Emésztőszervi betegek", "_3_2_g_08"},
                             {"4.2.7. Vulnerábilis csoportok", "_3_2_g_09"},
                             {"4.2.8. Foglalkozási betegek", "_3_2_g_01"},
                             {"4.2.9. Rehabilitált betegek", "_3_2_g_02"},
                             {"4.2.10. Egyéb", "_3_2_g_10"}};
    for (const auto &g : care)
        s.line(QString::fromUtf8(g[0]), {QLatin1String(g[1])}, 5);

    s.heading(QStringLiteral("4.3. Sürgős ellátás"), kStaff);
    // Section 4.3 goes on with the column series of 4.2, taking numbers 11 and 12.
    s.line(QStringLiteral("4.3.1. Munkabaleset miatti ellátás"), {"_3_2_g_11"}, 5);
    s.line(QStringLiteral("4.3.2. Heveny esetek, rosszullétek miatti ellátás"), {"_3_2_g_12"}, 5);
}

void StatisticsReport::buildPage4()
{
    // Eleven lines and a heading make 62 mm, which leaves 38 mm of this band free.
    Sheet s = detailSheet(VaccinationsPage, QStringLiteral("QuickRep4"), 100, row_);
    s.heading(QStringLiteral("3.6. Védőoltások"), kStaff);
    s.line(QStringLiteral("3.6.2. Összesen"), {"_3_3_v_ossz"});
    const char *vaccines[] = {"Hastífusz", "Kullancs encephalitis", "Hepatitis B", "Hepatitis A", "Veszettség",
                              "Diftéria",  "Tetanusz",              "Meningococcus", "Influenza"};
    for (int i = 0; i < 9; ++i)
        s.line(QStringLiteral("3.6.2.%1. ").arg(i + 1) + QString::fromUtf8(vaccines[i]), {numbered2("_3_3_v_", i + 1)}, 5);
    s.line(QStringLiteral("3.6.3. Egyéb"), {"_3_3_v_egyeb"});
}

} // namespace zenka
