/*
 * Builds three printouts once, in the constructor: the current partner's data sheet, the partner
 * list with its sites, and the head counts by health class. The layouts keep references to the
 * datasets and read them while printing, so the caller only has to prepare the data before a
 * preview. The data sheet reads the register's current row as it stands. The other two share
 * ZQueryPartnerList: prepareList opens it for the list, while countHealthClasses walks it to fill
 * the memory table that the third report prints. Counters and totals live in the object and are
 * reset whenever a report starts.
 */
#include "employers/partners/PartnerReports.h"

#include "core/TDM.h"
#include "core/TextRoutines.h"

#include <QDate>

namespace zenka {

using namespace report;

namespace {
const Font kText("Arial", 10);
const Font kBold("Arial", 10, true);
const Font kTitle("Arial", 16, true);
const Font kSmall("Arial", 9);

// Serves both partners and sites, so every dataset passed in must have the fields isz, telepules
// and cim.
QString addressOf(const db::Dataset &d)
{
    return JoinedParts({d.fieldByName(QStringLiteral("isz")).asString(), d.fieldByName(QStringLiteral("telepules")).asString(),
                        d.fieldByName(QStringLiteral("cim")).asString()});
}

// The order is shared: the headings A, B, C, D, Üres, the counts array in countHealthClasses and
// the first five totals_ follow it by index. A new class means changing all of them, and the loops
// that run to 5.
const char *const kClassFields[] = {"fe_a", "fe_b", "fe_c", "fe_d", "fe_ures"};
} // namespace

// The dataset passed in is captured by reference in the data sheet's lambdas, so it must outlive
// this object. Without a data module the queries get a null connection, which still lets the
// layouts be built.
PartnerReports::PartnerReports(db::Dataset &partner)
    : ZQueryPartnerList(hasDM() ? &DM().ZConnection : nullptr), ZQueryTelephelyList(hasDM() ? &DM().ZConnection : nullptr)
{
    ZQueryPartnerList.setObjectName(QStringLiteral("ZQueryPartnerList"));
    ZQueryPartnerList.readOnly = true;
    // partner_kod is not only for show: the site query and the head count both take their key from
    // it.
    ZQueryPartnerList.sql = {QStringLiteral("select partner_kod, nev, isz, telepules, cim"), QStringLiteral("from partner"),
                             QStringLiteral("order by nev")};
    ZQueryTelephelyList.setObjectName(QStringLiteral("ZQueryTelephelyList"));
    ZQueryTelephelyList.readOnly = true;
    ZQueryTelephelyList.sql = {QStringLiteral("select telephely_kod, nev, isz, telepules, cim "),
                               QStringLiteral("from telephely"), QStringLiteral("where telephely_pkod=:parampkod"),
                               QStringLiteral("order by telephely_kod asc")};
    MemoryTableFEOsztaly.setObjectName(QStringLiteral("MemoryTableFEOsztaly"));
    // The fields are defined before buildHealthClasses binds its cells to them.
    MemoryTableFEOsztaly.addField(QStringLiteral("kod"), db::FieldType::Integer);
    MemoryTableFEOsztaly.addField(QStringLiteral("partner_nev"), db::FieldType::String, 80);
    for (const char *f : kClassFields)
        MemoryTableFEOsztaly.addField(QString::fromLatin1(f), db::FieldType::Integer);
    buildDataSheet(partner);
    buildList();
    buildHealthClasses();
}

void PartnerReports::buildDataSheet(db::Dataset &partner)
{
    Report &r = DataSheet;
    r.name = QStringLiteral("QuickRepPartner1");
    r.title = QStringLiteral("Partner adatai");
    Band &title = r.addBand(BandKind::Title, 14);
    Text &t = title.addLabel(0, 0, QStringLiteral("Partner adatai"), kTitle);
    // The label is stretched to the whole band, otherwise centring would have no room to act in.
    t.width = r.bandWidth();
    t.align = Qt::AlignHCenter;

    // One block for the current partner (the report walks no rows).
    Band &detail = r.addBand(BandKind::Detail, 70);
    constexpr double valueX = 40;
    const double w = r.bandWidth() - valueX;
    // A null field marks the address line, whose value is put together from three fields by
    // addressOf instead of being read from one.
    const struct {
        const char *caption;
        const char *field;
    } lines[] = {{"Partner neve:", "nev"}, {"Címe:", nullptr},           {"Telefon", "telefon"},
                 {"Fax:", "fax"},          {"Vezető neve:", "vezeto"},  {"E-mail:", "email"},
                 {"Munkavédelmis", "munkavedelmis"}, {"TEÁOR szám:", "teaor"}, {"KSH szám:", "ksh"}};
    double y = 0;
    for (const auto &l : lines) {
        detail.addLabel(0, y, QString::fromUtf8(l.caption), kText);
        // Each value wraps within its own width; the lines below move down with it.
        Text &value = l.field ? detail.addField(valueX, y, w, partner, QString::fromLatin1(l.field), kBold)
                              : detail.addText(valueX, y, w, [&partner] { return addressOf(partner); }, kBold);
        value.wordWrap = true;
        y += 7;
    }
    // The nine lines at 7 each leave y at 63, so the rule falls at 64 and the notes caption at 66,
    // inside the band's height of 70. Another line needs a taller band.
    detail.addHLine(0, y + 1, r.bandWidth());
    detail.addLabel(0, y + 3, QStringLiteral("Egyéb feljegyzések:"), kText);
    Band &notes = r.addBand(BandKind::Detail, 10);
    RichText &memo = notes.addRichText(0, 0, r.bandWidth(), 8);
    // The notes are fetched as the band is about to print, so they belong to the partner current
    // at that moment, not to the one current when the layout was built.
    notes.beforePrint = [&memo, &partner](Band &) {
        memo.setPlainText(partner.fieldByName(QStringLiteral("feljegyzes")).asString(), kText);
    };
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), kSmall);
    DataSheetPrintout.add(r);
}

