/*
 * Lays out two printed documents of two pages each, the notification and the investigation sheet,
 * and previews either one. The layout is built once, in the constructor; what goes into it is a
 * set of getters that read the notification, parameter, partner and site rows and the current
 * employee later. Values, memos and tick boxes are handed their getters directly, while character
 * boxes hold plain text and are listed in boxes_, so fill() has to run before a preview shows
 * them. Positions are absolute: a running y is moved down after each block, and helpers that draw
 * a block return the y of the next one.
 */
#include "employees/notifications/NotificationPrintouts.h"

#include "core/PreviewReport.h"
#include "core/TextRoutines.h"
#include "employees/TajBoxes.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/notifications/NotificationReporter.h"
#include "core/users/CurrentUser.h"
#include "platform/db/Dataset.h"

#include <algorithm>

namespace zenka {

namespace {
QString u(const char *text) { return QString::fromUtf8(text); }
// Content runs from 15 to 15 + 180 = 195 across the page; a block's x and width are chosen against
// that right edge.
constexpr double kLeft = 15;
constexpr double kWidth = 180;
constexpr double kBox = 5;   // width of a character box
report::Font boxFont() { return report::Font(QStringLiteral("Tahoma"), 10, true); }
} // namespace

// The four datasets are kept by reference and the getters capture `this`, so the datasets must
// outlive this object, and the object must stay at its address once built.
NotificationPrintouts::NotificationPrintouts(db::Dataset &notification, db::Dataset &parameters, db::Dataset &partner,
                                             db::Dataset &site)
    : notification_(notification), parameters_(parameters), partner_(partner), site_(site)
{
    const std::pair<report::Report *, const char *> names[] = {
        {&NotificationFirstPage, "QuickRep1"},
        {&NotificationSecondPage, "QuickRep2"},
        {&InvestigationFirstPage, "QuickRep3"},
        {&InvestigationSecondPage, "QuickRep4"}};
    for (const auto &[r, n] : names)
        r->name = QString::fromLatin1(n);
    // The titles the forms print, which head their continuations.
    NotificationFirstPage.title = NotificationSecondPage.title =
        u("Bejelentés foglalkozási megbetegedésről (mérgezésről), fokozott expozícióról");
    InvestigationFirstPage.title = InvestigationSecondPage.title = QStringLiteral("Vizsgálati lap");
    // Each builder runs once only: it appends to forms_ and boxes_ and adds items to its page, so
    // a second call would print the page's content twice. A change of row needs no rebuild, since
    // the getters look at the rows again.
    buildNotification();
    buildNotificationPage2();
    buildSheet();
    buildSheetPage2();
    // The order of these calls is the page order within each document.
    Notification.add(NotificationFirstPage);
    Notification.add(NotificationSecondPage);
    Investigation.add(InvestigationFirstPage);
    Investigation.add(InvestigationSecondPage);
}

NotificationPrintouts::~NotificationPrintouts() = default;

report::CompositeReport &NotificationPrintouts::composite(Document which)
{
    return which == Document::Notification ? Notification : Investigation;
}

void NotificationPrintouts::fill()
{
    // Goes through the boxes of both documents, whichever is previewed. The text is emptied first,
    // so a getter that threw would leave its box blank instead of showing characters from an
    // earlier row.
    for (Filled &b : boxes_) {
        b.item->text.clear();
        b.item->text = b.text();
    }
}

void NotificationPrintouts::preview(Document which, QWidget *parent)
{
    // Must come before the report is shown: without it the character boxes would be empty or still
    // hold what the last preview put there.
    fill();
    PreviewReport(composite(which), parent);
}

QString NotificationPrintouts::exp(const char *column) const { return RowText(notification_, column); }

bejelentes::ParameterColumn NotificationPrintouts::parameterColumn(bool urine) const
{
    // In key order: rows typed since the list was read stand where they were inserted.
    std::vector<std::pair<int, bejelentes::BioParameter>> rows;
    // The rows are filtered by the `vervizelet` flag: true belongs to the urine column, false to
    // the blood column. With the dataset closed or empty, both columns come out empty with nothing
    // left over.
    if (parameters_.active() && !parameters_.isEmpty())
        parameters_.forEachRow([&] {
            if (parameters_.fieldByName(QStringLiteral("vervizelet")).asBoolean() == urine)
                rows.push_back({parameters_.fieldByName(QStringLiteral("dolgozo_exp_bio_kod")).asInteger(),
                                {RowText(parameters_, "parameter"), RowText(parameters_, "ertek"), RowText(parameters_, "me")}});
        });
    // Sorting has to come before Column takes the first four, or the cut would depend on the
    // dataset's order. Rows met with keys 12, 15, 13 are printed as 12, 13, 15; rows with equal
    // keys keep the order in which they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<bejelentes::BioParameter> ordered;
    for (auto &r : rows)
        ordered.push_back(std::move(r.second));
    return bejelentes::Column(ordered);
}

void NotificationPrintouts::boxes(PrintedForm &f, double x, double y, int count, TextFn text)
{
    // The page holds the item and boxes_ keeps only a pointer to it, so an item added here must
    // live as long as this object. A group is count * 5 wide. Callers pass y - 1 to set the boxes
    // one unit above the label's y, and a getter should give no more than `count` characters.
    report::CharBoxes &b = f.page().addCharBoxes(x, y, kBox, 6, count, boxFont());
    boxes_.push_back({&b, std::move(text)});
}

// The identifier: 5 boxes of the stamp number, the year's 2 and the serial's 3.
double NotificationPrintouts::identifier(PrintedForm &f, double x, double y)
{
    f.label(x, y, u("Bejelentésazonosító:"));
    // Positions are counted in box widths from bx: boxes 0 to 4 hold the stamp number, 5 is left
    // free for the hyphen, 6 and 7 hold the year, 8 is the second hyphen, 9 to 11 the serial. A
    // changed group length shifts whatever follows it. A serial "7" prints as 007.
    const double bx = x + 40;
    boxes(f, bx, y - 1, 5, [this] { return bejelentes::Characters(ReporterOf(notification_).stampNumber, 1, 5); });
    f.label(bx + 5 * kBox + 1, y, QStringLiteral("-"));
    boxes(f, bx + 6 * kBox, y - 1, 2, [this] { return bejelentes::Characters(exp("bejazon_ev"), 1, 2); });
    f.label(bx + 8 * kBox + 1, y, QStringLiteral("-"));
    boxes(f, bx + 9 * kBox, y - 1, 3, [this] { return bejelentes::ZeroPadded(exp("bejazon_sorszam"), 3); });
    return y + 9;
}

double NotificationPrintouts::taj(PrintedForm &f, double x, double y)
{
    f.label(x, y, u("TAJ szám:"));
    boxes(f, x + 40, y - 1, 9, [] { return TajBoxes(EmployeeText("taj")); });
    return y + 9;
}

// ------------------------------------------------------------------ notification

void NotificationPrintouts::buildNotification()
{
    // forms_ owns the form through a pointer, so `f` stays valid even when a later builder makes
    // the vector grow.
    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(NotificationFirstPage));
    f.memo(kLeft, 10, kWidth, 12,
           [] { return u("Bejelentés foglalkozási megbetegedésről (mérgezésről), fokozott expozícióról"); }, 13);
    double y = 26;
    f.label(kLeft, y, u("Régió:"));
    boxes(f, kLeft + 15, y - 1, 2, [this] { return bejelentes::Code(exp("regio"), 2); });
    f.label(kLeft + 40, y, u("Megye:"));
    boxes(f, kLeft + 55, y - 1, 2, [this] { return bejelentes::Code(exp("megye"), 2); });
    // The identifier shares the row of the region and the county; its return value moves y from 26
    // to 35.
    y = identifier(f, kLeft + 85, y);
    // Draws a one-box coded item with its legend and moves y past it. The helper may capture by
    // reference because it is used only inside this function; the getter it creates runs long
    // after, so it copies the column pointer, which must therefore point to a string literal.
    const auto coded = [&](const char *caption, const char *column, std::initializer_list<const char *> legend) {
        f.label(kLeft, y, u(caption));
        boxes(f, kLeft + 45, y - 1, 1, [this, column] { return bejelentes::Code(exp(column)); });
        double ly = y;
        for (const char *l : legend) {
            f.label(kLeft + 60, ly, u(l), 8);
            ly += 4;
        }
        // The taller of the box row and the legend decides the next y. Four legend lines starting
        // at 35 end at 51, so the next item starts at max(44, 53) = 53; a single line would leave
        // the plain step of 9.
        y = std::max(y + 9, ly + 2);
    };
    coded("Bejelentő:", "bejelento",
          {"1 - Foglalkozás-egészségügyi alapszolgálat orvosa", "2 - Foglalkozás-egészségügyi szakellátó hely orvosa",
           "3 - OMFI", "4 - egyéb orvos"});
    f.label(kLeft, y, u("Bejelentő orvos neve: "));
    f.value(kLeft + 45, y, 130, [this] { return ReporterOf(notification_).name; }).caption = u("Bejelentő orvos neve:");
    y += 7;
    f.label(kLeft, y, u("Bejelentés dátuma: "));
    f.value(kLeft + 45, y, 60, [this] { return exp("datum_bejelentes"); }).caption = u("Bejelentés dátuma:");
    y += 8;
    coded("A bejelentett eset:", "bejelenteteset", {"1 - foglalkozási megbetegedés", "2 - fokozott expozíció"});
    coded("Keresőképesség:", "keresokepesseg", {"1 - keresőképes", "2 - keresőképtelen", "3 - halálos"});
    f.label(kLeft, y, u("Diagnózis (Csak foglalkozási megbetegedés esetén kell kitölteni!):"));
    f.memo(kLeft, y + 5, kWidth, 10, [this] { return exp("diagnozis"); }).caption =
        u("Diagnózis (Csak foglalkozási megbetegedés esetén kell kitölteni!):");
    y += 17;
    coded("Előfordulás jellege:", "elofordulas", {"1 - egyedi", "2 - tömeges"});

