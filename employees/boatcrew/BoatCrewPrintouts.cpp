/*
 * Lays out three boat crew documents on five report pages and hands each out as a composite for
 * preview. All pages are built once in the constructor; what is stored for the data is mostly
 * lambdas that read the sheet, declaration, baseline or current employee when a page prints, so a
 * change of record needs no rebuilding. Those lambdas capture this, so the object has to stay in
 * place for as long as its reports are used. The declaration also puts its data behind
 * personalDataShown() and answersShown(), so the same pages can come out with or without it.
 */
#include "employees/boatcrew/BoatCrewPrintouts.h"

#include "core/TextRoutines.h"
#include "core/PreviewReport.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/boatcrew/DeclarationItems.h"
#include "platform/db/Dataset.h"

#include <tuple>

namespace zenka {

namespace {
// Captions hold accented letters and are decoded as UTF-8; the column names passed as plain
// characters are ASCII, which is why fromLatin1 is enough for them elsewhere.
QString u(const char *text) { return QString::fromUtf8(text); }
// Left edges of the two columns. A full-width text of 180 that starts at kLeft ends at 195, so
// widths have to be rechecked when either constant moves.
constexpr double kLeft = 15;
constexpr double kMid = 108;

} // namespace

BoatCrewPrintouts::BoatCrewPrintouts(db::Dataset &sheet, db::Dataset &declaration, db::Dataset &baseline)
    : sheet_(sheet), declaration_(declaration), baseline_(baseline)
{
    // Pairs each page with its report name, so that a page and its name are changed in one place.
    const std::pair<report::Report *, const char *> names[] = {
        {&MasterSheetFirstPage, "QuickRep1"}, {&MasterSheetSecondPage, "QuickRep2"}, {&CertificatePage, "QuickRep3"},
        {&DeclarationFirstPage, "QuickRep4"}, {&DeclarationSecondPage, "QuickRep5"}};
    for (const auto &[r, n] : names)
        r->name = QString::fromLatin1(n);
    // The titles the forms print, which head their continuations.
    MasterSheetFirstPage.title = MasterSheetSecondPage.title = u("Hajós egészségügyi törzslap");
    CertificatePage.title = u("Orvosi igazolás belvízi hajós egészségi alkalmasságának minősítéséről");
    DeclarationFirstPage.title = DeclarationSecondPage.title = u("A munkavállaló nyilatkozata az egészségi állapotáról");
    // The pages are filled first and joined to their composites afterwards; within the two-page
    // documents the first page is added before the second.
    buildSheet();
    buildCertificate();
    buildDeclaration();
    MasterSheetPrintout.add(MasterSheetFirstPage);
    MasterSheetPrintout.add(MasterSheetSecondPage);
    CertificatePrintout.add(CertificatePage);
    DeclarationPrintout.add(DeclarationFirstPage);
    DeclarationPrintout.add(DeclarationSecondPage);
}

BoatCrewPrintouts::~BoatCrewPrintouts() = default;

// Declaration leaves the switch by break and reaches the last return, which gives every path a
// result; a value outside the three cases would get the declaration too.
report::CompositeReport &BoatCrewPrintouts::composite(Document which)
{
    switch (which) {
    case Document::Sheet:
        return MasterSheetPrintout;
    case Document::Certificate:
        return CertificatePrintout;
    case Document::Declaration:
        break;
    }
    return DeclarationPrintout;
}

void BoatCrewPrintouts::preview(Document which, QWidget *parent) { PreviewReport(composite(which), parent); }

QString BoatCrewPrintouts::sheet(const char *field) const { return PrintedForm::text(sheet_, QString::fromLatin1(field)); }

// CurrentEmployee() is called only after HasCurrentEmployee() has agreed. With no employee
// selected each of these fields is simply empty, and the rest of the form still prints.
QString BoatCrewPrintouts::employee(const char *field) const
{
    return HasCurrentEmployee() ? PrintedForm::text(CurrentEmployee(), QString::fromLatin1(field)) : QString();
}

// An empty isz blanks the whole address, even when telepules or cim hold text, so no partial
// address is printed.
QString BoatCrewPrintouts::EmployeeAddress() const
{
    if (employee("isz").isEmpty())
        return {};
    return PrintedForm::joined({employee("isz"), employee("telepules"), employee("cim")});
}

// Follows the same rule as the address: without feorszam the line stays empty, whatever feorszoveg
// holds.
QString BoatCrewPrintouts::JobLine() const
{
    if (sheet("feorszam").isEmpty())
        return {};
    return PrintedForm::joined({sheet("feorszam"), sheet("feorszoveg")});
}

// Puts a caption and its value on one line and returns the y of the next line, 6 further down. For
// two fields side by side, callers ignore the result of the left call and take that of the right
// one; taking both would set the right field a line lower. The drawn caption keeps its leading
// spaces, which indent sub-items such as " Pupilla:", while the copy stored with the value is
// trimmed.
double BoatCrewPrintouts::captioned(PrintedForm &f, double x, double y, const QString &caption,
                                    std::function<QString()> value, double valueX, double width)
{
    f.label(x, y, caption);
    f.value(valueX, y, width, std::move(value)).caption = caption.trimmed();
    return y + 6;
}

// The personal data block of the master sheet and the declaration.
double BoatCrewPrintouts::personalData(PrintedForm &f, double y, const std::function<bool()> &shown)
{
    // The test is copied into each value's lambda, because the lambdas live on after this function
    // and its reference parameter are gone. It is asked anew whenever a value is read, and a
    // refusal gives an empty text while the captions stay.
    const auto emp = [this, shown](const char *c) { return [this, shown, c] { return shown() ? employee(c) : QString(); }; };
    const auto sh = [this, shown](const char *c) { return [this, shown, c] { return shown() ? sheet(c) : QString(); }; };
    // The left column's values end before the right column's captions.
    const double leftWidth = kMid - kLeft - 42;
    // With kLeft 15 and kMid 108, leftWidth is 51: these values run from 55 to 106 and stop 2
    // short of the right column.
    captioned(f, kLeft, y, u("Név:"), emp("nev"), kLeft + 40, leftWidth);
    y = captioned(f, kMid, y, u("Születési idő:"), emp("datum_szuletes"), kMid + 40, 45);
    captioned(f, kLeft, y, u("Neme:"), emp("neme"), kLeft + 40, leftWidth);
    y = captioned(f, kMid, y, u("Születési hely:"), emp("szuletes_hely"), kMid + 40, 45);
    captioned(f, kLeft, y, u("Állampolgársága:"), sh("allampolgarsag"), kLeft + 40, leftWidth);
    y = captioned(f, kMid, y, u("Anyja neve:"), emp("anyn"), kMid + 40, 45);
    y = captioned(f, kLeft, y, u("Lakcím:"), [this, shown] { return shown() ? EmployeeAddress() : QString(); }, kLeft + 40, 140);
    y = captioned(f, kLeft, y, u("Foglalkozása:"), [this, shown] { return shown() ? JobLine() : QString(); }, kLeft + 40, 140);
    captioned(f, kLeft, y, u("Szolgálati könyv száma:"), emp("hajo_szkonyvsz"), kLeft + 45, 45);
    // The block takes six lines of 6, so the result is y + 36: the master sheet starts it at 31
    // and goes on at 67, the declaration starts at 22 and goes on at 58.
    return captioned(f, kMid, y, u("Hajó típusa:"), sh("tipusa"), kMid + 40, 45);
}

// ------------------------------------------------------------------ master sheet

void BoatCrewPrintouts::buildSheet()
{
    // personalData() expects a test; the master sheet has no blank variant, so it passes one that
    // agrees every time.
    const auto always = [] { return true; };
    const auto sh = [this](const char *c) { return [this, c] { return sheet(c); }; };
    const auto base = [this](const char *c) { return [this, c] { return PrintedForm::text(baseline_, QString::fromLatin1(c)); }; };

    // The reference is to the form that the unique_ptr owns, not to the element of forms_, so it
    // stays valid when the second page is added further down.
    auto &p1 = *forms_.emplace_back(std::make_unique<PrintedForm>(MasterSheetFirstPage));
    // The master sheet is the practice's own record: its pages grow with
    // what was typed, so the signatures stand below every line they sign.
    p1.page().keepTogether = false;
    p1.label(60, 12, u("HAJÓS EGÉSZSÉGÜGYI TÖRZSLAP"), 14, true);
    p1.label(kLeft, 24, u("1. Személyi adatok"), 11, true);
    double y = personalData(p1, 31, always);
    p1.label(kLeft, y + 2, u("2. A munkaköri alkalmasság vizsgálata: "), 11, true);
    p1.value(kLeft + 80, y + 2, 80, sh("fajta"), 11).caption = u("2. A munkaköri alkalmasság vizsgálata:");
    y += 10;
    p1.label(kLeft, y, u("A látás vizsgálata"), 10, true);
    p1.label(kLeft, y + 6, u("Látásélesség"));
    p1.label(kLeft + 40, y + 6, u("Látásjavító eszköz nélkül"));
    p1.label(kLeft + 110, y + 6, u("Látásjavító eszközzel"));
    // The table has two groups of three eye columns, starting at 45 and 115 with a step of 22.
    // Values are 20 wide, which leaves a gap of 2 between neighbours.
    const char *eyes[] = {"Jobb szem", "Bal szem", "Mindkét szem"};
    for (int i = 0; i < 3; ++i) {
        p1.label(kLeft + 30 + i * 22, y + 12, u(eyes[i]), 8);
        p1.label(kLeft + 100 + i * 22, y + 12, u(eyes[i]), 8);
    }
    const std::pair<const char *, const char *> ranges[] = {{"t", "Távol"}, {"k", "Közel"}};
    const char *eyeCodes[] = {"j", "b", "m"};
    double ry = y + 18;
    for (const auto &[r, caption] : ranges) {
        p1.label(kLeft, ry, u(caption));
        for (int i = 0; i < 3; ++i) {
            // Column names are put together from the parts: latas_l without or latas_e with the
            // aid, t or k for the distance, then j, b or m for the eye. The first cell reads
            // latas_ltj, the last latas_ekm. Renaming a column or changing a code in the arrays
            // therefore breaks the lookup without any compile error.
            const QString without = QStringLiteral("latas_l") + QLatin1String(r) + QLatin1String(eyeCodes[i]);
            const QString with = QStringLiteral("latas_e") + QLatin1String(r) + QLatin1String(eyeCodes[i]);
            // The drawn headings are split between rows and columns, so the value's own caption
            // has to name the distance, the eye and the aid by itself.
            const QString eye = u("Látásélesség, ") + u(caption) + QStringLiteral(", ") + u(eyes[i]);
            p1.value(kLeft + 30 + i * 22, ry, 20, [this, without] { return PrintedForm::text(sheet_, without); }).caption =
                eye + u(", látásjavító eszköz nélkül:");
            p1.value(kLeft + 100 + i * 22, ry, 20, [this, with] { return PrintedForm::text(sheet_, with); }).caption =
                eye + u(", látásjavító eszközzel:");
        }
        ry += 6;
    }
    y = ry + 2;
    p1.label(kLeft, y, u("Látótér"));
    captioned(p1, kLeft + 30, y, u("Jobb szem"), sh("latas_jobb"), kLeft + 52, 30);
    y = captioned(p1, kLeft + 90, y, u("Bal szem"), sh("latas_ball"), kLeft + 110, 30);
    y = captioned(p1, kLeft, y, u("Színlátás:"), sh("latas_szinlatas"), kLeft + 30, 40) + 2;

    p1.label(kLeft, y, u("A hallás vizsgálata"), 10, true);
    p1.label(kLeft, y + 6, u("Társalgási beszéd vizsgálat"));
    p1.label(kLeft + 40, y + 12, u("Normális"), 8);
    // The lines of this block sit at fixed offsets from one y, so the results of captioned() are
    // ignored and y moves on by 32 in one step afterwards.
    captioned(p1, kLeft, y + 18, u("Jobb fül"), sh("ful_ja"), kLeft + 40, 25);
    p1.value(kLeft + 70, y + 18, 25, sh("ful_jb")).caption = u("Társalgási beszéd vizsgálat, jobb fül:");
    captioned(p1, kLeft, y + 24, u("Bal fül"), sh("ful_ba"), kLeft + 40, 25);
    p1.value(kLeft + 70, y + 24, 25, sh("ful_bb")).caption = u("Társalgási beszéd vizsgálat, bal fül:");
    y += 32;
    p1.label(kLeft, y, u("Tiszta tónusú audiometria (a küszöbértékek dB-ben)"));
    const char *hz[] = {"500", "1000", "2000", "3000", "4000", "6000"};
    // Six frequencies stand 25 apart from x 45 to 170, with the right ear's value above the left
    // one's. The number is both the heading and the end of the column name: "500" gives ful_j500
    // and ful_b500, so the entries have to match the columns exactly.
    for (int i = 0; i < 6; ++i) {
        p1.label(kLeft + 30 + i * 25, y + 6, QString::fromLatin1(hz[i]) + QStringLiteral(" Hz"), 8);
        const QString right = QStringLiteral("ful_j") + QLatin1String(hz[i]);
        const QString left = QStringLiteral("ful_b") + QLatin1String(hz[i]);
        const QString tone = u("Tiszta tónusú audiometria, ") + QString::fromLatin1(hz[i]) + QStringLiteral(" Hz, ");
        p1.value(kLeft + 30 + i * 25, y + 12, 22, [this, right] { return PrintedForm::text(sheet_, right); }).caption =
            tone + u("jobb fül:");
        p1.value(kLeft + 30 + i * 25, y + 18, 22, [this, left] { return PrintedForm::text(sheet_, left); }).caption =
            tone + u("bal fül:");
    }
    p1.label(kLeft, y + 12, u("Jobb fül"));
    p1.label(kLeft, y + 18, u("Bal fül"));
    y += 26;

    p1.label(kLeft, y, u("Részletes vizsgálat"), 10, true);
    y += 6;
    const std::tuple<const char *, const char *, const char *> findings[] = {
        {"Magasság:", "magassag", "cm"}, {"Pulzusszám:", "pulzus", "/min"}, {"Vérnyomás:", "vernyomas", "Hgmm"},
        {"Testsúly:", "testsuly", "kg"}};
    // Fills two columns row by row: an even i goes to x 15, an odd one to x 105, and y moves only
    // after an odd i. Magasság and Pulzusszám share the first line, Vérnyomás and Testsúly the
    // second. An odd number of entries would leave y on the last line and the next field would
    // overprint it. The values come from the baseline dataset, not from the sheet.
    for (int i = 0; i < 4; ++i) {
        const auto &[caption, column, unit] = findings[i];
        const double x = kLeft + (i % 2) * 90;
        p1.label(x, y, u(caption));
        p1.value(x + 28, y, 30, base(column)).caption = u(caption);
        p1.label(x + 60, y, u(unit));
        if (i % 2)
            y += 6;
    }
    // Reads sziv of the baseline dataset; the second page prints s_sziv of the sheet, which is a
    // different column.
    y = captioned(p1, kLeft, y, u("Szívritmus:"), base("sziv"), kLeft + 28, 120) + 2;
    p1.label(kLeft, y, u("Laboratóriumi vizsgálat"), 10, true);
    p1.label(kLeft, y + 6, u("Vizeletben"));
    captioned(p1, kLeft + 30, y + 6, u("Cukor:"), sh("s_cukor"), kLeft + 45, 40);
    captioned(p1, kLeft + 90, y + 6, u("Protein:"), sh("s_protein"), kLeft + 108, 40);
    y += 16;
    const std::tuple<const char *, const char *, const char *, const char *> firstPairs[] = {
        {"Fej:", "s_fej", "Viszerek:", "s_viszer"},
        {"Arcüregek, orr, gége:", "s_orr", "Erek:", "s_erek"},
        {"Száj, íny:", "s_szaj", " Hasüreg és zsigerek:", "s_hasureg"}};
    // With nothing grown, these three lines start at y 223 and the last at 235, leaving y at 241.
    // Lines added higher up move them down by the same amount.
    for (const auto &[lc, lf, rc, rf] : firstPairs) {
        captioned(p1, kLeft, y, u(lc), sh(lf), kLeft + 45, 40);
        y = captioned(p1, kMid, y, u(rc), sh(rf), kMid + 45, 40);
    }

    // Page 2: the status continued (the skin is not printed), tests, verdicts, signature.
    auto &p2 = *forms_.emplace_back(std::make_unique<PrintedForm>(MasterSheetSecondPage));
    p2.page().keepTogether = false;
    // The second page has its own coordinates, so y starts again near the top instead of going on
    // from the first page.
    y = 15;
    const std::tuple<const char *, const char *, const char *, const char *> pairs[] = {
        {"Fülek (ált.):", "s_ful", "Sérv:", "s_serv"},
        {" Dobhártya:", "s_dobhartya", "Végbélnyílás:", "s_vegbel"},
        {" Szemek:", "s_szem", "Húgy- és ivarszervi rendszer:", "s_hugy"},
        {"Szemfenéki kép:", "s_szemfenek", "Alsó és felső végtagok:", "s_vegtag"},
        {" Pupilla:", "s_pupilla", " Gerincoszlop:", "s_gerinc"},
        {" Szemmozgások:", "s_szemmozgas", "Idegvizsgálat:", "s_ideg"},
        {"Tüdők és mellkas:", "s_tudo", "Pszichiátriai vizsgálat:", "s_pszicho"},
        {" Mellvizsgálat:", "s_mell", "Külső megjelenés:", "s_kulso"},
        {"Szív:", "s_sziv", "Egyéb:", "s_egyeb"}};
    // The right values start 5 further right than on the first page, to clear longer captions such
    // as "Húgy- és ivarszervi rendszer:", and are 5 narrower, so both pages end them at 193.
    for (const auto &[lc, lf, rc, rf] : pairs) {
        captioned(p2, kLeft, y, u(lc), sh(lf), kLeft + 45, 40);
        y = captioned(p2, kMid, y, u(rc), sh(rf), kMid + 50, 35);
    }
    y += 2;
    // The X-ray date and result have no field behind them: only captions and ruled lines are
    // printed.
    p2.label(kLeft, y, u("Mellkasröntgen vizsgálat időpontja (év/hó/nap) "));
    p2.line(kLeft + 85, y + 4.5, 60);
    p2.label(kLeft, y + 6, u("Eredménye:"));
    p2.line(kLeft + 25, y + 10.5, 120);
    y += 14;
    p2.label(kLeft, y, u("Egyéb diagnosztikai vizsgálat(ok) és eredménye(i):"), 10, true);
    y += 6;
    // Four numbered pairs of columns, egyeb_nev1 with egyeb_eredmeny1 up to 4, are each joined
    // into one text. The names are captured by copy because they end with each turn of the loop.
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("egyeb_nev%1").arg(i), result = QStringLiteral("egyeb_eredmeny%1").arg(i);
        p2.value(kLeft, y, 180, [this, name, result] {
            return PrintedForm::text(sheet_, name) + QStringLiteral(": ") + PrintedForm::text(sheet_, result);
        }, 10, false).caption = u("Egyéb diagnosztikai vizsgálat(ok) és eredménye(i):");
        y += 5;
    }
    y += 2;
    p2.label(kLeft, y, u("A vizsgáló orvos megjegyzései:"));
    p2.memo(kLeft + 55, y, 125, 10, sh("megjegyzes")).caption = u("A vizsgáló orvos megjegyzései:");
    y = captioned(p2, kLeft, y + 11, u("Oltási állapot feljegyezve:"), sh("oltas"), kLeft + 55, 30) + 2;
    p2.label(kLeft, y, u("3. A munkaköri alkalmasság minősítése"), 11, true);
    // The sentence is put together at print time because it contains the employee's name. It takes
    // y + 6 to y + 16, and the verdict from belviz_tengeri follows at y + 17 as its ending, so the
    // two have to stay next to each other.
    p2.memo(kLeft, y + 6, 180, 10, [this] {
        return QStringLiteral("A ") + employee("nev") +
               u(" nevű vizsgált személy nyilatkozata, klinikai vizsgálataim és a fenti diagnosztikai vizsgálati"
                 " eredmények alapján nevezett munkavállaló");
    }).caption = u("3. A munkaköri alkalmasság minősítése");
    p2.value(kLeft, y + 17, 80, sh("belviz_tengeri")).caption = u("3. A munkaköri alkalmasság minősítése");
    y += 24;
    const std::pair<const char *, const char *> verdicts[] = {
        {"Fedélzeti szolgálatra", "alkalmas_fedelzet"}, {"Gépszolgálatra", "alkalmas_gep"},
        {"Segédszolgálatra", "alkalmas_seged"}, {"Kedvtelési célú vízijármű vezetésére", "alkalmas_kedvteles"}};
    // Four columns 45 apart with values 43 wide: the last starts at 150 and ends at 193, so a
    // fifth verdict would not fit on this line.
    for (int i = 0; i < 4; ++i) {
        p2.label(kLeft + i * 45, y, u(verdicts[i].first), 8);
        p2.value(kLeft + i * 45, y + 5, 43, sh(verdicts[i].second)).caption = u(verdicts[i].first) + QLatin1Char(':');
    }
    y = captioned(p2, kLeft, y + 12, u("Látásjavító eszköz szükséges: "), sh("latas_eszkoz"), kLeft + 55, 30) + 2;
    p2.label(kLeft, y, u("4. A vizsgáló orvos intézkedése"), 11, true);
    p2.memo(kLeft, y + 6, 180, 10, sh("intezkedes")).caption = u("4. A vizsgáló orvos intézkedése");
    y += 17;
    y = captioned(p2, kLeft, y, u("A munkaköri alkalmassági vizsgálat helye: "), sh("kelthely"), kLeft + 80, 80);
    y = captioned(p2, kLeft, y, u("A munkaköri alkalmassági vizsgálat időpontja: "), sh("datum_kelt"), kLeft + 80, 40);
    y = captioned(p2, kLeft, y, u("Az egészségügyi bizonyítvány lejártának időpontja"), sh("datum_ervenyes"), kLeft + 80, 40);
    y += 4;
    // With nothing grown, y is 215 here and the last signature captions stand at 268. The whole
    // closing block hangs on this y, so an extra line of 6 above it pushes them to 274.
    p2.label(kLeft + 10, y + 4, u("P.H."));
    p2.line(kMid, y + 8, 70);
    p2.value(kMid, y + 9, 70, sh("alairas_nev")).caption = u("véleményező orvos");
    p2.value(kMid, y + 14, 70, [] { return PrintedForm::stampNumber(false); }, 10, false).caption = u("véleményező orvos");
    p2.label(kMid, y + 19, u("véleményező orvos"));
    p2.memo(kLeft, y + 27, 180, 10, [] {
        return u("A vizsgálatok és az alkalmasság értékelése a hajózási egészségi alkalmasság feltételeiről és vizsgálati"
                 " rendjéről szóló 21/2002. (XI. 8.) GKM-ESzCsM együttes rendeletben kapott felhatalmazás alapján történt.");
    }, 9);
    p2.label(kLeft, y + 39, u("Elismerem, hogy az egészségügyi törzslap tartalmával megismertettek."));
    p2.line(kLeft, y + 52, 80);
    p2.label(kLeft, y + 53, u("A vizsgált személy aláírása"));
    p2.label(kMid, y + 53, u("(A vizsgáló orvos jelenlétében kell aláírni.)"), 8);
}

