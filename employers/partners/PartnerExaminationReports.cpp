/*
 * Runs the examination queries through libpq and lays their rows out as three printable reports.
 * Each public query method sets the title and subtitle, then one of two fill methods loads the
 * rows into a single in-memory table, completes the header and returns the row count. The layouts
 * are built once in the constructor and read that table and header while printing. Because all
 * reports share both, a printout shows the latest fill, so each query must be followed by its own
 * preview before the next one runs.
 */
#include "employers/partners/PartnerExaminationReports.h"

#include "core/AppSettings.h"
#include "core/TextRoutines.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <libpq-fe.h>

namespace zenka {

using namespace report;

namespace {
const Font kText("Arial", 10);
const Font kBold("Arial", 10, true);
const Font kTitle("Arial", 16, true);
const Font kHeading("Arial", 12, true);
const Font kSmall("Arial", 9);

// Rows are loaded by position, so this order must equal the order of the addField calls in the
// constructor. ColumnCount has to stay last, as it is the width of a row.
enum Column { Kod, Nev, Beosztas, DatumErvenyes, Fajta, Honap, Feosztaly, Anyn, SzuletesHely, DatumSzuletes, Taj, PartnerNev, ColumnCount };

// SQL null becomes a null string, which orNull later tells apart from an empty text.
QString textAt(PGresult *r, int row, int col)
{
    return PQgetisnull(r, row, col) ? QString() : QString::fromUtf8(PQgetvalue(r, row, col));
}

// Expects the text form 2024-03-05. A null, or a text that does not parse, gives an invalid date,
// which the code below treats as no date.
QDate dateAt(PGresult *r, int row, int col)
{
    return PQgetisnull(r, row, col) ? QDate() : QDate::fromString(QString::fromLatin1(PQgetvalue(r, row, col)), Qt::ISODate);
}

// Tests isNull and not isEmpty, so an empty text from the database stays an empty text and only
// SQL null becomes a null value.
QVariant orNull(const QString &s) { return s.isNull() ? QVariant() : QVariant(s); }
QVariant orNull(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Date months run from 1 to 12 and list positions from 0 to 11, hence the minus one. An invalid
// date gives a null string, which the month headings take as no month.
QString monthName(const QDate &d) { return d.isValid() ? HungarianMonthNames().at(d.month() - 1) : QString(); }
} // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// January is at position 0. The names are lower case, and the print panel's month lookup relies on
// that when it lowers a typed text before searching.
const QStringList &HungarianMonthNames()
{
    static const QStringList names = {
        QStringLiteral("január"),  QStringLiteral("február"), QStringLiteral("március"),   QStringLiteral("április"),
        QStringLiteral("május"),   QStringLiteral("június"),  QStringLiteral("július"),    QStringLiteral("augusztus"),
        QStringLiteral("szeptember"), QStringLiteral("október"), QStringLiteral("november"), QStringLiteral("december")};
    return names;
}

// Month 0 means the whole year: {2024, 0} starts on 2024-01-01.
QDate PartnerExaminationReports::Period::first() const { return QDate(year, month == 0 ? 1 : month, 1); }

// Going to the next month's first day and one day back handles every month length: {2024, 2} goes
// 2024-02-01, 2024-03-01, 2024-02-29.
QDate PartnerExaminationReports::Period::last() const
{
    return month == 0 ? QDate(year, 12, 31) : first().addMonths(1).addDays(-1);
}

// The table gets its fields and is opened before the layouts are built on it. The layouts keep
// references to it and capture this object, so the object must outlive any preview of its
// printouts.
PartnerExaminationReports::PartnerExaminationReports()
{
    db::MemTable &m = MemoryTableVizsgalatok;
    m.setObjectName(QStringLiteral("MemoryTableVizsgalatok"));
    m.addField(QStringLiteral("kod"), db::FieldType::Integer);
    m.addField(QStringLiteral("nev"), db::FieldType::String, 50);
    m.addField(QStringLiteral("beosztas"), db::FieldType::String, 150);
    m.addField(QStringLiteral("datum_ervenyes"), db::FieldType::Date);
    m.addField(QStringLiteral("fajta"), db::FieldType::String, 60);
    m.addField(QStringLiteral("honap"), db::FieldType::String, 15);
    m.addField(QStringLiteral("feosztaly"), db::FieldType::String, 1);
    m.addField(QStringLiteral("anyn"), db::FieldType::String, 50);
    m.addField(QStringLiteral("szuletes_hely"), db::FieldType::String, 60);
    m.addField(QStringLiteral("datum_szuletes"), db::FieldType::DateTime);
    m.addField(QStringLiteral("taj"), db::FieldType::String, 20);
    m.addField(QStringLiteral("partner"), db::FieldType::String, 80);
    m.open();

    ExpiringInAMonth.name = QStringLiteral("QuickRep1");
    ExpiringInTheYear.name = QStringLiteral("QuickRep2");
    PerformedAndComing.name = QStringLiteral("QuickRep3");
    // The flag decides whether the layout gets a month heading band.
    buildOpinionReport(ExpiringInAMonth, false);
    buildOpinionReport(ExpiringInTheYear, true);
    buildExaminationList();
    ExpiringInAMonthPrintout.add(ExpiringInAMonth);
    ExpiringInTheYearPrintout.add(ExpiringInTheYear);
    PerformedAndComingPrintout.add(PerformedAndComing);
}

// The title band: the report's title and, under it, its period.
Band &PartnerExaminationReports::addTitle(Report &r, double height)
{
    Band &title = r.addBand(BandKind::Title, height);
    // The text is a function read at print time, so one layout shows the title of whichever query
    // ran last.
    Text &t = title.addText(0, 0, r.bandWidth(), [this] { return header_.title; }, kTitle);
    t.align = Qt::AlignHCenter;
    Text &sub = title.addText(0, 9, r.bandWidth(), [this] { return header_.subtitle; }, kHeading);
    sub.align = Qt::AlignHCenter;
    return title;
}

// Takes two lines, at y and y + 6; callers must leave that room in the band. With y = 18 the name
// stands at 18 and the address at 24.
void PartnerExaminationReports::addPartnerHeader(Band &band, double y)
{
    band.addLabel(0, y, QStringLiteral("Partner neve:"), kText);
    band.addText(45, y, 140, [this] { return header_.partner.name; }, kBold);
    band.addLabel(0, y + 6, QStringLiteral("Címe:"), kText);
    band.addText(45, y + 6, 140, [this] { return header_.partner.address; }, kText);
}

// The opinion reports: title, period, partner and query date, then a block
// per row; ExpiringInTheYear also heads each month (the issued-in-a-year rows carry
// their month name; a heading prints whenever it differs from the last one).
void PartnerExaminationReports::buildOpinionReport(Report &r, bool monthHeadings)
{
    db::MemTable &m = MemoryTableVizsgalatok;
    r.dataset = &m;
    Band &title = addTitle(r, 38);
    addPartnerHeader(title, 18);
    title.addLabel(0, 30, QStringLiteral("Lekérdezés időpontja:"), kText);
    title.addText(45, 30, 60, [] { return DateToText(QDate::currentDate()); }, kText);

    if (monthHeadings) {
        // Forgets the last heading at every start; otherwise a second run whose first month equals
        // the last one printed would lose its first heading.
        r.onStart = [this](Report &) { printedMonth_.clear(); };
        Band &heading = r.addBand(BandKind::Detail, 10);
        heading.addField(0, 2, 80, m, QStringLiteral("honap"), kHeading);
        // This band is added before the employee block, so it is decided for each row ahead of
        // that row's block. For rows of január, január, március it prints, skips and prints. Rows
        // without a month name never print a heading.
        heading.beforePrint = [this, &m](Band &b) {
            const QString month = m.fieldByName(QStringLiteral("honap")).asString();
            if (month.isEmpty() || month == printedMonth_)
                b.skip();
            else
                printedMonth_ = month;
        };
    }

    Band &block = r.addBand(BandKind::Detail, 26);
    const struct {
        const char *caption;
        const char *field;
    } lines[] = {{"Dolgozó neve:", "nev"},
                 {"Alkalmassági vizsgálat lejárta: ", "datum_ervenyes"},
                 {"Beosztása:", "beosztas"},
                 {"Fajtája:", "fajta"}};
    // The four lines fall at 0, 6, 12 and 18, and the rule at 24.5, inside the band height of 26.
    // The test for y == 0 makes only the name bold; another line needs a taller band.
    double y = 0;
    for (const auto &l : lines) {
        block.addLabel(0, y, QString::fromUtf8(l.caption), kText);
        block.addField(60, y, r.bandWidth() - 60, m, QString::fromLatin1(l.field), y == 0 ? kBold : kText);
        y += 6;
    }
    block.addHLine(0, y + 0.5, r.bandWidth());
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), kSmall);
}