    f.label(kLeft, y, u("Munkáltató neve (központi telephely):"));
    f.value(kLeft + 65, y, 115, [this] { return RowText(partner_, "nev"); }).caption =
        u("Munkáltató neve (központi telephely):");
    y += 8;
    f.label(kLeft, y, u("Adószám:"));
    const double tx = kLeft + 40;
    // The three groups are split from the same column by the same function, each getter taking its
    // own part: "12345678-2-41" fills 12345678, 2 and 41. The box widths skipped at 8 and 10 are
    // where the hyphens are printed.
    boxes(f, tx, y - 1, 8, [this] { return bejelentes::TaxNumberBoxes(RowText(partner_, "adoszam")).base; });
    f.label(tx + 8 * kBox + 1, y, QStringLiteral("-"));
    boxes(f, tx + 9 * kBox, y - 1, 1, [this] { return bejelentes::TaxNumberBoxes(RowText(partner_, "adoszam")).vatCode; });
    f.label(tx + 10 * kBox + 1, y, QStringLiteral("-"));
    boxes(f, tx + 11 * kBox, y - 1, 2, [this] { return bejelentes::TaxNumberBoxes(RowText(partner_, "adoszam")).county; });
    y += 9;
    f.label(kLeft, y, u("Adóazonosító jel:"));
    // The count comes from the constant that also sets the length of the text, so boxes and
    // characters can't drift apart.
    boxes(f, tx, y - 1, bejelentes::TaxIdentifierBoxCount,
          [this] { return bejelentes::TaxIdentifierBoxes(RowText(partner_, "adoazonosito")); });
    y += 9;
    f.label(kLeft, y, u("Szakágazati kód:"));
    boxes(f, tx, y - 1, 4, [this] { return bejelentes::BranchCode(RowText(partner_, "ksh")); });
    y += 9;
    f.label(kLeft, y, u("Telephely címe (a bejelentés helye szerint):"));
    f.value(kLeft + 75, y, 105, [this] { return AddressText(site_); }).caption =
        u("Telephely címe (a bejelentés helye szerint):");
    y += 9;
    f.label(kLeft, y, u("A megbetegedéssel/ fokozott expozícióval kapcsolatos munkakör:"), 10, true);
    y += 8;
    const std::pair<const char *, const char *> person[] = {
        {"Munkavállaló neve:", "nev"}, {"Születési hely:", "szuletes_hely"}, {"Anyja neve:", "anyn"}};
    for (const auto &[caption, column] : person) {
        f.label(kLeft, y, u(caption));
        // The column is copied into the getter under a new name: the getter outlives this loop and
        // its local array, and a structured binding can't be captured by name before C++20. The
        // literal it points to stays valid.
        f.value(kLeft + 40, y, 140, [c = column] { return EmployeeText(c); }).caption = u(caption);
        y += 7;
    }
    f.label(kLeft, y, u("Születési idő:"));
    boxes(f, kLeft + 40, y - 1, 8, [] {
        // The birth date is read as a date, not as displayed text, because its boxes need year,
        // month and day in a fixed order. The check comes first as there may be no employee to
        // read from; the boxes are then left empty.
        return HasCurrentEmployee()
                   ? bejelentes::DateBoxes(CurrentEmployee().fieldByName(QStringLiteral("datum_szuletes")).asDate())
                   : QString();
    });
    y += 9;
    f.label(kLeft, y, u("Neme:"));
    boxes(f, kLeft + 40, y - 1, 1, [] { return bejelentes::SexBox(EmployeeText("neme")); });
    f.label(kLeft + 50, y, u("1 - férfi, 2 - nő"), 8);
    y += 9;
    y = taj(f, kLeft, y);
    f.label(kLeft, y, u("Lakcím:"));
    // The postal code has four boxes of its own, and the town and the street follow as one joined
    // text on the same line.
    boxes(f, kLeft + 40, y - 1, 4, [] { return bejelentes::Characters(EmployeeText("isz"), 1, 4); });
    f.value(kLeft + 65, y, 115, [] { return JoinedParts({EmployeeText("telepules"), EmployeeText("cim")}); }).caption =
        u("Lakcím:");
}