// ------------------------------------------------------------------ certificate

void BoatCrewPrintouts::buildCertificate()
{
    const auto sh = [this](const char *c) { return [this, c] { return sheet(c); }; };
    const auto emp = [this](const char *c) { return [this, c] { return employee(c); }; };
    // Unlike the master sheet's pages, this one leaves keepTogether as it is.
    auto &f = *forms_.emplace_back(std::make_unique<PrintedForm>(CertificatePage));
    f.label(80, 15, u("ORVOSI IGAZOLÁS "), 14, true);
    f.label(48, 22, u("belvízi hajós egészségi alkalmasságának minősítéséről"), 12, true);
    double y = 34;
    // The left column's values end before the right column's captions.
    const double leftWidth = kMid - kLeft - 27;
    // The captions are shorter here, so the values start at 40 and leftWidth is 66; they end at
    // 106, again 2 before the right column.
    captioned(f, kLeft, y, u("Név:"), emp("nev"), kLeft + 25, leftWidth);
    y = captioned(f, kMid, y, u("Szül. helye:"), emp("szuletes_hely"), kMid + 25, 55);
    captioned(f, kLeft, y, u("Ideje:"), emp("datum_szuletes"), kLeft + 25, leftWidth);
    y = captioned(f, kMid, y, u("Útlevélszám:"), emp("utlevel"), kMid + 25, 55) + 3;
    f.label(kLeft, y, u("I. Látási követelmények"), 11, true);
    f.label(kLeft + 80, y + 6, u("Jobb szem"));
    f.label(kLeft + 130, y + 6, u("Bal szem"));
    y += 12;
    // The list is taken into a local vector so that the result line can be appended for this page
    // alone and go through the same loop as the requirements. Each further requirement moves
    // everything below it down by 6.
    std::vector<boatcrew::VisionRequirement> rows = boatcrew::VisionRequirements();
    rows.push_back({QStringLiteral("A vizsgálat eredménye"), QStringLiteral("latas_eredmenyj"), QStringLiteral("latas_eredmenyb")});
    for (const boatcrew::VisionRequirement &r : rows) {
        f.label(kLeft, y, r.caption);
        // The column names are copied into the lambdas, since rows is gone by the time the page
        // prints.
        f.value(kLeft + 80, y, 45, [this, c = r.right] { return PrintedForm::text(sheet_, c); }).caption =
            r.caption + u(", jobb szem:");
        f.value(kLeft + 130, y, 45, [this, c = r.left] { return PrintedForm::text(sheet_, c); }).caption =
            r.caption + u(", bal szem:");
        y += 6;
    }
    y += 2;
    f.memo(kLeft, y, 180, 10, [] { return u("II. Hallás: A halláskárosodás meghaladja a 30 dB-t 500, 1000 és 2000 Hz frekvenciánál:"); });
    y += 11;
    captioned(f, kLeft, y, u("Jobb fül:"), sh("ful_jkar"), kLeft + 25, 30);
    y = captioned(f, kMid, y, u("Bal fül:"), sh("ful_bkar"), kMid + 25, 30);
    y = captioned(f, kLeft, y, u("Hallókészülék szükséges:"), sh("ful_keszulek"), kLeft + 50, 30);
    y = captioned(f, kLeft, y, u("A vizsgálat eredménye:"), sh("ful_eredmenykar"), kLeft + 50, 40) + 2;
    y = captioned(f, kLeft, y, u("III. 20 kg súly felemelésének képessége:"), sh("teheremeles"), kLeft + 75, 30) + 2;
    f.label(kLeft, y, u("IV. A részletes vizsgálatok eredményei:"));
    f.memo(kLeft, y + 6, 180, 14, sh("reszletes_eredmeny")).caption = u("IV. A részletes vizsgálatok eredményei:");
    y += 22;
    // The sentence serves twice, as the printed heading above the field and as the field's own
    // caption, so both stay the same.
    const QString diseases = u("V. Betegségek vagy testi fogyatékosságok, amelyek a hajós munkavégző képességét korlátozzák:");
    f.memo(kLeft, y, 180, 10, [diseases] { return diseases; });
    f.memo(kLeft, y + 11, 180, 14, sh("betegsegek")).caption = diseases;
    y += 27;
    f.label(kLeft, y, u("Felülvizsgálat a Repülési, Hajózási és Tengerészeti Egészségügyi Központban: "));
    f.value(kLeft + 140, y, 40, sh("felulvizsgalat")).caption =
        u("Felülvizsgálat a Repülési, Hajózási és Tengerészeti Egészségügyi Központban:");
    y += 8;
    f.label(kLeft, y, u("A belvízi hajós egészségi alkalmasságának orvosi minősítése"), 11, true);
    y += 7;
    // Only three verdicts are printed here; alkalmas_kedvteles appears on the master sheet alone.
    // That leaves room for a step of 60 and values 55 wide, the last ending at 190.
    const std::pair<const char *, const char *> verdicts[] = {
        {"Fedélzeti szolgálatra", "alkalmas_fedelzet"}, {"Gépszolgálatra", "alkalmas_gep"}, {"Segédszolgálatra", "alkalmas_seged"}};
    for (int i = 0; i < 3; ++i) {
        f.label(kLeft + i * 60, y, u(verdicts[i].first));
        f.value(kLeft + i * 60, y + 5, 55, sh(verdicts[i].second)).caption = u(verdicts[i].first) + QLatin1Char(':');
    }
    y += 14;
    // Place and date share one value. The returned y is not needed, because the signature block
    // below is placed by offsets from the current one.
    captioned(f, kLeft, y, u("Kelt:"), [this] { return JoinedParts({sheet("kelthely"), sheet("datum_kelt")}); },
              kLeft + 12, 90);
    f.label(kLeft + 10, y + 10, u("P.H."));
    f.line(kMid, y + 12, 70);
    f.value(kMid, y + 13, 70, sh("alairas_nev")).caption = u("véleményező orvos");
    f.value(kMid, y + 18, 70, [] { return PrintedForm::stampNumber(true); }, 10, false).caption = u("véleményező orvos");
    f.label(kMid, y + 23, u("véleményező orvos"));
}