// The performed and coming examinations: the count line, the partner lines
// only for one partner, a month heading on the first row of each month, and
// the employer under each row only for every partner.
void PartnerExaminationReports::buildExaminationList()
{
    Report &r = PerformedAndComing;
    db::MemTable &m = MemoryTableVizsgalatok;
    r.dataset = &m;
    Band &title = addTitle(r, 44);
    title.addLabel(0, 18, QStringLiteral("Összes vizsgálat száma az adott évben:"), kText);
    title.addText(75, 18, 40, [this] { return QString::number(header_.count); }, kBold);
    title.addLabel(0, 24, QStringLiteral("Lekérdezés időpontja:"), kText);
    title.addText(45, 24, 60, [] { return DateToText(QDate::currentDate()); }, kText);
    addPartnerHeader(title, 32);
    // Everything from 32 downwards is the partner's name and address. Visibility and height are
    // set in both directions on each print, because the same band serves one-partner and
    // all-partner runs in turn.
    title.beforePrint = [this](Band &b) {
        for (const auto &item : b.items())
            if (item->y >= 32)
                item->visible = !header_.allPartners;
        b.height = header_.allPartners ? 31 : 44;
    };

    Band &heading = r.addBand(BandKind::Detail, 8);
    heading.addField(0, 1.5, 80, m, QStringLiteral("honap"), kHeading);
    // Needs no memory of the last month, unlike the opinion reports: fillExaminations writes the
    // month name only into the first row of each month.
    heading.beforePrint = [&m](Band &b) {
        if (m.fieldByName(QStringLiteral("honap")).asString().isEmpty())
            b.skip();
    };

    Band &block = r.addBand(BandKind::Detail, 31);
    constexpr double valueX = 45;
    const double w = r.bandWidth() - valueX;
    block.addLabel(0, 0, QStringLiteral("Dolgozó neve:"), kText);
    block.addField(valueX, 0, w, m, QStringLiteral("nev"), kBold);
    block.addLabel(0, 5, QStringLiteral("Fajtája:"), kText);
    block.addField(valueX, 5, w, m, QStringLiteral("fajta"), kText);
    block.addLabel(0, 10, QStringLiteral("Feü. osztály:"), kText);
    block.addField(valueX, 10, w, m, QStringLiteral("feosztaly"), kText);
    block.addLabel(0, 15, QStringLiteral("Anyja:"), kText);
    block.addField(valueX, 15, w, m, QStringLiteral("anyn"), kText);
    block.addLabel(0, 20, QStringLiteral("Szül:"), kText);
    // Place and date share one line. A missing birth date is passed on as an empty part rather
    // than as a formatted invalid date.
    block.addText(valueX, 20, w, [&m] {
        const QString place = m.fieldByName(QStringLiteral("szuletes_hely")).asString();
        const QDate born = m.fieldByName(QStringLiteral("datum_szuletes")).asDate();
        return JoinedParts({place, born.isValid() ? DateToText(born) : QString()});
    }, kText);
    block.addLabel(0, 25, QStringLiteral("TAJ:"), kText);
    block.addField(valueX, 25, w, m, QStringLiteral("taj"), kText);
    Text &employerCaption = block.addLabel(0, 30, QStringLiteral("Munkáltató:"), kText);
    Text &employer = block.addField(valueX, 30, w, m, QStringLiteral("partner"), kText);
    Line &rule = block.addHLine(0, 30.5, r.bandWidth());
    // With every partner listed, the employer line at 30 shows and the rule moves below it to 35.5
    // in a band of 36. For one partner the line is hidden and the rule returns to 30.5 in a band
    // of 31. The captured references point at items of this same band.
    block.beforePrint = [this, &employerCaption, &employer, &rule](Band &b) {
        employerCaption.visible = employer.visible = header_.allPartners;
        rule.y = header_.allPartners ? 35.5 : 30.5;
        b.height = header_.allPartners ? 36 : 31;
    };
    r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1. oldal"), kSmall);
}

