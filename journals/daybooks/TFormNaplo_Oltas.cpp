/*
 * Sets up the vaccination journal's window and prints the journal from a query of its own. The
 * list and the print use the same SQL, but showJournal() reopens the print's query with the user's
 * code before a preview, so the print does not depend on the state of the list. The report is laid
 * out once, in the constructor. Its vaccine and batch texts come from many columns, so a handler
 * puts them together for each row just before the row is printed.
 */
#include "journals/daybooks/TFormNaplo_Oltas.h"

#include "core/PreviewReport.h"
#include "journals/daybooks/VaccinationJournal.h"

namespace zenka {

namespace {

RecordWindowDecl vaccinationDecl()
{
    RecordWindowDecl s;
    s.name = QStringLiteral("FormNaplo_Oltas");
    s.caption = QStringLiteral("Oltási napló");
    s.datasetName = QStringLiteral("ZQueryNaplo_Oltas");
    s.sql = JournalListSql(VaccinationJournalTable());
    s.table = QStringLiteral("naplo_oltas");
    s.key = QStringLiteral("naplo_oltas_kod");
    s.helpTopic = 52;
    s.gridColumns = {{QStringLiteral("datum_nap"), QStringLiteral("Dátum"), 95},
                     {QStringLiteral("vallalatikod"), QStringLiteral("Válalatikód"), 130},
                     {QStringLiteral("dolgozo_nev"), QStringLiteral("Dolgozó neve"), 160},
                     {QStringLiteral("dolgozo_datum_szul"), QStringLiteral("Születési dátum"), 115},
                     {QStringLiteral("naplo_oltas_userkod"), QStringLiteral("naplo_oltas_userkod"), 150}};
    // The grid shows the counting columns under their database names, all at one width.
    for (const QString &c : VaccinationJournalTable().countColumns)
        s.gridColumns.push_back({c, c, 105});
    return s;
}

JournalWindowDecl vaccinationWindowDecl()
{
    JournalWindowDecl d;
    d.window = vaccinationDecl();
    d.table = VaccinationJournalTable();
    d.buildCaption = QStringLiteral("Védőoltásokról adatgyűjtés indítása");
    d.periodFromLabel = QStringLiteral("Lekérdezés kezdeti időpontja (alaphelyzetben az aktuális nap) :");
    d.periodToLabel = QStringLiteral("Lekérdezés befejező időpontja (alaphelyzetben 12. 31.) :");
    d.journalPrintout = QStringLiteral("Oltási napló nyomtatása <F6>");
    d.coverPrintout = QStringLiteral("Előlap nyomtatása az Oltási naplóhoz <F7> ");
    d.coverTitle = QStringLiteral("Oltási napló");
    d.coverOwnerBlock = false;
    // Period mode starts today here, which agrees with the default named in periodFromLabel.
    d.periodFromNewYear = false;
    d.build = BuildVaccinationJournal;
    return d;
}

// The vaccine kinds in print order (hepatitis A before B) and their titles.
struct PrintedKind {
    const char *column;
    const char *title;
};
// The layout loops and memoX count on exactly ten entries. The order may differ from the table's,
// because each printed field is bound by column name and not by position.
constexpr PrintedKind kPrinted[] = {
    {"b_kullancs", "Kullancs encephalitis"}, {"b_hastifusz", "Hastífusz"}, {"b_hepatitisa", "Hepatitis A"},
    {"b_hepatitisb", "Hepatitis B"},         {"b_difteria", "Diftéria"},   {"b_mening", "Meningococcus"},
    {"b_tetanusz", "Tetanusz"},              {"b_veszettseg", "Veszettség"}, {"b_influenza", "Influenza"},
    {"b_egyeb", "Egyéb"},
};

} // namespace

// The print's query is set up before the layout, which binds the report and its fields to it.
TFormNaplo_Oltas::TFormNaplo_Oltas(QWidget *parent) : JournalWindow(vaccinationWindowDecl(), parent)
{
    addQuery(ZQueryNaplo_OltasNyomtatas, QStringLiteral("ZQueryNaplo_OltasNyomtatas"),
             JournalListSql(VaccinationJournalTable()));
    buildJournalReport();
}

void TFormNaplo_Oltas::showJournal()
{
    db::Query &rows = ZQueryNaplo_OltasNyomtatas;
    // Closing first makes open() run the select again with the parameter set below, so a journal
    // rebuilt since the last preview is the one shown.
    rows.close();
    rows.setParam(QStringLiteral("ukod"), userKod());
    rows.open();
    PreviewReport(JournalPrintout, this);
}

void TFormNaplo_Oltas::buildJournalReport()
{
    using namespace report;
    db::Query &rows = ZQueryNaplo_OltasNyomtatas;
    Report &r = Journal;
    r.title = QStringLiteral("Oltási napló");
    r.dataset = &rows;
    const Font small(QStringLiteral("Arial"), 7);
    const double x0 = headingWidth();
    constexpr double kKindWidth = 8;
    // The heading takes 64 units and the ten kinds 8 each, so the memos start at 144. On a band
    // 200 wide each memo would get (200 - 144) / 2 = 28.
    const double memoX = x0 + 10 * kKindWidth;
    const double memoWidth = (r.bandWidth() - memoX) / 2;

    Band &title = r.addBand(BandKind::Title, 10);
    Text &t = title.addLabel(0, 0, QStringLiteral("OLTÁSI NAPLÓ"), Font(QStringLiteral("Arial"), 14, true));
    t.width = r.bandWidth();
    t.align = Qt::AlignHCenter;

    constexpr double kHeaderHeight = 36;
    Band &header = r.addBand(BandKind::ColumnHeader, kHeaderHeight);
    header.addHLine(0, 0, r.bandWidth());
    header.addHLine(0, kHeaderHeight, r.bandWidth());
    addHeadingTitles(header, kHeaderHeight);
    for (int k = 0; k < 10; ++k) {
        addVerticalTitle(header, x0 + k * kKindWidth, 0, kKindWidth, kHeaderHeight, QString::fromUtf8(kPrinted[k].title));
    }
    header.addLabel(memoX + 1, kHeaderHeight - 5, QStringLiteral("Vakcina"), small);
    header.addLabel(memoX + memoWidth + 1, kHeaderHeight - 5, QStringLiteral("Gyáriszám"), small);
    for (double x : {memoX, memoX + memoWidth, r.bandWidth()})
        header.addVLine(x, 0, kHeaderHeight);
    // Starts at 1 because the rule at x0 comes with the heading titles. The detail band draws its
    // own rule at x0 further down.
    for (int k = 1; k < 10; ++k)
        header.addVLine(x0 + k * kKindWidth, 0, kHeaderHeight);

    constexpr double kRowHeight = 8;
    Band &detail = r.addBand(BandKind::Detail, kRowHeight);
    const std::function<void()> heading = addRowHeading(detail, rows, kRowHeight);
    for (int k = 0; k < 10; ++k) {
        Text &v = detail.addField(x0 + k * kKindWidth, 2, kKindWidth, rows, QLatin1String(kPrinted[k].column), small);
        v.align = Qt::AlignHCenter;
    }
    // Both memos are created empty; the before-print handler gives them their text.
    Text &vaccine = detail.addMemo(memoX + 0.5, 0.5, memoWidth - 1, kRowHeight - 1, {}, small);
    vaccine.name = QStringLiteral("QRMemoVakcina");
    Text &batch = detail.addMemo(memoX + memoWidth + 0.5, 0.5, memoWidth - 1, kRowHeight - 1, {}, small);
    batch.name = QStringLiteral("QRMemoGyariszam");
    for (double x : {x0, memoX, memoX + memoWidth, r.bandWidth()})
        detail.addVLine(x, 0, kRowHeight).spanBand = true;
    for (int k = 1; k < 10; ++k)
        detail.addVLine(x0 + k * kKindWidth, 0, kRowHeight).spanBand = true;
    detail.addVLine(0, 0, kRowHeight).spanBand = true;
    detail.addHLine(0, kRowHeight, r.bandWidth());
    const JournalTable &table = VaccinationJournalTable();
    // The handler keeps references to the two memos, the query and the table, so these must stay
    // in place as long as the report can print. The heading is a local function object and is
    // therefore copied.
    detail.beforePrint = [heading, &rows, &vaccine, &batch, &table](Band &) {
        heading();
        // The products and batch numbers of the kinds given, in table order
        // (a total row has counts but no products).
        QStringList products, batches;
        const QString code = rows.fieldByName(QStringLiteral("vallalatikod")).asString();
        // A total row is recognised only by its label in the partner code column, so these two
        // texts must match the stored labels to the letter, colon included.
        const bool total = code == QStringLiteral("Összesen:") || code == QStringLiteral("Mindösszesen:");
        for (int k = 0; k < table.countColumns.size() && !total; ++k) {
            if (rows.fieldByName(table.countColumns[k]).asInteger() == 0)
                continue;
            // Both lists grow together, so line n of one belongs to line n of the other. Counts at
            // k = 1 and k = 7 give the products from textColumns 1 and 7 and the batch numbers
            // from 11 and 17, which requires the table to hold ten products first and then ten
            // batch numbers in the same order.
            products << rows.fieldByName(table.textColumns[k]).asString();
            batches << rows.fieldByName(table.textColumns[k + 10]).asString();
        }
        // Set for total rows too, with empty lists, so that the texts of the row before do not
        // stay in the memos.
        vaccine.text = products.join(QLatin1Char('\n'));
        batch.text = batches.join(QLatin1Char('\n'));
    };

    Band &footer = r.addBand(BandKind::PageFooter, 6);
    Text &page = footer.addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), Font(QStringLiteral("Arial"), 7));
    page.align = Qt::AlignRight;
}

} // namespace zenka
