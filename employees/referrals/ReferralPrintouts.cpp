/*
 * Lays out the printed medical referral forms and picks which of them a print contains. The
 * constructor builds the pages once. Each build method opens its page through page(), then places
 * fixed labels and value texts from the top down, in millimetres, with a running y that the block
 * helpers return or the method advances. Values are stored as callbacks and read from the
 * datasets, the current employee, the owner and the user when the page prints, so a built page
 * serves whatever row is current then. SelectPages() then fills the composite with the pages of
 * one form code. The stamp number texts are collected in a shared list while building, and each
 * page switches them before it prints.
 */
#include "employees/referrals/ReferralPrintouts.h"

#include "core/TextRoutines.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/FormTexts.h"
#include "employees/FormValue.h"
#include "core/users/CurrentUser.h"

namespace zenka::referral {

namespace {
const report::Font kPlain(QStringLiteral("Tahoma"), 10);
const report::Font kBold(QStringLiteral("Tahoma"), 10, true);
const report::Font kSmall(QStringLiteral("Tahoma"), 8);
const report::Font kGrid(QStringLiteral("Tahoma"), 7);
const report::Font kTitle(QStringLiteral("Tahoma"), 14, true);
constexpr double kLeft = 20;
constexpr double kRight = 190;
// 170 mm, which leaves 20 mm on either side of an A4 page. Helpers take positions in absolute page
// millimetres, so a value placed at kLeft + 35 must be kWidth - 35 wide to end at kRight.
constexpr double kWidth = kRight - kLeft;
// Pages O1 and O2 are the two sides of one form; O2 prints no title of its own.
const QString kOccupationalTitle = QStringLiteral("Beutalás munkaköri orvosi alkalmassági vizsgálatra");
constexpr double kLine = 6;   // mm between the lines of a block

// The risk rows of page O1: number and caption ("/" separates printed lines).
struct RiskRow {
    // UTF-8 text, because the captions hold Hungarian letters. riskGrid() converts it with
    // fromUtf8 before it reaches a cell.
    const char *number;
    // A "/" here is a line break and cannot be printed as a character: "Kényszertesthelyzet
    // (görnyedés, /guggolás)" prints on two lines.
    const char *caption;
};
// The left grid's 16 rows, one more column of them following in kRightRisks. The numbers are plain
// text, so inserting a row means renumbering the following ones by hand, across both arrays.
const RiskRow kLeftRisks[] = {
    {"1.", "Kézi anyagmozgatás"},
    {"1.1.", "5 kp-20 kp"},
    {"1.2.", ">20 kp-50 kp"},
    {"1.3.", ">50 kp"},
    {"2.", "Fokozott baleseti veszély (magas-/ban végzett, villamos üzemi, /feszültség alatti munka), /"
           "egyéb: .........................................../..........................................."},
    {"3.", "Kényszertesthelyzet (görnyedés, /guggolás)"},
    {"4.", "Ülés"},
    {"5.", "Állás"},
    {"6.", "Járás"},
    {"7.", "Terhelő munkahelyi klíma (meleg, /hideg, nedves, változó)"},
    {"8.", "Zaj"},
    {"9.", "Ionizáló sugárzás"},
    {"10.", "Nem-ionizáló sugárzás"},
    {"11.", "Helyileg ható vibráció"},
    {"12.", "Egésztest vibráció"},
    {"13.", "Ergonómiai tényezők"},
};
const RiskRow kRightRisks[] = {
    {"14.", "Porok, megnevezve:"},
    {"15.", "Vegyi anyagok, megnevezve: "},
    {"16.", "Járványügyi érdekből kiemelt munkakör"},
    {"17.", "Fertőzésveszély"},
    {"18.", "Fokozott pszichés terhelés"},
    {"19.", "Képernyő előtt végzett munka"},
    {"20.", "Éjszakai műszakban végzett munka"},
    {"21.", "Pszichoszociális tényezők"},
    {"22.", "Egyéni védőeszk. általi terhelés"},
    {"23.", "Egyéb:"},
};

// One column of the risk grid at (x, y): the head "A munkaidő" over the two
// tick columns, the two-line column heads, then the rows, nothing ticked.
template <size_t N>
void riskGrid(report::Band &b, double x, double y, const RiskRow (&rows)[N])
{
    // The columns add up to 85 mm. buildO1() places the second grid 87 mm to the right of the
    // first, which leaves a 2 mm gap, so widening a column here needs a change there too.
    const std::vector<double> widths = {14, 49, 11, 11};
    // The head is as tall as its line and padding, and the grid starts below
    // it, so the two move down together when a value above them wraps.
    constexpr double headHeight = 5;
    // Starts after the first two columns, at x + 63, and is 22 mm wide, so it spans exactly the
    // two tick columns.
    report::Text &head = b.addCell(x + widths[0] + widths[1], y, widths[2] + widths[3], headHeight, QStringLiteral("A munkaidő"), kGrid);
    head.align = Qt::AlignHCenter;
    // The extra 0.5 mm keeps the grid's top off the head cell. The first row therefore starts 5.5
    // mm below y.
    report::Table &t = b.addTable(x, y + headHeight + 0.5, widths, kGrid);
    const int h = t.addRow(7);
    const QStringList heads = {QStringLiteral("Kockázat\njelzése"), QStringLiteral("Megnevezése"),
                               QStringLiteral("Egé-\nszében"), QStringLiteral("Egyré-\nszében")};
    for (int c = 0; c < 4; ++c) {
        // The heads carry their own line breaks and hyphens, fitted to the narrow columns. The
        // loop's limit of 4 has to match both this list and the widths.
        t.cell(h, c).text = heads[c];
        t.cell(h, c).align = Qt::AlignHCenter;
    }
    for (const RiskRow &r : rows) {
        const int i = t.addRow(4.5);
        // Only cells 0 and 1 are filled. The two tick columns stay empty because the form is
        // marked by hand.
        t.cell(i, 0).text = QString::fromUtf8(r.number);
        t.cell(i, 1).text = QString::fromUtf8(r.caption).replace(QLatin1Char('/'), QLatin1Char('\n'));
    }
}
} // namespace

QString IdentityDocument(const QString &szemigszam, const QString &vezengszam)
{
    // The identity card wins: when both numbers are given, the driving licence is not printed.
    if (!szemigszam.isEmpty())
        return szemigszam + QStringLiteral(" (személyi igazolvány)");
    return vezengszam + QStringLiteral(" (vezetői engedély)");
}

QString GeneralDestination(const QString &nev, const QString &isz, const QString &telepules, const QString &cim,
                           const QString &intezmenykod)
{
    // Blank parts are dropped before joining, so no doubled comma appears: "A", "1011", "" and "C"
    // give "A, 1011, C". Trimming serves only the test for blankness; a part that is kept goes in
    // with its own spaces.
    QStringList parts;
    for (const QString &part : {nev, isz, telepules, cim})
        if (!part.trimmed().isEmpty())
            parts << part;
    QString destination = parts.join(QStringLiteral(", "));
    // Without a code the label is left out as well. With a code but no address parts, the result
    // is just the label and the code.
    if (!intezmenykod.trimmed().isEmpty())
        destination += QStringLiteral("Intézménykód: ") + intezmenykod;
    return destination;
}

QString PsychologicalRequest(const QString &tipus, const QString &fokozat, const QString &csoport)
{
    // The closing "ú" is attached directly to the group's text to form a Hungarian adjective: "II.
    // csoport" becomes "II. csoportú pszichológiai vizsgálatát". The stored group must therefore
    // end in a word that can take this suffix.
    return QStringLiteral("Kérem, a nevezett ") + tipus + QStringLiteral(", ") + fokozat + QStringLiteral(", ") + csoport +
           QStringLiteral("ú pszichológiai vizsgálatát");
}

// Both datasets are kept by reference and read at print time, so they must outlive this object,
// though they need not stand on the right row yet. The page callbacks capture this, so the object
// has to stay at its address once it is built.
ReferralPrintouts::ReferralPrintouts(db::Dataset &row, db::Dataset &employer) : row_(row), employer_(employer)
{
    Referral.title = QStringLiteral("Orvosi beutalók");
    buildO1();
    buildO2();
    buildS();
    buildP();
    buildE();
    buildC();
    buildG();
}

bool ReferralPrintouts::SelectPages(const QString &code)
{
    // Cleared before the code is looked up, so an unknown code leaves an empty composite and not
    // the pages of the previous choice.
    Referral.clear();
    // The order inside a list is the print order: "1" gives page O1, then O2. There is no entry
    // for "6", so that code returns false. A new form needs an entry here as well as its own build
    // method.
    const std::pair<const char *, std::vector<report::Report *>> pages[] = {
        {"1", {&OccupationalReferralPage1, &OccupationalReferralPage2}},
        {"2", {&SecondInstanceReferral}},
        {"3", {&PsychologicalReferral}},
        {"4", {&EyeExaminationReferral}},
        {"5", {&GeneralReferral}},
        {"7", {&MedicalCertificate}},
    };
    for (const auto &[c, reports] : pages)
        if (code == QLatin1String(c)) {
            // The pages were laid out in the constructor; choosing a form only adds them to the
            // composite and rebuilds nothing.
            for (report::Report *r : reports)
                Referral.add(*r);
            return true;
        }
    return false;
}

// ------------------------------------------------------------------ pieces

report::Band &ReferralPrintouts::page(report::Report &r, const QString &name, const QString &title)
{
    r.name = name;
    // A continuation is headed by the title the form prints.
    r.title = title;
    // The stamp number follows the user's switch at every print.
    r.beforePrint = [this](report::Report &) {
        // The list is read when the page prints, so stamps that signer() adds after this callback
        // was installed are included. Each page sets the whole list, the stamps of other pages
        // too, which does no harm because they all follow the same flag.
        const bool shown = CurrentUserFlag(QStringLiteral("pecsetszam_van"));
        for (report::Text *t : stampNumbers_)
            t->visible = shown;
    };
    return r.addPageBand();
}

report::Text &ReferralPrintouts::label(report::Band &b, double x, double y, const QString &text, double width)
{
    report::Text &t = b.addLabel(x, y, text, kPlain);
    // The default width of 0 is written as well. Callers that centre a label pass a width, since
    // the alignment needs a box to work in.
    t.width = width;
    return t;
}

report::Text &ReferralPrintouts::value(report::Band &b, double x, double y, double width, const QString &caption,
                                       std::function<QString()> text, bool bold, int lines)
{
    // The caption is trimmed because some captions end in a space meant for the printed label. It
    // is not printed beside the value here; captioned() adds that label.
    report::Text &t = AddFormValue(b, x, y, width, bold ? kBold : kPlain, caption.trimmed(), lines);
    // The callback is stored, not called, so whatever it captures must still exist at print time.
    // Capture this or values, never a reference to a build method's local variable.
    t.value = std::move(text);
    return t;
}

report::Text &ReferralPrintouts::captioned(report::Band &b, double x, double y, const QString &caption, double valueX,
                                           double width, std::function<QString()> text, bool bold, int lines)
{
    // The label gets no width of its own, so a caption must be short enough to end before valueX.
    // The returned text is the value, which lets callers adjust its height or wrapping.
    label(b, x, y, caption);
    return value(b, valueX, y, width, caption, std::move(text), bold, lines);
}

QString ReferralPrintouts::row(const char *column) const { return RowText(row_, column); }

QString ReferralPrintouts::employee(const char *column) const
{
    // Reads the register's current employee and not row_, so the printed person changes with the
    // register's position, while the job and the reasons come from the referral's row.
    return EmployeeText(column);
}

// The owner's name, address and phone with the identifier beside the phone.
double ReferralPrintouts::ownerHeader(report::Band &b)
{
    // The callbacks read the owner's texts at print time, but OwnerCaption() is called while the
    // page is being built, so the continuation caption stays as it was at construction.
    value(b, kLeft, 12, kWidth, OwnerCaption(), [] { return CurrentOwnerTexts().name; });
    value(b, kLeft, 17, kWidth, OwnerCaption(), [] { return CurrentOwnerTexts().address; }, false);
    value(b, kLeft, 22, 80, OwnerCaption(), [] { return CurrentOwnerTexts().phone; }, false);
    value(b, 110, 22, kRight - 110, OwnerCaption(), [] { return CurrentOwnerTexts().antsz; }, false);
    b.addHLine(kLeft, 28, kWidth);
    // The y where the caller's own content starts, 6 mm under the line at 28. Pages with this
    // header count their positions from it, so moving the header's last line means changing this
    // value too.
    return 34;
}

// "Neve:", "Címe:", birth place and date, TAJ, the job (and the reason).
double ReferralPrintouts::personBlock(report::Band &b, double y, bool reason)
{
    struct Line {
        const char *caption;
        std::function<QString()> text;
    };
    std::vector<Line> lines = {
        {"Neve:", [this] { return employee("nev"); }},
        {"Címe:", [] { return EmployeeAddress(); }},
        {"Születési helye:", [this] { return employee("szuletes_hely"); }},
        {"Ideje:", [this] { return employee("datum_szuletes"); }},
        {"TAJ száma:", [this] { return employee("taj"); }},
        {"Munkaköre:", [this] { return row("beosztas"); }},
    };
    // Page O2 passes false because it prints the reason further down, in a place of four lines.
    if (reason)
        lines.push_back({"A vizsgálat oka:", [this] { return row("b1_oka"); }});
    for (const Line &l : lines) {
        captioned(b, kLeft, y, QString::fromUtf8(l.caption), kLeft + 35, kWidth - 35, l.text);
        y += kLine;
    }
    // The first free y below the block, 6 mm per line: from 56 with the reason, seven lines end at
    // 98; from 44 without it, six end at 80. Callers place the rest relative to this, so an added
    // line shifts their content down.
    return y;
}

void ReferralPrintouts::employerLines(report::Band &b, double y)
{
    // Two lines, 12 mm in all. Nothing is returned, so callers choose the next y themselves and
    // must leave that room.
    captioned(b, kLeft, y, QStringLiteral("Munkáltató neve:"), kLeft + 35, kWidth - 35,
              [this] { return RowText(employer_, QStringLiteral("nev")); });
    captioned(b, kLeft, y + kLine, QStringLiteral("Címe:"), kLeft + 35, kWidth - 35, [this] { return AddressText(employer_); });
}

void ReferralPrintouts::kelt(report::Band &b, double x, double y)
{
    // The place and date are joined into one value, read from the referral's row and not from
    // today's date.
    captioned(b, x, y, QStringLiteral("Kelt:"), x + 12, 100, [this] { return JoinedParts({row("kelthely"), row("datum_kelt")}); });
}

// The signing doctor's name over the stamp number and the role lines, under a line.
void ReferralPrintouts::signer(report::Band &b, double y, const QStringList &role)
{
    // 110 + 80 ends at kRight, so the block sits flush with the right margin.
    constexpr double x = 110, w = 80;   // the longest role line's width
    b.addHLine(x, y, w);
    const QString caption = role.join(QLatin1Char(' '));
    report::Text &name = value(b, x, y + 1, w, caption, [this] { return row("alairas_nev"); });
    name.align = Qt::AlignHCenter;
    report::Text &stamp = value(b, x, y + 6, w, caption, [] { return CurrentUserText(QStringLiteral("alairas_pecsetszam")); }, false);
    stamp.align = Qt::AlignHCenter;
    // Registers the text for the visibility switch that page() installs. The list holds plain
    // pointers, so the band must keep its texts in place for as long as the pages can print.
    stampNumbers_.push_back(&stamp);
    // The role lines start below the stamp number's place, which stays reserved even when the
    // number is hidden, so the layout is the same for both settings of the flag.
    double at = y + 11;
    for (const QString &line : role) {
        report::Text &t = label(b, x, at, line, w);
        t.align = Qt::AlignHCenter;
        at += 5;
    }
}

// ------------------------------------------------------------------ pages

void ReferralPrintouts::buildO1()
{
    report::Band &b = page(OccupationalReferralPage1, QStringLiteral("QuickRepO1"), kOccupationalTitle);
    // An empty box for the employer's stamp. This page prints no employer name from the data,
    // unlike O2 and S.
    b.addRect(kLeft, 10, 75, 26);
    b.addLabel(kLeft + 2, 27, QStringLiteral("A munkáltató megnevezése,"), kSmall);
    b.addLabel(kLeft + 2, 31, QStringLiteral("cégszerű bélyegzője"), kSmall);
    // The asterisk points to the first footnote below. It is added only to the printed title, so
    // the title heading a continuation goes without it.
    report::Text &title = b.addLabel(kLeft, 41, kOccupationalTitle + QLatin1Char('*'), kTitle);
    title.width = kWidth;
    title.align = Qt::AlignHCenter;
    report::Text &who = b.addLabel(kLeft, 48, QStringLiteral("(A munkáltató tölti ki)"), kSmall);
    who.width = kWidth;
    who.align = Qt::AlignHCenter;
    const double y = personBlock(b, 56, true);
    b.addLabel(kLeft, y + 2, QStringLiteral("A munkakör (munkahely) főbb egészségkárosító kockázatai**"), kBold);
    // With the person block ending at 98, the grids start at 106 and have 134 mm down to the date
    // line at 240. The left one takes 84.5 mm (5.5 for the head, 7 for the column heads, 16 rows
    // of 4.5) before any caption needs more.
    riskGrid(b, kLeft, y + 8, kLeftRisks);
    riskGrid(b, kLeft + 87, y + 8, kRightRisks);
    kelt(b, kLeft, 240);
    b.addHLine(120, 252, 70);
    report::Text &sign = b.addLabel(110, 253, QStringLiteral("munkáltató aláírása, hiteles bélyegzője"), kSmall);
    sign.width = 90;
    sign.align = Qt::AlignHCenter;
    report::Text &n1 = b.addLabel(kLeft, 268,
                                  QStringLiteral("* Időszakos alkalmassági vizsgálathoz e nyomtatvány hátoldalán lévő "
                                                 "beutaló használható."),
                                  kSmall);
    n1.width = kWidth;
    n1.wordWrap = true;
    report::Text &n2 = b.addLabel(kLeft, 273,
                                  QStringLiteral("** A megnevezett munkakörben fennálló kockázatok megfelelő rovatába X-et "
                                                 "kell írni, ahol több tényező van felsorolva, a megfelelőt is alá kell "
                                                 "húzni."),
                                  kSmall);
    n2.width = kWidth;
    n2.height = 8;
    n2.wordWrap = true;
}

void ReferralPrintouts::buildO2()
{
    report::Band &b = page(OccupationalReferralPage2, QStringLiteral("QuickRepO2"), kOccupationalTitle);
    employerLines(b, 20);
    // Ends at 80, so the reason below starts at 96 and has 18 mm before "P.H." at 114.
    const double y = personBlock(b, 44, false);
    label(b, kLeft, y + 6, QStringLiteral("Kérem nevezett munkaköri alkalmasságára vonatkozó vélemény közlését."), kWidth);
    // The reason takes the lines down to the stamp's "P.H.".
    captioned(b, kLeft, y + 16, QStringLiteral("A vizsgálat oka: "), kLeft + 35, kWidth - 35, [this] { return row("b1_oka"); },
              true, 4);
    label(b, kLeft + 10, y + 34, QStringLiteral("P.H."));
    kelt(b, kLeft, y + 46);
    b.addHLine(120, y + 56, 70);
    report::Text &sign = label(b, 120, y + 57, QStringLiteral("munkáltató aláírása"), 70);
    sign.align = Qt::AlignHCenter;
}

void ReferralPrintouts::buildS()
{
    report::Band &b = page(SecondInstanceReferral, QStringLiteral("QuickRepS"), QStringLiteral("Beutalás másodfokú munkaköri orvosi alkalmassági vizsgálatra"));
    employerLines(b, 20);
    report::Text &title =
        b.addLabel(kLeft, 40, QStringLiteral("Beutalás másodfokú munkaköri orvosi alkalmassági vizsgálatra"), kTitle);
    title.width = kWidth;
    title.align = Qt::AlignHCenter;
    title.wordWrap = true;
    title.height = 14;
    const double y = personBlock(b, 58, false);
    report::Text &ask = label(b, kLeft, y + 6,
                              QStringLiteral("Kérem nevezett munkaköri alkalmasságára vonatkozó vélemény közlését az "
                                             "alábbi indok(ok) alapján:"),
                              kWidth);
    ask.wordWrap = true;
    ask.height = 10;
    // The request sentence doubles as the heading under which an overlong reason continues. The 20
    // mm height reaches from 111 to 131, clear of "P.H." at 144.
    report::Text &reason = value(b, kLeft, y + 17, kWidth, ask.text, [this] { return row("b2_indok"); });
    reason.height = 20;
    label(b, kLeft + 10, y + 50, QStringLiteral("P.H."));
    kelt(b, kLeft, y + 62);
    signer(b, y + 76, {QStringLiteral("Kérelmező aláírása")});
}

void ReferralPrintouts::buildP()
{
    report::Band &b = page(PsychologicalReferral, QStringLiteral("QuickRepP"), QStringLiteral("ORVOSI BEUTALÓ"));
    double y = ownerHeader(b);
    // The destination's name and address print without a visible caption; "Célintézmény:" only
    // heads a continuation. Both end at 130, before the right-hand captions at 135.
    value(b, kLeft, y, 110, QStringLiteral("Célintézmény:"), [this] { return row("b3_rendelo_nev"); });
    value(b, kLeft, y + 5, 110, QStringLiteral("Célintézmény:"), [this] { return AddressText(row_, QStringLiteral("b3_rendelo_isz"),
                                                            QStringLiteral("b3_rendelo_telepules"),
                                                            QStringLiteral("b3_rendelo_cim")); },
          false);
    captioned(b, 135, y, QStringLiteral("Intézménykód:"), 162, 28, [this] { return row("b3_intezmenykod"); });
    captioned(b, 135, y + 5, QStringLiteral("Naplószám:"), 162, 28, [this] { return row("naploszam"); });
    y += 18;
    report::Text &title = b.addLabel(kLeft, y, QStringLiteral("ORVOSI BEUTALÓ"), kTitle);
    title.width = kWidth;
    title.align = Qt::AlignHCenter;
    for (const QString &line : {QStringLiteral("Lőfegyverek megszerzésére vagy tartására irányuló hatósági engedély "
                                               "kiadásához szükséges "),
                                QStringLiteral("pszichológiai alkalmassági vizsgálathoz")}) {
        y += 6;
        report::Text &t = b.addLabel(kLeft, y, line, kBold);
        t.width = kWidth;
        t.align = Qt::AlignHCenter;
    }
    y += 12;
    const std::pair<const char *, std::function<QString()>> lines[] = {
        {"Név:", [this] { return employee("nev"); }},
        {"Születési hely:", [this] { return employee("szuletes_hely"); }},
        {"Születési idő:", [this] { return employee("datum_szuletes"); }},
        {"Lakcím:", [] { return EmployeeAddress(); }},
    };
    for (const auto &[caption, text] : lines) {
        // The callback is copied into the value, so it outlives this local array.
        captioned(b, kLeft, y, QString::fromUtf8(caption), kLeft + 32, kWidth - 32, text);
        y += kLine;
    }
    // The long caption pushes the value to 90 mm from the margin, which leaves it 80 mm.
    captioned(b, kLeft, y, QStringLiteral("Személyazonosításra alkalmas okirat száma, típusa: "), kLeft + 90, kWidth - 90,
              [this] { return IdentityDocument(employee("szemigszam"), employee("vezengszam")); });
    y += 14;
    // The sentence brings its own opening words, so the caption passed here is not printed beside
    // it. The label 5 mm lower continues the same sentence with the decree.
    value(b, kLeft, y, kWidth, QStringLiteral("Kérem, a nevezett"),
          [this] { return PsychologicalRequest(row("b3_tipus"), row("b3_fokozat"), row("b3_csoport")); }, false);
    label(b, kLeft, y + 5, QStringLiteral(" a 22/1991. (XI. 15.) NM rendelet értelmében"), kWidth);
    kelt(b, kLeft, y + 22);
    label(b, kLeft + 10, y + 36, QStringLiteral("P.H."));
    signer(b, y + 44, {QStringLiteral("beutaló orvos")});
}

void ReferralPrintouts::buildE()
{
    report::Band &b = page(EyeExaminationReferral, QStringLiteral("QuickRepE"),
                            QStringLiteral("Beutalás képernyő előtti munkavégzéshez kapcsolódó szemészeti szakvizsgálatra"));
    // The page has room below its signature: a value that takes more lines
    // than its place (a 50-character name in its 80 mm) wraps there and
    // pushes what stands below it, instead of continuing on a sheet of its own.
    b.keepTogether = false;
    double y = ownerHeader(b);
    report::Text &title = b.addLabel(
        kLeft, y, QStringLiteral("Beutalás képernyő előtti munkavégzéshez kapcsolódó szemészeti szakvizsgálatra"), kTitle);
    title.width = kWidth;
    title.align = Qt::AlignHCenter;
    title.wordWrap = true;
    title.height = 14;
    y += 18;
    // The value's 80 mm end at 140, exactly where the right-hand caption of the same line begins,
    // so neither can be widened alone.
    captioned(b, kLeft, y, QStringLiteral("A munkavállaló neve: "), kLeft + 40, 80, [this] { return employee("nev"); });
    captioned(b, 140, y, QStringLiteral("Naplószám:"), 162, 28, [this] { return row("naploszam"); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("Születési idő:"), kLeft + 40, 60, [this] { return employee("datum_szuletes"); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("Lakcíme: "), kLeft + 40, 80, [] { return EmployeeAddress(); });
    captioned(b, 140, y, QStringLiteral("TAJ száma: "), 162, 28, [this] { return employee("taj"); });
    y += kLine;
    struct Line {
        const char *caption;
        const char *column;
        double valueX;
    };
    // Three kinds of entry: caption and column give a labelled value; a null column gives a
    // heading across the full width; an empty caption gives a full-width value that belongs to the
    // heading above it. valueX is measured from kLeft, and the order is the print order.
    const Line lines[] = {
        {"Munkaköre: ", "beosztas", 40},
        {"Tevékenység leírása:", "b4_tevekenyseg", 40},
        {"Az elvégzendő látási feladatok:", "b4_feladatok", 60},
        {"Milyen távolságra helyezkedik el", nullptr, 0},
        {"- a monitor:", "b4_lcdtav", 40},
        {"- a billentyűzet:", "b4_billtav", 40},
        {"Kell-e nyomtatott szöveget is olvasni munka közben:", "b4_olvas", 95},
        {"Kell-e egyidejűleg vagy gyors egymásutánban távolabb elhelyezkedő személyekkel kapcsolatot tartani stb.):",
         nullptr, 0},
        {"", "b4_beszelget", 0},
        {"A szemészeti szakvizsgálatot indokoló látórendszeri panasz: ", nullptr, 0},
        {"", "b4_panasz", 0},
        {"Napi munkaidejéből legalább 4 órán keresztül rendszeresen képernyős eszközt használt:", "b4_4ora", 150},
        {"A vizsgálat oka: ", "b4_oka", 40},
    };
    QString above;   // the caption on the line above a value without one of its own
    for (const Line &l : lines) {
        // Captions starting with "-" are set in by 8 mm. Their label is narrowed by the same
        // amount, so a value at 40 still begins where the label ends.
        const double indent = QString::fromUtf8(l.caption).startsWith(QLatin1Char('-')) ? 8 : 0;
        if (*l.caption)
            label(b, kLeft + indent, y, QString::fromUtf8(l.caption), l.column ? l.valueX - indent : kWidth);
        if (l.column) {
            // Copied so that the callback does not refer to l, which is gone when the page prints.
            // The pointer itself stays valid because it points to a string literal.
            const char *column = l.column;
            report::Text &v = value(b, kLeft + l.valueX, y, kWidth - l.valueX,
                                    *l.caption ? QString::fromUtf8(l.caption) : above, [this, column] { return row(column); });
            if (!*l.caption) {
                v.wordWrap = true;
                v.height = 10;
                // Makes room for the 10 mm value: together with the common step below, an
                // uncaptioned entry takes 11 mm instead of 6.
                y += 5;
            }
        }
        // Updated only by entries with a caption, so an uncaptioned value continues under its
        // heading's text and not under an empty one.
        if (*l.caption)
            above = QString::fromUtf8(l.caption).trimmed();
        y += kLine;
    }
    kelt(b, kLeft, y + 8);
    label(b, kLeft + 10, y + 22, QStringLiteral("P.H."));
    signer(b, y + 30,
           {QStringLiteral("foglalkozás-egészségügyi szolgáltató orvosának"), QStringLiteral("aláírása, hiteles bélyegző")});
}

void ReferralPrintouts::buildC()
{
    report::Band &b = page(MedicalCertificate, QStringLiteral("QuickRepC"), QStringLiteral("Orvosi - Javaslat - Igazolás"));
    double y = ownerHeader(b);
    // The design-time title "Orvosi - Javaslat - Igazolás*" is always replaced by the row's heading,
    // which also heads a continuation.
    MedicalCertificate.beforePrint = [this, stamp = MedicalCertificate.beforePrint](report::Report &r) {
        stamp(r);
        r.title = row("b6_igazolas").isEmpty() ? QStringLiteral("Orvosi - Javaslat - Igazolás") : row("b6_igazolas");
    };
    report::Text &title = value(b, kLeft, y + 4, kWidth, QStringLiteral("Orvosi - Javaslat - Igazolás"),
                                [this] { return row("b6_igazolas"); });
    // Replaces the bold body font that value() chose, since this title comes from the row and is
    // therefore a value and not a label.
    title.font = kTitle;
    title.align = Qt::AlignHCenter;
    y += 16;
    captioned(b, 135, y, QStringLiteral("Naplószám:"), 157, 33, [this] { return row("naploszam"); });
    y += 8;
    captioned(b, kLeft, y, QStringLiteral("Név:"), kLeft + 30, 140, [this] { return employee("nev"); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("Lakcím:"), kLeft + 30, 140, [] { return EmployeeAddress(); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("Születési helye:"), kLeft + 30, 70, [this] { return employee("szuletes_hely"); });
    captioned(b, 125, y, QStringLiteral("Ideje:"), 140, 50, [this] { return employee("datum_szuletes"); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("Anyja neve"), kLeft + 30, 70, [this] { return employee("anyn"); });
    captioned(b, 125, y, QStringLiteral("TAJ:"), 140, 50, [this] { return employee("taj"); });
    y += 14;
    // The opening words are part of the value, so the row's text runs on in the same line and
    // wraps with it.
    value(b, kLeft, y, kWidth, QStringLiteral("Fent nevezett a mai napon"),
          [this] { return QStringLiteral("Fent nevezett a mai napon ") + row("b6_tipus"); }, false);
    y += 10;
    report::Text &dg = captioned(b, kLeft, y, QStringLiteral("Dg.:"), kLeft + 12, kWidth - 12, [this] { return row("b6_diagnozis"); });
    dg.wordWrap = true;
    dg.height = 10;
    kelt(b, kLeft, y + 24);
    label(b, kLeft + 10, y + 38, QStringLiteral("P.H."));
    signer(b, y + 46, {QStringLiteral("Orvos aláírása")});
    report::Text &note = b.addLabel(kLeft, 270, QStringLiteral("* Az orvosi rendelésen való megjelenés igazolása "
                                                              "táppénzre nem jogosít!"),
                                    kSmall);
    note.width = kWidth;
}

void ReferralPrintouts::buildG()
{
    report::Band &b = page(GeneralReferral, QStringLiteral("QuickRepG"), QStringLiteral("Orvosi beutalás"));
    double y = ownerHeader(b);
    captioned(b, 135, y, QStringLiteral("Naplószám:"), 157, 33, [this] { return row("naploszam"); });
    report::Text &title = b.addLabel(kLeft, y + 6, QStringLiteral("Orvosi beutalás"), kTitle);
    title.width = kWidth;
    title.align = Qt::AlignHCenter;
    y += 20;
    captioned(b, kLeft, y, QStringLiteral("Vizsgált személy:"), kLeft + 35, kWidth - 35, [this] { return employee("nev"); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("Születési helye:"), kLeft + 35, 60, [this] { return employee("szuletes_hely"); });
    captioned(b, 115, y, QStringLiteral("Ideje:"), 128, 30, [this] { return employee("datum_szuletes"); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("TAJ száma:"), kLeft + 35, 60, [this] { return employee("taj"); });
    y += 10;
    report::Text &why =
        captioned(b, kLeft, y, QStringLiteral("Beutalás indoka:"), kLeft + 35, kWidth - 35, [this] { return row("b5_oka"); });
    why.wordWrap = true;
    // The 15 mm place and the step of 18 below belong together and leave 3 mm before the next
    // line. A taller reason needs a larger step.
    why.height = 15;
    y += 18;
    captioned(b, kLeft, y, QStringLiteral("Beutalás helye:"), kLeft + 35, 55, [this] { return row("b5_szakrendeles"); });
    captioned(b, 112, y, QStringLiteral("A vizsgálatot fizeti:"), 150, 40, [this] { return row("b5_fizetes"); });
    y += kLine;
    captioned(b, kLeft, y, QStringLiteral("Beutalás típusa:"), kLeft + 35, kWidth - 35, [this] { return row("b5_tipus"); });
    y += kLine;
    // The destination columns are the b3_ ones that page P prints too, here merged into a single
    // wrapped value.
    report::Text &to = captioned(b, kLeft, y, QStringLiteral("Célintézmény:"), kLeft + 35, kWidth - 35, [this] {
        return GeneralDestination(row("b3_rendelo_nev"), row("b3_rendelo_isz"), row("b3_rendelo_telepules"),
                                  row("b3_rendelo_cim"), row("b3_intezmenykod"));
    });
    to.wordWrap = true;
    to.height = 10;
    y += 18;
    label(b, kLeft, y, QStringLiteral("Tisztelt Kolléga/Szakrendelés!"));
    label(b, kLeft, y + 8, QStringLiteral("Kérem nevezett beteg szíves (szak)vizsgálatát és az eredmény közlését."), kWidth);
    label(b, kLeft + 10, y + 26, QStringLiteral("P.H."));
    kelt(b, kLeft, y + 38);
    signer(b, y + 50, {QStringLiteral("beutaló orvos")});
}

} // namespace zenka::referral