// One statement for every opinion of the partner's employees (every site and
// status) whose date falls in [from, to], month by month and within a month
// by employee (name, key); the expiry reports also read the opinions without
// a validity date, to name them.
int PartnerExaminationReports::fillOpinions(db::Connection &connection, const Partner &partner, const QDate &from,
                                     const QDate &to, bool byValidity, bool withMonth, QStringList *missing)
{
    // The chosen column serves as filter, sort key and fifth result column alike, so the month
    // name written below belongs to the date that was searched.
    const QString date = byValidity ? QStringLiteral("o.datum_ervenyes") : QStringLiteral("o.datum_kelt");
    // The parentheses keep the added "or ... is null" inside the partner condition; without them,
    // undated opinions of other partners would come in. Sorting by month number alone is enough
    // because the callers' ranges never span two years. Column names come from constants, while
    // the partner and dates are bound as $1 to $3.
    const QString sql =
        QStringLiteral("select d.nev, o.feorszoveg, o.datum_ervenyes, o.fajta, %1 "
                       "from dolgozo d join dolgozo_orvalk o on o.dolgozo_orvalk_dkod = d.dolgozo_kod "
                       "where d.dolgozo_pkod = $1 and (%1 between $2 and $3%2) "
                       "order by date_part('month', %1) nulls first, d.nev, d.dolgozo_kod, o.dolgozo_orvalk_kod")
            .arg(date, missing ? QStringLiteral(" or o.datum_ervenyes is null") : QString());
    const db::ResultPtr result = connection.exec(sql, {partner.kod, from, to});
    PGresult *r = result.get();
    const int n = PQntuples(r);
    std::vector<QVariant> rows;
    rows.reserve(size_t(n) * ColumnCount);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const QString name = textAt(r, i, 0);
        const QDate valid = dateAt(r, i, 2);
        // An undated opinion is named but not loaded, and takes no number. Of five rows with two
        // undated, three are loaded with keys 1 to 3 and 3 is returned. An employee with two
        // undated opinions is named twice. With a null `missing`, undated opinions stay as
        // ordinary rows.
        if (missing && !valid.isValid()) {
            missing->append(name);
            continue;
        }
        // A fresh array per row leaves the columns not set here null, such as the mother's name
        // and the partner.
        QVariant row[ColumnCount];
        row[Kod] = ++count;
        row[Nev] = orNull(name);
        row[Beosztas] = orNull(textAt(r, i, 1));
        row[DatumErvenyes] = orNull(valid);
        row[Fajta] = orNull(textAt(r, i, 3));
        if (withMonth)
            row[Honap] = monthName(dateAt(r, i, 4));
        rows.insert(rows.end(), std::begin(row), std::end(row));
    }
    MemoryTableVizsgalatok.loadRows(std::move(rows));
    header_.partner = partner;
    header_.allPartners = false;
    header_.count = count;
    return count;
}

