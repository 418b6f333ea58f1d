/*
 * Builds the report bands that the register's prints put together, each function adding to a
 * Report or to a band the caller already has. Bands are laid out once, but values that can change
 * come from callbacks that read the datasets, the current user and the patient mode later, so one
 * layout serves changing rows. Handlers on beforePrint settle what depends on the moment, such as
 * skipping a band or closing up lines. Datasets are held by pointer and must outlive the report.
 */
#include "employees/registerprints/RegisterReportParts.h"

#include "core/AppSettings.h"
#include "core/TextRoutines.h"
#include "employees/CitizenshipText.h"
#include "employees/FormTexts.h"
#include "core/users/CurrentUser.h"
#include "platform/db/Dataset.h"

#include <algorithm>
#include <QDate>
#include <memory>
#include <vector>

namespace zenka::registerprints {

using namespace report;

bool PatientMode()
{
    return programState().PaciensMod;
}

QString NameCaption()
{
    return PatientMode() ? QStringLiteral("Páciens neve:") : QStringLiteral("Dolgozó neve:");
}

QString ListTitle()
{
    return PatientMode() ? QStringLiteral("Páciensek listázása") : QStringLiteral("Dolgozók listázása");
}

void AddTitle(Report &r, std::function<QString()> title, const QString &subtitle)
{
    Band &band = r.addBand(BandKind::Title, subtitle.isEmpty() ? 12 : 19);
    Text &t = band.addText(0, 0, r.bandWidth(), std::move(title), kTitle);
    t.align = Qt::AlignHCenter;
    if (!subtitle.isEmpty()) {
        Text &s = band.addLabel(0, 9, subtitle, Font("Arial", 12, true));
        s.width = r.bandWidth();
        s.align = Qt::AlignHCenter;
    }
}

void AddWorkingPlaceLines(Band &band, db::Dataset &partner, db::Dataset &site, double width)
{
    const double w = width - 35;
    const struct {
        const char *caption;
        db::Dataset *row;
        bool address;
    } lines[] = {{"Partner:", &partner, false},
                 {"Partner címe:", &partner, true},
                 {"Telephely:", &site, false},
                 {"Telephely címe:", &site, true}};
    double y = 0;
    for (const auto &l : lines) {
        band.addLabel(0, y, QString::fromUtf8(l.caption), kText);
        // The callbacks outlive this loop and the local table, so they capture the dataset pointer
        // and not the table entry.
        db::Dataset *row = l.row;
        if (l.address)
            band.addText(35, y, w, [row] { return AddressText(*row); }, kBold);
        else
            band.addText(35, y, w, [row] { return RowText(*row, "nev"); }, kBold);
        y += 6;
    }
    band.addHLine(0, y + 1, width);
    band.height = std::max(band.height, y + 3);
    band.beforePrint = [](Band &b) {
        if (PatientMode())
            b.skip();
    };
}

void AddWorkingPlaceHeader(Report &r, db::Dataset &partner, db::Dataset &site)
{
    AddWorkingPlaceLines(r.addBand(BandKind::Title, 27), partner, site, r.bandWidth());
}

void AddOwnerHeader(Report &r)
{
    Band &band = r.addBand(BandKind::Title, 26);
    // One shared copy feeds the four texts; beforePrint refills it before they are read, and the
    // shared pointer keeps it alive after this function returns.
    auto owner = std::make_shared<OwnerTexts>();
    const double w = r.bandWidth();
    band.addText(0, 0, w, [owner] { return owner->name; }, Font("Arial", 12, true));
    band.addText(0, 6, w, [owner] { return owner->address; }, kText);
    band.addText(0, 11, w, [owner] { return owner->antsz; }, kText);
    band.addLabel(0, 16, QStringLiteral("Telefonszám:"), kText);
    band.addText(25, 16, w - 25, [owner] { return owner->phone; }, kText);
    band.addHLine(0, 23, w);
    band.beforePrint = [owner](Band &) { *owner = CurrentOwnerTexts(); };
}

// Adds a caption and value pair per line, then lets beforePrint decide which ones show and move
// those up, so a hidden line leaves no gap. A handler already on the band runs last, after the
// height is set.
void AddEmployeeBlock(Band &band, double y, db::Dataset &employee, EmployeeBlockLines extra)
{
    struct Line {
        Text *caption, *value;
        std::function<bool()> shown;
    };
    auto lines = std::make_shared<std::vector<Line>>();
    db::Dataset *e = &employee;
    auto add = [&](const QString &caption, std::function<QString()> value, std::function<bool()> shown = {}) {
        Text &c = band.addLabel(0, y, caption, kText);
        Text &v = band.addText(45, y, 140, std::move(value), kBold);
        lines->push_back({&c, &v, std::move(shown)});
    };
    auto column = [e](const char *c) { return [e, c] { return RowText(*e, c); }; };
    add(QStringLiteral("Dolgozó neve:"), column("nev"));
    // Must directly follow the name line, as back() is the line added last; its caption is
    // rewritten at print time to suit the patient mode.
    Text *nameCaption = lines->back().caption;
    add(QStringLiteral("Születési neve:"), column("leanykorinev"));
    add(QStringLiteral("Anyja neve:"), column("anyn"));
    add(QStringLiteral("Születés helye:"), column("szuletes_hely"));
    add(QStringLiteral("Születés ideje:"), column("datum_szuletes"));
    // The line is dropped when isz is null; active() and isEmpty() are tested first so that the
    // field is not read without a row.
    add(QStringLiteral("Lakcíme:"), [e] { return AddressText(*e); },
        [e] { return e->active() && !e->isEmpty() && !e->fieldByName(QStringLiteral("isz")).isNull(); });
    add(QStringLiteral("Telefon:"), column("telefon"));
    add(QStringLiteral("Belépés időpontja:"), column("datum_belepdat"), [] { return !PatientMode(); });
    add(QStringLiteral("TAJ szám:"), column("taj"));
    add(QStringLiteral("Állampolgársága:"), [e] { return CitizenshipText(RowText(*e, "allampolgar")); });
    if (extra.licenceAndArmy) {
        add(QStringLiteral("Vez. eng. szám.:"), column("vezengszam"));
        add(QStringLiteral("Katonai szolgálat:"), column("katonaiszolgalat"));
    }
    if (extra.euCard)
        add(QStringLiteral("EU-s azonosító:"), column("eu_kartya"));

    // The lines that print close up; the band is as tall as they need.
    const double top = y, base = band.height - (y + 6 * lines->size());
    // Taken out before beforePrint is overwritten below, or the earlier handler would be lost.
    Band::Handler before = std::move(band.beforePrint);
    band.beforePrint = [lines, nameCaption, top, base, before](Band &b) {
        nameCaption->text = NameCaption();
        double at = top;
        for (Line &l : *lines) {
            const bool shown = !l.shown || l.shown();
            l.caption->visible = l.value->visible = shown;
            if (shown) {
                l.caption->y = l.value->y = at;
                at += 6;
            }
        }
        // base is the room the band had below its full set of lines. With y 5, ten lines and
        // height 70 it is 5; in patient mode the entry date is hidden, nine lines end at 59 and
        // the height becomes 64. A band that was too short gives a negative base, taken as 0.
        b.height = at + std::max(base, 0.0);
        if (before)
            before(b);
    };
}

void AddSignatureBlock(Report &r)
{
    // As tall as its lines: it joins the last page whenever they fit there.
    Band &band = r.addBand(BandKind::Summary, 26);
    band.addLabel(20, 10, QStringLiteral("P.H."), kBold);
    const double x = r.bandWidth() - 80;
    band.addHLine(x, 8, 80);
    const struct {
        double y;
        std::function<QString()> text;
    } lines[] = {{9, [] { return CurrentUserText(QStringLiteral("alairas_nev")); }},
                 {15, [] { return QStringLiteral("foglalkozás-egészségügyi szolgáltató orvosának"); }},
                 {21, [] { return QStringLiteral("aláírása, hiteles bélyegző"); }}};
    for (const auto &l : lines) {
        Text &t = band.addText(x, l.y, 80, l.text, kText);
        t.align = Qt::AlignHCenter;
    }
}

// The date row sits at 6, under the program line, so the band needs 11 with it and 6 without.
void AddProgramFooter(Report &r, bool withDate)
{
    Band &band = r.addBand(BandKind::PageFooter, withDate ? 11 : 6);
    band.addHLine(0, 0, r.bandWidth());
    band.addLabel(0, 1, QStringLiteral("Készült a ZenkaNet foglalkozás-egészségügyi programmal."), kSmall);
    if (withDate) {
        band.addLabel(0, 6, QStringLiteral("Lekérdezés időpontja:"), kSmall);
        band.addText(35, 6, 40, [] { return DateToText(QDate::currentDate()); }, kSmall);
    }
    band.addPageNumber(r.bandWidth() - 30, 1, 30, QStringLiteral("%1. oldal"), kSmall).align = Qt::AlignRight;
}

} // namespace zenka::registerprints