void NotificationPrintouts::buildNotificationPage2()
{
    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(NotificationSecondPage));
    double y = 12;
    f.label(kLeft, y, u("Jelenlegi munkaköri tevékenysége:"));
    f.label(kLeft + 65, y, u("FEOR:"));
    boxes(f, kLeft + 78, y - 1, 4, [this] { return bejelentes::Characters(exp("feor"), 1, 4); });
    f.value(kLeft + 102, y, 78, [this] { return exp("feorszoveg"); }).caption = u("Jelenlegi munkaköri tevékenysége:");
    y += 9;
    f.memo(kLeft, y, kWidth, 14, [] {
        return u("Korábbi munkakörei jelenlegi és előző munkáltatóknál (a felsorolásnál jelölendő a munkáltató neve, címe;"
                 " a munkakör, amelyet betöltött; és a mettől-meddig időtartam. Ha nem tudja, vagy nem emlékszik: n.e.-vel"
                 " jelölendő):");
    }, 9);
    f.memo(kLeft, y + 14, kWidth, 22, [this] { return exp("korabbimunkakor"); }).caption =
        u("Korábbi munkakörei jelenlegi és előző munkáltatóknál:");
    y += 38;
    const std::pair<const char *, const char *> times[] = {
        {"A megbetegedéssel (fokozott expozíciós esettel) kapcsolatos jelenlegi munkakörben töltött expozíciós idő"
         " (hónap):", "ido"},
        {"A megbetegedéssel (fokozott expozíciós esettel) kapcsolatos munkakörben összesen eltöltött expozíciós idő"
         " (hónap):", "osszido"}};
    for (const auto &[caption, column] : times) {
        // The caption is captured as its own QString, so the memo doesn't depend on the loop
        // variable.
        f.memo(kLeft, y, 160, 10, [t = u(caption)] { return t; }, 9);
        // Two boxes with a leading zero: "7" months print as 07, and an empty column prints 00.
        boxes(f, kLeft + 165, y, 2, [this, c = column] { return bejelentes::ZeroPadded(exp(c), 2); });
        y += 11;
    }
    f.memo(kLeft, y, kWidth, 10, [] {
        return u("A fokozott zaj expozíciós eset bejelentésének alapjául szolgáló audiometriás vizsgálat eredményei:");
    }, 9);
    f.memo(kLeft, y + 6, kWidth, 16, [this] { return exp("audiometria"); }).caption =
        u("A fokozott zaj expozíciós eset bejelentésének alapjául szolgáló audiometriás vizsgálat eredményei:");
    y += 24;
    f.memo(kLeft, y, kWidth, 10, [] {
        return u("A fokozott vegyi expozíciós eset bejelentésének alapjául szolgáló biológiai paraméter(ek) laboratóriumi"
                 " vizsgálati eredményei (Csak a kivizsgálást követően töltendő ki):");
    }, 9);
    y += 11;
    for (int k = 0; k < 2; ++k) {
        const bool urine = k == 1;
        const double x = kLeft + k * 92;
        f.label(x, y, urine ? u("Vizeletben") : u("Vérben"), 10, true);
        f.label(x, y + 5, u("paraméter"), 8);
        f.label(x + 30, y + 5, u("érték"), 8);
        f.label(x + 55, y + 5, u("mértékegység"), 8);
        for (int i = 0; i < bejelentes::ParameterLines; ++i) {
            // Makes the getter for one cell from a pointer to the BioParameter member it prints.
            // `urine`, `i` and `member` are captured by value, since the getter runs after both
            // loops have ended. Each call collects and sorts the rows again, so a cell follows the
            // dataset without a stored copy, and a line beyond the last row prints empty.
            const auto part = [this, urine, i](QString bejelentes::BioParameter::*member) {
                return [this, urine, i, member] {
                    const bejelentes::ParameterColumn c = parameterColumn(urine);
                    return i < int(c.lines.size()) ? c.lines[size_t(i)].*member : QString();
                };
            };
            const double ly = y + 10 + i * 5;
            // These cells have no label beside them, so the caption says where each belongs: the
            // second urine line's value becomes "Vizeletben, 2. sor, érték:".
            const QString caption = (urine ? u("Vizeletben") : u("Vérben")) + QStringLiteral(", %1. sor, ").arg(i + 1);
            f.value(x, ly, 28, part(&bejelentes::BioParameter::parameter), 9).caption = caption + u("paraméter:");
            f.value(x + 30, ly, 23, part(&bejelentes::BioParameter::ertek), 9).caption = caption + u("érték:");
            f.value(x + 55, ly, 30, part(&bejelentes::BioParameter::me), 9).caption = caption + u("mértékegység:");
        }
        // Tells the reader that rows were cut: with 6 urine rows, 4 are printed and the note says
        // 2 more don't fit. With four rows or fewer it is an empty text.
        f.value(x, y + 10 + bejelentes::ParameterLines * 5, 85, [this, urine] {
            const int left = parameterColumn(urine).left;
            return left > 0 ? QStringLiteral("(további %1 paraméter nem fér a nyomtatványra)").arg(left) : QString();
        }, 8, false);
    }
    y += 38;
    f.label(kLeft, y, u("A munkavédelmi felügyelőség véleménye: "));
    f.memo(kLeft, y + 5, kWidth, 10, [this] { return exp("felugyeloseg"); }).caption =
        u("A munkavédelmi felügyelőség véleménye:");
    y += 17;
    f.label(kLeft, y, u("A bejelentés:"));
    boxes(f, kLeft + 30, y - 1, 1, [this] { return bejelentes::Code(exp("bejelenteseredmeny")); });
    f.label(kLeft + 40, y, u("1 - elfogadva, 2 - módosítva, 3 - elutasítva, 4 - kiegészítésre visszaküldve"), 8);
    y += 9;
    f.label(kLeft, y, u("Elfogadott foglalkozási megbetegedés:"));
    // An empty column prints 000 here and at the exposure below, unlike the frequencies of the
    // investigation sheet, which stay blank.
    boxes(f, kLeft + 70, y - 1, 3, [this] { return bejelentes::ZeroPadded(exp("megbetegedes"), 3); });
    y += 9;
    f.label(kLeft, y, u("Elfogadott fokozott expozíció:"));
    boxes(f, kLeft + 70, y - 1, 3, [this] { return bejelentes::ZeroPadded(exp("expozicio"), 3); });
    y += 9;
    f.label(kLeft, y, u("Diagnózis:"));
    f.value(kLeft + 25, y, 155, [this] { return exp("vegsodiagnozis"); }).caption = u("Diagnózis:");
    y += 9;
    f.label(kLeft, y, u("Bejelentést indokoló, csatolt orvosi dokumentumok száma:"));
    boxes(f, kLeft + 100, y - 1, 2, [this] { return bejelentes::ZeroPadded(exp("csatoltdoksi"), 2); });
    y += 9;
    f.label(kLeft, y, u("Dátuma:"));
    boxes(f, kLeft + 20, y - 1, 8, [this] {
        // A direct field read needs an open dataset with a row, so both are checked before the
        // date is taken.
        return notification_.active() && !notification_.isEmpty()
                   ? bejelentes::DateBoxes(notification_.fieldByName(QStringLiteral("datum_kelt")).asDate())
                   : QString();
    });
    f.label(kLeft + 80, y, u("P.H."));
    f.line(kLeft + 110, y + 10, 70);
    // The doctor's name is printed just under the signature line, with the role beneath it; it
    // comes from the same reporter as the name on the first page.
    f.value(kLeft + 110, y + 11, 70, [this] { return ReporterOf(notification_).name; }).caption = u("véleményező orvos");
    f.label(kLeft + 110, y + 16, u("véleményező orvos"));
}