// ------------------------------------------------------------------ declaration

void BoatCrewPrintouts::buildDeclaration()
{
    // Two separate tests run through the whole form. The personal data block and the free texts
    // kond_reszlet, megjegyzes and gyogyszer ask the first; the tick boxes, the place and date and
    // the witness's name ask the second. Being lambdas, they are asked when the page prints, not
    // while it is built.
    const auto personal = [this] { return personalDataShown(); };
    const auto answers = [this] { return answersShown(); };
    // The test comes before the field is read, so a hidden value never touches the declaration
    // dataset.
    const auto ny = [this](const char *c, std::function<bool()> shown) {
        return [this, c, shown] { return shown() ? PrintedForm::text(declaration_, QString::fromLatin1(c)) : QString(); };
    };
    const auto placeDate = [this, answers] {
        // Besides the test, the dataset has to be open and hold a row before the two fields are
        // read; otherwise the line after "Kelt:" stays empty.
        if (!answers() || !declaration_.active() || declaration_.isEmpty())
            return QString();
        return JoinedParts({PrintedForm::text(declaration_, QStringLiteral("kelthely")),
                            PrintedForm::text(declaration_, QStringLiteral("datum_kelt"))});
    };
    const auto &items = boatcrew::DeclarationItems();
    // This helper captures by reference and may only be used inside this function. The lambdas it
    // hands to the form hold their own copies of the column and the caption, as they are called
    // much later. The box depends on the answers test, while the question beside it prints either
    // way.
    const auto item = [&](PrintedForm &f, int i, double x, double y, double width) {
        const QString column = items[i].column;
        f.box(x, y, [this, column] { return PrintedForm::flag(declaration_, column); }, answers);
        f.memo(x + 5, y, width, 9, [caption = items[i].caption] { return caption; }, 8);
    };

    auto &p1 = *forms_.emplace_back(std::make_unique<PrintedForm>(DeclarationFirstPage));
    p1.label(30, 12, u("A MUNKAVÁLLALÓ NYILATKOZATA AZ EGÉSZSÉGI ÁLLAPOTÁRÓL"), 13, true);
    double y = personalData(p1, 22, personal);
    p1.label(kLeft, y + 1, u("A vizsgált személy nyilatkozata "), 10, true);
    p1.label(kLeft, y + 6, u("(A kitöltéshez az egészségügyi személyzet felajánlja segítségét)"), 8);
    p1.label(kLeft, y + 11, u("Van-e Önnek az alábbiak közül korábban előfordult betegsége, problémája?"));
    p1.label(kLeft, y + 17, u("Kondicíó"), 10, true);
    p1.label(kMid, y + 17, u("Kondicíó"), 10, true);
    y += 23;
    // Questions 0 to 18 fill the left column and 19 to 36 the right, 5 apart: question 18 stands
    // at y + 90, question 19 back at y beside question 0. The layout relies on the order of
    // DeclarationItems(), so inserting an entry shifts all later questions, also across the two
    // pages.
    for (int i = 0; i < 37; ++i) {
        const bool left = i < 19;
        item(p1, i, left ? kLeft : kMid, y + (left ? i : i - 19) * 5, 85);
    }
    // The left column is the longer one, so its 19 lines set the height, plus a gap of 2.
    y += 19 * 5 + 2;
    const QString details = u("Amennyiben a fenti kérdések bármelyikére igenlő választ adott, kérjük, részletezze azt:");
    p1.label(kLeft, y, details, 9);
    p1.memo(kLeft, y + 5, 180, 14, ny("kond_reszlet", personal)).caption = details;
    y += 21;
    p1.label(kLeft, y, u("Kiegészítő kérdések"), 10, true);
    y += 6;
    // Questions 37 to 44 run over the full width, one below the other. Question 45 follows on the
    // second page, so the list needs at least 46 entries; nothing here checks its length.
    for (int i = 37; i < 45; ++i) {
        item(p1, i, kLeft, y, 175);
        y += 5.5;
    }

    auto &p2 = *forms_.emplace_back(std::make_unique<PrintedForm>(DeclarationSecondPage));
    y = 15;
    p2.label(kLeft, y, u("Megjegyzések: "));
    p2.memo(kLeft + 28, y, 152, 16, ny("megjegyzes", personal)).caption = u("Megjegyzések:");
    y += 20;
    item(p2, 45, kLeft, y, 175);
    y += 7;
    const QString medicines =
        u("Amennyiben igen, tüntesse fel a szedett gyógyszerek jegyzékét, az adagolást és az okot, amiért szednie kell. ");
    p2.memo(kLeft, y, 180, 10, [medicines] { return medicines; }, 9);
    // The field starts right below the 10-high instruction and is 20 high, so it ends at y + 30, 4
    // before the next block. The instruction ends in a space, hence the trimming for the caption.
    p2.memo(kLeft, y + 10, 180, 20, ny("gyogyszer", personal)).caption = medicines.trimmed();
    y += 34;
    // The statement and the consent, each signed with its place and date.
    const char *const statements[] = {
        "Ezennel  igazolom,  hogy  a  fenti  nyilatkozat  legjobb  tudomásom szerint a valóságnak megfelel. Tudatában"
        " vagyok, hogy  tények  és  adatok  elhallgatása,  vagy  valótlan  adatok  közlése a hajózás biztonságát"
        " veszélyeztetheti és az engedély visszavonását eredményezi.",
        "Ezennel  hozzájárulok,  hogy  a  munkaköri  alkalmasságomat minősítő szakorvosok más egészségügyi"
        " intézmények rám vonatkozó valamennyi egészségügyi feljegyzését megtekinthessék."};
    // Each turn takes 38: 18 for the statement and 20 for its place, date and signature line. Both
    // statements print the same place and date. The text is decoded once and kept inside the
    // lambda.
    for (const char *statement : statements) {
        p2.memo(kLeft, y, 180, 16, [t = u(statement)] { return t; }, 9);
        y += 18;
        captioned(p2, kLeft, y, u("Kelt: "), placeDate, kLeft + 12, 90);
        p2.line(kMid, y + 10, 70);
        p2.label(kMid, y + 11, u("A vizsgált személy aláírása"));
        y += 20;
    }
    p2.label(kLeft, y, u("Tanú neve (A név gépírással vagy nyomtatott betűvel.):"));
    // The printed label also explains how to fill the line in, so the value gets a shorter caption
    // of its own.
    p2.value(kLeft + 95, y, 85, ny("tanunev", answers)).caption = u("Tanú neve:");
    p2.line(kMid, y + 14, 70);
    p2.label(kMid, y + 15, u("Tanú aláírása"));
}

} // namespace zenka
