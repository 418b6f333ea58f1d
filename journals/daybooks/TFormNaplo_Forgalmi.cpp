/*
 * Sets up the traffic journal's window and lays out its printed report. The constructor passes the
 * texts, the grid columns and the build function to the shared base window, then builds the report
 * on the base's dataset, so the list on screen and the print read the same rows. The grid, the
 * upright titles and the counting fields follow the column order of TrafficJournalTable(), so a
 * change to that table has to be carried through the constants here.
 */
#include "journals/daybooks/TFormNaplo_Forgalmi.h"

#include "core/AppSettings.h"
#include "journals/daybooks/TrafficJournal.h"

namespace zenka {

namespace {

// The printed groups of the counting columns: title and column count.
struct PrintGroup {
    const char *title;
    int columns;
};
// The counts add up to 39 (9 + 13 + 5 + 6 + 6), which is also the length of kColumnTitles and of
// the table's counting columns. The header loop indexes kColumnTitles by the running sum, so a
// larger total would read past its end.
constexpr PrintGroup kGroups[] = {
    {"Alkalmassági vizsgálat", 9}, {"Foglalkozást megelőző gondozási tevékenység", 13},
    {"Sűrgős", 5},                 {"Szűrővizsgálat", 6},
    {"Egyéb", 6},
};

// The vertical titles of the 39 counting columns, in table order.
const char *const kColumnTitles[] = {
    "Előzetes", "Időszakos", "Soron kívüli", "Külföldi munkavállaló", "Szakmai", "Záró", "Gépjármű alkalmassági",
    "Fegyverviselési", "egyéb",
    "Foglalkozási beteg", "Rehabilitált", "Szív- és érrendsz. beteg", "Mozgásszervi beteg", "Anyagcsere beteg",
    "Idegrendszeri beteg", "Légzőrendszeri beteg", "Emésztőrendszeri beteg", "Vulnerábilis", "Terhesek", "Idősek",
    "Fiatalkorúak", "Egyéb",
    "Baleset", "Munkabaleset", "Heveny rosszullét", "Fogl. bet. miatti ellátás", "Fok. exp. miatti ellátás",
    "Szív- és érrendszeri", "Mozgásszervi", "Légzőrendszeri", "Idegrendszeri", "Daganatos", "Egyéb",
    "EKG rendelőben", "Audiometria helyben", "Légzésfunkció helyben", "Egyéb műszeres vizsg.", "Laborba utalás",
    "Védőoltások",
};

RecordWindowDecl trafficDecl()
{
    RecordWindowDecl s;
    s.name = QStringLiteral("FormNaplo_Forgalmi");
    s.caption = QStringLiteral("Forgalmi napló");
    s.datasetName = QStringLiteral("ZQueryNaplo_Forgalmi");
    s.sql = JournalListSql(TrafficJournalTable());
    s.table = QStringLiteral("naplo_forgalmi");
    s.key = QStringLiteral("naplo_forgalmi_kod");
    // The report walks this same dataset, so a paged list would leave rows out of the print.
    s.paged = false;
    s.helpTopic = 52;
    s.gridColumns = {{QStringLiteral("datum_nap"), QStringLiteral("Kelt"), 95},
                     {QStringLiteral("vallalatikod"), QStringLiteral("Vállalatikód"), 90},
                     {QStringLiteral("dolgozo_nev"), QStringLiteral("név"), 160},
                     {QStringLiteral("dolgozo_datum_szul"), QStringLiteral("Születési idő"), 95}};
    // Short titles cover the first 19 columns, up to g_terhes at index 18. From g_idosek at index
    // 19 on, the grid shows the column's own name and takes width 110 in place of 70.
    const QStringList titles{"Előzetes", "Időszakos", "Soronkívüli", "Külföldi", "Szakmai", "Záró", "Gépjármű",
                             "Lőfegyver", "Egyeb", "Foglalkozás", "Rehab", "Szív", "Mozgás", "Anyagcsere", "Ideg",
                             "Légzés", "Emésztő", "Vulnerabilis", "Terhes"};
    const QStringList &columns = TrafficJournalTable().countColumns;
    for (int c = 0; c < columns.size(); ++c)
        s.gridColumns.push_back({columns[c], c < titles.size() ? titles[c] : columns[c], c < titles.size() ? 70 : 110});
    s.gridColumns.push_back({QStringLiteral("naploszam"), QStringLiteral("naploszam"), 100});
    return s;
}

JournalWindowDecl trafficWindowDecl()
{
    JournalWindowDecl d;
    d.window = trafficDecl();
    d.table = TrafficJournalTable();
    d.buildCaption = QStringLiteral("Forgalmi napló adatgyűjtés indítása");
    d.periodFromLabel = QStringLiteral("Lekérdezés kezdeti időpontja (alaphelyzetben az aktuális év első napja):");
    d.periodToLabel = QStringLiteral("Lekérdezés befejező időpontja (alaphelyzetben az aktuális nap) :");
    d.journalPrintout = QStringLiteral("Forgalmi napló nyomtatása <F6>");
    d.coverPrintout = QStringLiteral("Előlap nyomtatása a Forgalmi naplóhoz <F7> ");
    d.coverTitle = QStringLiteral("Forgalmi napló");
    d.coverOwnerBlock = true;
    d.periodFromNewYear = true;
    d.build = BuildTrafficJournal;
    return d;
}

} // namespace

// The base has to be constructed first: the layout goes into its Journal member and binds to its
// dataset.
TFormNaplo_Forgalmi::TFormNaplo_Forgalmi(QWidget *parent) : JournalWindow(trafficWindowDecl(), parent)
{
    buildJournalReport();
}

void TFormNaplo_Forgalmi::FormShow()
{
    JournalWindow::FormShow();
    // Paging off for every list of the program, for the rest of the run.
    AppSettings().NoLimit = true;
}

void TFormNaplo_Forgalmi::buildJournalReport()
{
    using namespace report;
    Report &r = Journal;
    r.title = QStringLiteral("Forgalmi napló");
    r.dataset = &dataset();
    const Font titleFont(QStringLiteral("Arial"), 14, true);
    const Font small(QStringLiteral("Arial"), 6);
    const Font groupFont(QStringLiteral("Arial"), 6, true);
    const QStringList &columns = TrafficJournalTable().countColumns;
    const double x0 = headingWidth();
    // The number, code and name columns take 64 units and the rest is split evenly: on a band 259
    // wide each of the 39 columns would get (259 - 64) / 39 = 5.
    const double w = (r.bandWidth() - x0) / columns.size();

    Band &title = r.addBand(BandKind::Title, 10);
    Text &t = title.addLabel(0, 0, QStringLiteral("FORGALMI NAPLÓ"), titleFont);
    t.width = r.bandWidth();
    t.align = Qt::AlignHCenter;

    // Group titles over their columns, vertical column titles under them,
    // rules between the groups.
    constexpr double kGroupHeight = 8, kHeaderHeight = 48;
    Band &header = r.addBand(BandKind::ColumnHeader, kHeaderHeight);
    header.addHLine(0, 0, r.bandWidth());
    header.addHLine(x0, kGroupHeight, r.bandWidth() - x0);
    header.addHLine(0, kHeaderHeight, r.bandWidth());
    const double vertical = kHeaderHeight - kGroupHeight;
    addHeadingTitles(header, kHeaderHeight);
    // Runs on across the groups. It stands at 0, 9, 22, 27 and 33 when the five groups start,
    // which gives both the group's left edge and the index of its first title.
    int column = 0;
    for (const PrintGroup &g : kGroups) {
        const double gx = x0 + column * w;
        Text &gt = header.addLabel(gx + 0.5, 0.5, QString::fromUtf8(g.title), groupFont);
        // Half a unit stays free on each side, so the title keeps off the group's rules.
        gt.width = g.columns * w - 1;
        gt.wordWrap = true;
        gt.align = Qt::AlignHCenter;
        gt.height = kGroupHeight - 1;
        for (int i = 0; i < g.columns; ++i, ++column) {
            addVerticalTitle(header, x0 + column * w, kGroupHeight, w, vertical, QString::fromUtf8(kColumnTitles[column]));
            // A group's first column needs no thin rule, because its left edge already carries the
            // thick rule of the group before or the rule after the name column.
            if (i > 0)
                header.addVLine(x0 + column * w, kGroupHeight, kHeaderHeight - kGroupHeight);
        }
        // The inner loop has moved `column` past the group, so this is the group's right edge. The
        // rule starts at 0 to part the group titles as well.
        header.addVLine(x0 + column * w, 0, kHeaderHeight, px(2));
    }

    constexpr double kRowHeight = 8;
    Band &detail = r.addBand(BandKind::Detail, kRowHeight);
    const std::function<void()> heading = addRowHeading(detail, dataset(), kRowHeight);
    for (int c = 0; c < columns.size(); ++c) {
        Text &v = detail.addField(x0 + c * w, 2, w, dataset(), columns[c], small);
        v.align = Qt::AlignHCenter;
    }
    // The sum is advanced before drawing, so these rules fall after columns 9, 22, 27, 33 and 39.
    // The one before the first counting column is added separately below.
    column = 0;
    for (const PrintGroup &g : kGroups) {
        column += g.columns;
        detail.addVLine(x0 + column * w, 0, kRowHeight).spanBand = true;
    }
    detail.addVLine(x0, 0, kRowHeight).spanBand = true;
    detail.addHLine(0, kRowHeight, r.bandWidth());
    // The heading function is captured by value because the local variable is gone by the time the
    // report prints.
    detail.beforePrint = [heading](Band &) { heading(); };

    Band &footer = r.addBand(BandKind::PageFooter, 6);
    footer.addLabel(0, 0,
                    QStringLiteral("Jelmagyarázat:  1 - Alkalmas, vagy vizsgálati tétel       2 - Nem alkalmas és "
                                   "Ideiglenesen nem alkalmas"),
                    Font(QStringLiteral("Arial"), 7));
    // The number's box spans the whole band and is aligned right, so it can share the line with
    // the legend on the left.
    Text &page = footer.addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), Font(QStringLiteral("Arial"), 7));
    page.align = Qt::AlignRight;
}

} // namespace zenka