// ------------------------------------------------------------------ investigation sheet

void NotificationPrintouts::buildSheet()
{
    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(InvestigationFirstPage));
    // Turns a boolean column into a tick-box getter that reads the row when called and answers
    // false when there is none. The column pointer is copied, so it must point to a string
    // literal.
    const auto flag = [this](const char *column) {
        return [this, column] {
            return notification_.active() && !notification_.isEmpty() &&
                   notification_.fieldByName(QString::fromLatin1(column)).asBoolean();
        };
    };
    f.label(80, 10, u("Vizsgálati lap"), 14, true);
    // Both helpers are shared with the notification, so the two documents carry the same
    // identifier and TAJ number for the same row.
    double y = identifier(f, kLeft, 22);
    y = taj(f, kLeft, y) + 2;
    f.memo(kLeft, y, kWidth, 10, [] {
        return u("1. Jelen bejelentést indokoló kóroki tényezővel kapcsolatban korábbi munkahelyein előfordult-e:");
    });
    y += 11;
    const std::pair<const char *, const char *> earlier[] = {{"Fokozott expozíció", "_1_expozicio"},
                                                             {"Megbetegedés", "_1_megbetegedes"}};
    for (const auto &[caption, column] : earlier) {
        const QString col = QString::fromLatin1(column);
        // The answer is stored as text and only "Nem" ticks the box, so an unanswered question
        // leaves it unticked. The column name is captured by value, as the getter outlives the
        // loop.
        const auto no = [this, col] { return RowText(notification_, col) == QStringLiteral("Nem"); };
        f.label(kLeft + 5, y, u(caption));
        f.box(kLeft + 45, y, no);
        f.label(kLeft + 50, y, u("Nem"));
        f.label(kLeft + 65, y, u("Ha igen, mikor (év)"));
        // The year comes from the column with "_ev" added, for example "_1_expozicio_ev". It is
        // held back while the answer is "Nem", so a year still stored in the row isn't printed
        // next to a ticked "Nem".
        boxes(f, kLeft + 100, y - 1, 4, [this, col, no] {
            return no() ? QString() : bejelentes::Characters(RowText(notification_, col + QStringLiteral("_ev")), 1, 4);
        });
        y += 9;
    }
    f.memo(kLeft, y, kWidth, 10, [] {
        return u("2. Jelen bejelentés tárgyát képező megbetegedést vagy fokozott expozíciót okozó kóroki tényezők"
                 " műszeres vizsgálata:");
    });
    y += 11;
    // This box and the next one have constant getters: they print unticked whatever the row holds.
    f.box(kLeft + 5, y, [] { return false; });
    f.label(kLeft + 10, y, u("Vizsgálatok nem történtek"));
    y += 6;
    f.box(kLeft + 5, y, [] { return false; });
    f.memo(kLeft + 10, y, 170, 10, [] {
        return u("Vizsgálatok történtek (több mérés esetén valamennyi eredményt ismertetni, vagy a mérési"
                 " jegyzőkönyveket mellékelni kell)");
    }, 9);
    y += 11;
    f.label(kLeft + 5, y, u("Mérések iránya:"));
    f.value(kLeft + 35, y, 145, [this] { return exp("_2_meresirany"); }).caption = u("Mérések iránya:");
    y += 8;
    f.label(kLeft + 5, y, u("Mérések időpontja (év, hónap):"));
    for (int i = 1; i <= 4; ++i) {
        const QString column = QStringLiteral("_2_meresido%1").arg(i);
        // A group of 6 boxes is 30 wide and the step is 31, which leaves a gap of 1 between
        // groups. The fourth starts at 15 + 55 + 93 = 163 and ends at 193, just inside the right
        // edge, so a fifth wouldn't fit in this row.
        boxes(f, kLeft + 55 + (i - 1) * 31, y - 1, 6, [this, column] {
            return notification_.active() && !notification_.isEmpty()
                       ? bejelentes::YearMonthBoxes(notification_.fieldByName(column).asDate())
                       : QString();
        });
    }
    y += 9;
    // No column is bound to the results or the measures taken; each label is followed by a step of
    // 20 that leaves blank space on the paper.
    f.label(kLeft + 5, y, u("Mérések eredményei:"));
    y += 20;
    f.label(kLeft + 5, y, u("Hozott intézkedések:"));
    y += 20;
    f.label(kLeft, y, u("3. A megbetegedés, fokozott expozíció oka (több válasz is adható):"));
    y += 7;
    f.label(kLeft + 5, y, u("Műszaki megelőzés"), 10, true);
    f.label(kLeft + 95, y, u("Egyéni védelem"), 10, true);
    y += 6;
    // The captions are matched to the column arrays below by index alone, so an entry inserted or
    // moved in one has to be changed in the other too. The loop runs over the five personal
    // entries, and its i < 4 check keeps it within the four technical ones.
    const char *technical[] = {"Teljes hiánya", "Részleges jellege", "Elégtelen hatékonyság", "Egyéb:"};
    const char *personal[] = {"Teljes hiánya", "Nem megfelelő mennyisége", "Nem megfelelő minősége",
                              "Használatának elmulasztása", "Egyéb (szövegesen ismertetendő)"};
    static const char *const tech[] = {"_3_megelozes1", "_3_megelozes2", "_3_megelozes3", "_3_megelozes4"};
    static const char *const ev[] = {"_3_evedelem1", "_3_evedelem2", "_3_evedelem3", "_3_evedelem4", "_3_evedelem5"};
    for (int i = 0; i < 5; ++i) {
        if (i < 4) {
            f.box(kLeft + 5, y + i * 6, flag(tech[i]));
            f.label(kLeft + 10, y + i * 6, u(technical[i]));
        }
        f.box(kLeft + 95, y + i * 6, flag(ev[i]));
        f.label(kLeft + 100, y + i * 6, u(personal[i]));
    }
    // These offsets follow the rows of 6 above: 18 = 3 * 6 puts the text beside the fourth
    // technical box, "Egyéb:", while 30 = 5 * 6 puts the other one on a line of its own below the
    // fifth personal box. Adding a row means moving them.
    f.value(kLeft + 25, y + 18, 60, [this] { return exp("_3_megelozesegyeb"); }, 9).caption = u("Műszaki megelőzés, egyéb:");
    f.value(kLeft + 100, y + 30, 80, [this] { return exp("_3_evedelemegyeb"); }, 9).caption =
        u("Egyéni védelem, egyéb (szövegesen ismertetendő):");
}