void PartnerReports::buildList()
{
    Report &r = ListWithSites;
    r.name = QStringLiteral("QuickRepPartner2");
    r.title = QStringLiteral("Partnerek listája");
    r.dataset = &ZQueryPartnerList;
    // The layout is reused for each print, so without this reset the numbering would carry on from
    // the previous run.
    r.onStart = [this](Report &) { listCounter_ = 0; };
    Band &title = r.addBand(BandKind::Title, 14);
    Text &t = title.addLabel(0, 0, QStringLiteral("Partnerek listája"), kTitle);
    t.width = r.bandWidth();
    t.align = Qt::AlignHCenter;

    Band &detail = r.addBand(BandKind::Detail, 14);
    // Left empty here; beforePrint writes the running number into it, "1." for the first partner.
    Text &number = detail.addLabel(0, 0, {}, kBold);
    detail.addLabel(12, 0, QStringLiteral("Partner neve:"), kText);
    detail.addField(40, 0, r.bandWidth() - 40, ZQueryPartnerList, QStringLiteral("nev"), kBold);
    detail.addLabel(12, 6, QStringLiteral("Címe:"), kText);
    detail.addText(40, 6, r.bandWidth() - 40, [this] { return addressOf(ZQueryPartnerList); }, kText);
    detail.addHLine(0, 12.5, r.bandWidth());
    detail.beforePrint = [this, &number](Band &) { number.text = QString::number(++listCounter_) + QLatin1Char('.'); };

    // Reopens the site query for the partner being printed. It is closed first so that the new
    // parameter takes effect on opening, and the rows are counted only afterwards, for the rule
    // below each site.
    Band &sites = detail.addSubDetail(ZQueryTelephelyList, 14, [this] {
        ZQueryTelephelyList.close();
        ZQueryTelephelyList.setParam(QStringLiteral("parampkod"),
                                     ZQueryPartnerList.fieldByName(QStringLiteral("partner_kod")).value());
        ZQueryTelephelyList.open();
        sitesOfPartner_ = ZQueryTelephelyList.recordCount();
    });
    // Partner code and site code together, so site 3 of partner 12 prints as 12/3.
    sites.addText(12, 0, 25, [this] {
        return ZQueryPartnerList.fieldByName(QStringLiteral("partner_kod")).asString() + QLatin1Char('/') +
               ZQueryTelephelyList.fieldByName(QStringLiteral("telephely_kod")).asString();
    }, kSmall);
    sites.addLabel(40, 0, QStringLiteral("Telephely neve:"), kSmall);
    sites.addField(70, 0, r.bandWidth() - 70, ZQueryTelephelyList, QStringLiteral("nev"), kSmall);
    sites.addLabel(40, 5, QStringLiteral("Címe:"), kSmall);
    sites.addText(70, 5, r.bandWidth() - 70, [this] { return addressOf(ZQueryTelephelyList); }, kSmall);
    Line &rule = sites.addHLine(40, 11, r.bandWidth() - 40);
    // Sites are ruled off from each other only where there are at least two; a single site prints
    // without the line.
    sites.beforePrint = [this, &rule](Band &) { rule.visible = sitesOfPartner_ >= 2; };
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), kSmall);
    ListPrintout.add(r);
}