int PartnerExaminationReports::ExpiringInMonth(db::Connection &connection, const Partner &partner, int year, int month,
                                        QStringList &missing)
{
    header_.title = QStringLiteral("Alkalmassági vizsgálatok listázása");
    // Month 0 (a typed text naming no month) has no days: no opinion falls in
    // it, and those without a validity date are still named.
    if (month < 1 || month > 12) {
        // The range from 1 January back to 31 December of the year before is empty, so "between"
        // matches nothing, while the null test still finds the undated opinions. Leaving here also
        // keeps the month name lookup below within its list.
        header_.subtitle = QStringLiteral(" hónapra");
        const QDate none(year, 1, 1);
        return fillOpinions(connection, partner, none, none.addDays(-1), true, false, &missing);
    }
    const Period p{year, month};
    header_.subtitle = HungarianMonthNames().at(month - 1) + QStringLiteral(" hónapra");
    return fillOpinions(connection, partner, p.first(), p.last(), true, false, &missing);
}

// The rows get no month name, so the heading band of the year report skips itself for them.
int PartnerExaminationReports::ExpiringInYear(db::Connection &connection, const Partner &partner, int year,
                                       QStringList &missing)
{
    const Period p{year, 0};
    header_.title = QStringLiteral("Alkalmassági vizsgálatok listázása");
    header_.subtitle = QString::number(year);
    return fillOpinions(connection, partner, p.first(), p.last(), true, false, &missing);
}