void NotificationPrintouts::buildSheetPage2()
{
    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(InvestigationSecondPage));
    const auto flag = [this](const char *column) {
        return [this, column] {
            return notification_.active() && !notification_.isEmpty() &&
                   notification_.fieldByName(QString::fromLatin1(column)).asBoolean();
        };
    };
    double y = 12;
    // The third member is the column of the frequency in months; nullptr marks the question that
    // has none, and its frequency boxes are then not drawn.
    const std::tuple<const char *, const char *, const char *> checks[] = {
        {"4. Előzetes orvosi alkalmassági vizsgálatok történtek:", "_4_elozetes", "_4_elozetesgyakori"},
        {"5. Időszakos orvosi alkalmassági vizsgálatok:", "_5_idoszakos", "_5_idoszakosgyakori"},
        {"6. A munkavállaló magatartásával hozzájárult-e a megbetegedés (fokozott expozíció) kialakulásához?",
         "_6_hozzajarul", nullptr}};
    for (const auto &[caption, column, frequency] : checks) {
        f.memo(kLeft, y, kWidth, 10, [t = u(caption)] { return t; });
        y += 10;
        const auto yes = flag(column);
        f.box(kLeft + 5, y, yes);
        f.label(kLeft + 10, y, u("Igen"));
        // "Nem" is the negation of the same getter, so the pair can't both be ticked or both be
        // empty.
        f.box(kLeft + 25, y, [yes] { return !yes(); });
        f.label(kLeft + 30, y, u("Nem"));
        if (frequency) {
            f.label(kLeft + 50, y, u("Gyakorisága (hónapokban):"));
            // The frequency is printed only with a "yes": "6" gives 06, an empty value two blanks,
            // and with a "no" a number left in the column isn't shown.
            boxes(f, kLeft + 95, y - 1, 2, [this, yes, c = frequency] { return yes() ? bejelentes::Frequency(exp(c)) : QString(); });
        }
        y += 9;
    }
    f.label(kLeft, y, u("7. A kivizsgálást követő intézkedés formája:"));
    y += 7;
    const char *measures[] = {"Intézkedési terv", "Határozati intézkedés", "Bírságolás (és összege)", "Egyéb",
                              "Nem történt intézkedés (ebben az esetben indokolás is szükséges)"};
    // The position in the list is the measure's number, so the captions must stay in the order of
    // the stored codes. "3 - Bírságolás (és összege)" gives 3 and ticks the box at i = 2; an item
    // that matches none gives 0, and no box is ticked.
    for (int i = 0; i < 5; ++i) {
        f.box(kLeft + 5, y, [this, n = i + 1] { return bejelentes::MeasureNumber(exp("_7_intezkedes")) == n; });
        f.label(kLeft + 10, y, u(measures[i]));
        // The amount of the fine belongs on the line of the third measure, so it is added before y
        // moves on. It is printed from its own column, whichever measure is ticked.
        if (i == 2)
            f.value(kLeft + 60, y, 50, [this] { return exp("_7_birsag"); }).caption = u("Bírságolás (és összege):");
        y += 6;
    }
    f.label(kLeft, y, u("Indokolás:"));
    f.value(kLeft + 22, y, 158, [this] { return exp("_7_intezkedesindok"); }).caption = u("Indokolás:");
    y += 9;
    f.label(kLeft, y, u(" 8. A kivizsgálás során hozott intézkedés tartalmi ismertetése:"));
    // The memo starts 6 below its heading and is 50 high, so the step of 60 leaves 4 units before
    // item 9. A higher memo needs a larger step, since nothing here adjusts y to the length of the
    // text.
    f.memo(kLeft, y + 6, kWidth, 50, [this] { return exp("_8_intezkedes"); }).caption =
        u("8. A kivizsgálás során hozott intézkedés tartalmi ismertetése:");
    y += 60;
    f.label(kLeft, y, u("9. Az esemény körülményeinek és a kivizsgálás tapasztalatainak részletes ismertetése:"));
    f.memo(kLeft, y + 6, kWidth, 70, [this] { return exp("_9_korulmenyek"); }).caption =
        u("9. Az esemény körülményeinek és a kivizsgálás tapasztalatainak részletes ismertetése:");
}

} // namespace zenka