void PartnerReports::buildHealthClasses()
{
    Report &r = HealthClassCounts;
    r.name = QStringLiteral("QuickRep4");
    r.title = QStringLiteral("Partnerek foglalkozás-egészségügyi osztályba sorolt dolgozóinak száma");
    r.dataset = &MemoryTableFEOsztaly;
    // Clears the five class totals and the grand total; a second run of the same report would
    // otherwise add to the first one's sums.
    r.onStart = [this](Report &) {
        for (int &t : totals_)
            t = 0;
    };
    Band &title = r.addBand(BandKind::Title, 20);
    Text &t = title.addLabel(0, 0, QStringLiteral("Partnerek foglalkozás-egészségügyi osztályba sorolt dolgozóinak száma"),
                             Font("Arial", 13, true));
    t.width = r.bandWidth();
    t.align = Qt::AlignHCenter;
    title.addLabel(0, 10, QStringLiteral("Lekérdezés időpontja:"), kText);
    title.addText(45, 10, 60, [] { return DateToText(QDate::currentDate()); }, kText);

    // Eight columns adding up to 190: number, name, five classes, row total. The header, detail
    // and summary tables all use these widths, which keeps their columns aligned.
    const std::vector<double> widths{12, 88, 14, 14, 14, 14, 14, 20};
    const QString heads[] = {{}, QStringLiteral("Partner neve"), QStringLiteral("A"), QStringLiteral("B"),
                             QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("Üres"), QStringLiteral("Összes")};
    Band &header = r.addBand(BandKind::ColumnHeader, 8);
    Table &ht = header.addTable(0, 0, widths, kBold);
    const int hr = ht.addRow(7);
    for (int c = 0; c < 8; ++c) {
        ht.cell(hr, c).text = heads[c];
        if (c >= 2)
            ht.cell(hr, c).align = Qt::AlignHCenter;
    }

    Band &detail = r.addBand(BandKind::Detail, 7);
    Table &dt = detail.addTable(0, 0, widths, kSmall);
    const int dr = dt.addRow(6);
    dt.cell(dr, 0).bind(MemoryTableFEOsztaly, QStringLiteral("kod"));
    dt.cell(dr, 1).bind(MemoryTableFEOsztaly, QStringLiteral("partner_nev"));
    for (int i = 0; i < 5; ++i) {
        dt.cell(dr, 2 + i).bind(MemoryTableFEOsztaly, QString::fromLatin1(kClassFields[i]));
        dt.cell(dr, 2 + i).align = Qt::AlignHCenter;
    }
    Text &rowTotal = dt.cell(dr, 7);
    rowTotal.align = Qt::AlignHCenter;
    // Adds up the row and the report's totals in one pass. A row with 3, 0, 2, 1 and 4 shows 10,
    // adds each number to its class total and 10 to totals_[5]. It relies on running once per
    // printed row.
    detail.beforePrint = [this, &rowTotal](Band &) {
        int sum = 0;
        for (int i = 0; i < 5; ++i) {
            const int n = MemoryTableFEOsztaly.fieldByName(QString::fromLatin1(kClassFields[i])).asInteger();
            totals_[i] += n;
            sum += n;
        }
        totals_[5] += sum;
        rowTotal.text = QString::number(sum);
    };

    Band &summary = r.addBand(BandKind::Summary, 8);
    Table &st = summary.addTable(0, 0, widths, kBold);
    const int sr = st.addRow(7);
    st.cell(sr, 1).text = QStringLiteral("Összesen:");
    for (int i = 0; i < 6; ++i) {
        // A function and not a fixed text, because the totals are still zero while the layout is
        // built and grow only as the detail rows print. Index 5 lands in column 7, under the row
        // totals.
        st.cell(sr, 2 + i).value = [this, i] { return QString::number(totals_[i]); };
        st.cell(sr, 2 + i).align = Qt::AlignHCenter;
    }
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), kSmall);
    HealthClassPrintout.add(r);
}

// Has to run before each preview of the list, since the layout itself never opens
// ZQueryPartnerList.
void PartnerReports::prepareList(const PartnerScope &scope, bool onlyContracted)
{
    PreparePartnerPrintList(ZQueryPartnerList, scope, onlyContracted);
    ZQueryPartnerList.open();
}

// Refills the memory table with one row per partner in scope, asking for the head count partner by
// partner, which is why progress is reported after each. An empty list leaves the table empty and
// reports only 0 of 0. The list query must have a connection, as it is dereferenced for every
// partner.
void PartnerReports::countHealthClasses(const PartnerScope &scope, bool onlyContracted,
                                        const std::function<void(int, int)> &progress)
{
    db::MemTable &m = MemoryTableFEOsztaly;
    if (!m.active())
        m.open();
    // Emptied on every call, so a repeated print does not list the partners twice.
    m.emptyTable();
    prepareList(scope, onlyContracted);
    db::Query &list = ZQueryPartnerList;
    const int total = list.recordCount();
    if (progress)
        progress(0, total);
    int number = 0;
    for (list.first(); !list.eof(); list.next()) {
        const Headcount h = CountHeadcount(*list.connection(), list.fieldByName(QStringLiteral("partner_kod")).asInteger());
        m.append();
        // The printed number is a running count from 1, not the partner's code, and doubles as the
        // progress value.
        m.fieldByName(QStringLiteral("kod")).setAsInteger(++number);
        m.fieldByName(QStringLiteral("partner_nev")).setAsString(list.fieldByName(QStringLiteral("nev")).asString());
        // Must stay in the order of kClassFields, with the unclassed last for fe_ures.
        const int counts[] = {h.a, h.b, h.c, h.d, h.unclassed};
        for (int i = 0; i < 5; ++i)
            m.fieldByName(QString::fromLatin1(kClassFields[i])).setAsInteger(counts[i]);
        m.post();
        if (progress)
            progress(number, total);
    }
    // Appending left the cursor on the last row.
    m.first();
}

} // namespace zenka