// Filters by issue date and passes no list for undated opinions, so nobody is reported as missing
// one. It fills in month names, which turn on the headings of the layout shared with
// ExpiringInYear.
int PartnerExaminationReports::IssuedInYear(db::Connection &connection, const Partner &partner, int year,
                                     const QString &yearText)
{
    const Period p{year, 0};
    header_.title = QStringLiteral("Elvégzett vizsgálatok listázása");
    header_.subtitle = yearText;
    return fillOpinions(connection, partner, p.first(), p.last(), false, true, nullptr);
}

// The performed baseline examinations or the coming examinations (opinions
// by validity end, employees "Munkában" only) of the period, of one partner
// or of every partner the scope reaches; kind and partner are bound values.
int PartnerExaminationReports::fillExaminations(db::Connection &connection, const Partner &partner, const Reach &reach,
                                         const Period &period, const QString &kind, bool coming)
{
    // Coming examinations are read from the opinions by their validity end, performed ones from
    // the baselines by their issue date. The two tables also name their kind column differently.
    const QString table = coming ? QStringLiteral("dolgozo_orvalk") : QStringLiteral("dolgozo_alap");
    const QString date = table + (coming ? QStringLiteral(".datum_ervenyes") : QStringLiteral(".datum_kelt"));
    const QString kindColumn = table + (coming ? QStringLiteral(".fajta") : QStringLiteral(".vizsgalatfajta"));
    // The key columns carry the table's name as prefix, so "%1.%1_dkod" becomes
    // "dolgozo_alap.dolgozo_alap_dkod". The partner is joined through the examination's own
    // partner key, not the employee's. The loop below reads the nine selected columns by position,
    // so a change in their order must be made there too.
    QStringList sql{
        QStringLiteral("select partner.nev as pnev, dolgozo.nev as dnev, dolgozo.anyn, dolgozo.taj, dolgozo.feosztaly,"
                       " dolgozo.datum_szuletes, dolgozo.szuletes_hely, %1, %2")
            .arg(date, kindColumn),
        QStringLiteral("from dolgozo, %1, partner").arg(table),
        QStringLiteral("where (%1 >= $1) and (%1 <= $2) and").arg(date),
        QStringLiteral("(%1.%1_dkod = dolgozo.dolgozo_kod) and (%1.%1_pkod = partner.partner_kod)").arg(table)};
    std::vector<QVariant> params{period.first(), period.last()};
    // Stores the value first and then names its place, so the number always fits. With $1 and $2
    // taken by the dates, a coming search of one kind for one partner gets $3 for the status, $4
    // for the kind and $5 for the partner key.
    auto bind = [&params](const QVariant &v) {
        params.push_back(v);
        return QStringLiteral("$") + QString::number(params.size());
    };
    if (coming)
        sql << QStringLiteral("and (dolgozo.statusz = %1)").arg(bind(QStringLiteral("Munkában")));
    // The entry "-" stands for every kind and adds no condition; any other text must equal the
    // stored kind exactly.
    if (kind != QStringLiteral("-"))
        sql << QStringLiteral("and (%1 = %2)").arg(kindColumn, bind(kind));
    if (!reach.allPartners) {
        sql << QStringLiteral("and (partner.partner_kod = %1)").arg(bind(partner.kod));
    } else {
        // Of the scope only the admin flag and the group count here; its jump and contract-end
        // settings have no effect on this list.
        sql << QStringLiteral("and (partner.partner_kod <> %1)").arg(bind(PaciensPartnerKod));
        if (!reach.scope.admin)
            sql << QStringLiteral("and (partner.group_name = %1)").arg(bind(reach.scope.group));
    }
    // Date order keeps the rows of a month together, which the month marking below depends on. The
    // keys at the end make the order of equal dates and names repeatable.
    sql << QStringLiteral("order by %1, dolgozo.nev, dolgozo.dolgozo_kod, %2.%2_kod").arg(date, table);

    const db::ResultPtr result = connection.exec(sql.join(QLatin1Char(' ')), params);
    PGresult *r = result.get();
    const int n = PQntuples(r);
    std::vector<QVariant> rows;
    rows.reserve(size_t(n) * ColumnCount);
    QString lastMonth;
    for (int i = 0; i < n; ++i) {
        QVariant row[ColumnCount];
        row[Kod] = i + 1;
        row[PartnerNev] = orNull(textAt(r, i, 0));
        row[Nev] = orNull(textAt(r, i, 1));
        row[Anyn] = orNull(textAt(r, i, 2));
        row[Taj] = orNull(textAt(r, i, 3));
        row[Feosztaly] = orNull(textAt(r, i, 4));
        const QDate born = dateAt(r, i, 5);
        // The table field is a date with time, so the birth date is stored as the start of its
        // day.
        row[DatumSzuletes] = born.isValid() ? QVariant(born.startOfDay()) : QVariant();
        row[SzuletesHely] = orNull(textAt(r, i, 6));
        const QString month = monthName(dateAt(r, i, 7));
        // Dates of 5 January, 20 January and 3 February give "január", an empty text and
        // "február", so each month is headed once.
        row[Honap] = month != lastMonth ? month : QString();
        lastMonth = month;
        row[Fajta] = orNull(textAt(r, i, 8));
        rows.insert(rows.end(), std::begin(row), std::end(row));
    }
    MemoryTableVizsgalatok.loadRows(std::move(rows));
    // The partner is stored even when all partners are listed; the title band then hides its lines
    // through allPartners.
    header_.partner = partner;
    header_.allPartners = reach.allPartners;
    header_.count = n;
    return n;
}

// The subtitle is the year as it stands in the box, also when the period is a single month. A
// return of 0 tells the caller that there is nothing to preview.
int PartnerExaminationReports::PerformedExaminations(db::Connection &connection, const Partner &partner, const Reach &reach,
                                              const Period &period, const QString &kind, const QString &yearText)
{
    header_.title = QStringLiteral("Elvégzett vizsgálatok listázása");
    header_.subtitle = yearText;
    return fillExaminations(connection, partner, reach, period, kind, false);
}

// Differs from PerformedExaminations in its title and the last argument, which switches the table,
// the date column and the "Munkában" filter. Both fill the same table and print through
// PerformedAndComingPrintout.
int PartnerExaminationReports::ComingExaminations(db::Connection &connection, const Partner &partner, const Reach &reach,
                                           const Period &period, const QString &kind, const QString &yearText)
{
    header_.title = QStringLiteral("Következő vizsgálatok listázása");
    header_.subtitle = yearText;
    return fillExaminations(connection, partner, reach, period, kind, true);
}

} // namespace zenka
