/*
 * Lays out the bacteriology request sheet and fills it with a patient's data. The constructor
 * places every label, box row and tick box once, keeps pointers to the items that take values, and
 * finally records each item's y in placed_. Fill puts the items back to those positions, writes
 * the values and moves or resizes what a long sender or patient name needs, so one sheet can be
 * filled repeatedly. The tick boxes and clinical lines stay blank for handwriting.
 */
#include "employees/labs/BacteriologySheet.h"

#include "core/TextRoutines.h"
#include "employees/FormValue.h"
#include "employees/TajBoxes.h"
#include "employees/labs/BacteriologyBoxes.h"

namespace zenka {

namespace {
constexpr double kLeft = 12, kRight = 198, kBox = 5, kBoxHeight = 6;
const QString kFamily = QStringLiteral("Tahoma");
// The sender's lines stand between the caption and "Beküldő kód:".
constexpr double kSenderTop = 31, kSenderFoot = 48.5;
// The patient's second row of name boxes, and the lines below it that move
// down for it: down to the clinical lines, whose last hand-written line
// gives the room.
constexpr double kReceiptBelow = 65, kReceiptRoom = 5;
// The range that gives way to a second name row runs from 79 up to, but not including, 255. The
// TAJ caption at 81 and the last clinical line at 245 move, while the date line at 257 stays;
// moved by 6, that last line stands at 251, still above the date.
constexpr double kNameRowStep = 6, kPatientBelow = 74 + kReceiptRoom, kClinicalEnd = 250 + kReceiptRoom;
} // namespace

report::Text &BacteriologySheet::label(double x, double y, const QString &text, double size, bool bold)
{
    return page_->addLabel(x, y, text, report::Font(kFamily, size, bold));
}

report::Text &BacteriologySheet::value(double x, double y, double width)
{
    return AddFormValue(*page_, x, y, width, report::Font(kFamily, 10, true));
}

// Takes the same y as the caption beside it and raises the boxes by 1, because they are taller
// than the text. With a width of 5 each, the 20 stamp number boxes from 76 end at 176, within the
// right edge.
report::CharBoxes &BacteriologySheet::boxes(double x, double y, int count)
{
    return page_->addCharBoxes(x, y - 1, kBox, kBoxHeight, count, report::Font(kFamily, 11, true));
}

// Draws an empty box with its caption 5 to the right. The count rises here only, so boxes should
// be added through this method for tickBoxCount to stay right.
void BacteriologySheet::tick(double x, double y, const QString &caption)
{
    page_->addCrossBox(x, y + 0.5, 3.5);
    ++ticks_;
    label(x + 5, y, caption, 8);
}

int BacteriologySheet::tickBoxCount() const { return ticks_; }

BacteriologySheet::BacteriologySheet()
{
    Form.name = QStringLiteral("QuickRepBakter");
    Form.title = QStringLiteral("Bakteriológiai vizsgálat");
    // The helpers all add to page_, so it has to be set before the first label.
    page_ = &Form.addPageBand();

    label(kLeft, 8, QStringLiteral("B"), 22, true);
    label(kLeft + 14, 10, QStringLiteral("Vizsgálatkérő lap bakteriológiai vizsgálatokhoz"), 14, true);
    label(kLeft + 14, 18, QStringLiteral("Kérjük nyomtatott betűkkel kitölteni, kódokat beírni, ill a kívánt  kockákat jelölni."), 8);

    // Sender and addressee.
    label(kLeft, 26, QStringLiteral("Beküldő neve, címe, telefon, fax:"), 8);
    SenderName = &value(kLeft, kSenderTop, 92);
    SenderName->caption = QStringLiteral("Beküldő neve:");
    SenderAddress = &value(kLeft, 36, 92);
    SenderAddress->caption = QStringLiteral("Beküldő címe:");
    SenderPhone = &value(kLeft, 41, 92);
    SenderPhone->caption = QStringLiteral("Beküldő telefon, fax:");
    label(110, 26, QStringLiteral("Címzett laboratórium:"), 8);
    label(110, 31, QStringLiteral("Országos Epidemiológiai Központ"), 10, true);
    label(110, 36, QStringLiteral("1097 Budapest, Gyáli út 2-6."), 9);
    label(110, 41, QStringLiteral("1966 Pf. 64."), 9);

    label(kLeft, 50, QStringLiteral("Beküldő kód:"));
    SenderCode = &boxes(40, 50, bakter::SenderCodeBoxes);
    SenderCode->caption = QStringLiteral("Beküldő kód:");
    label(110, 50, QStringLiteral("Iktatószám: ...................................................."), 8);
    label(kLeft, 58, QStringLiteral("Vizsgálatkérő orvos kódja (pecsétszám): "));
    StampNumber = &boxes(76, 58, bakter::StampNumberBoxes);
    StampNumber->caption = QStringLiteral("Vizsgálatkérő orvos kódja (pecsétszám):");
    // The receipt's line below the stamp number's boxes.
    label(110, 64, QStringLiteral("Beérkezett: "), 8);
    label(130, 64, QStringLiteral("óra ........"), 8);
    label(155, 64, QStringLiteral("perc .........."), 8);

    // The patient.
    label(kLeft, 67, QStringLiteral("Beteg neve: "));
    PatientName = &boxes(36, 67, 25);
    PatientName->caption = QStringLiteral("Beteg neve:");
    // The second name row is always laid out, and Fill shows it only for a name that needs it. It
    // stands above the moving range, so it keeps its place when the lines below go down.
    PatientNameNext = &boxes(36, 67 + kNameRowStep, 25);
    PatientNameNext->caption = QStringLiteral("Beteg neve:");
    label(kLeft, 76, QStringLiteral("TAJ száma:"));
    Taj = &boxes(36, 76, 9);
    Taj->caption = QStringLiteral("TAJ száma:");
    label(90, 76, QStringLiteral("Születési ideje:"));
    BirthDate = &boxes(118, 76, 8);
    label(kLeft, 85, QStringLiteral("Munkahelye és foglalkozása:"));
    Workplace = &value(60, 85, kRight - 60);
    Occupation = &value(60, 90, kRight - 60);
    Workplace->caption = Occupation->caption = QStringLiteral("Munkahelye és foglalkozása:");
    label(kLeft, 98, QStringLiteral("Lakcíme:"));
    Postcode = &boxes(36, 98, 4);
    Postcode->caption = QStringLiteral("Lakcíme:");
    Address = &value(58, 98, kRight - 58);
    Address->caption = QStringLiteral("Lakcíme:");
    label(kLeft, 107, QStringLiteral("Ellátás azonosító (Naplószám):"));
    JournalNumber = &boxes(66, 107, bakter::JournalNumberBoxes);
    JournalNumber->caption = QStringLiteral("Ellátás azonosító (Naplószám):");

    label(kLeft, 116, QStringLiteral("Ellátás típusa, térítési kat.:"));
    const QStringList &types = bakter::CareTypes();
    // Three types to a row: index 4 falls in the second column of the second row, at x 74 and y
    // 126. The pointers are kept in the order of bakter::CareTypes(), which Fill relies on to
    // match them by index.
    for (int i = 0; i < int(types.size()); ++i) {
        report::Text &t = label(kLeft + (i % 3) * 62, 121 + (i / 3) * 5, types.at(i), 8);
        t.width = 60;
        CareTypes.push_back(&t);
    }

    // The material and the kind of examination: ticked by hand.
    label(kLeft, 133, QStringLiteral("Vizsgálati anyag:"), 9, true);
    tick(kLeft, 139, QStringLiteral("széklet"));
    const char *kinds[] = {"beteg", "betegkörnyezet ", "felszabadító ", "munkaalkalmassági", "krónikus baktérium ürítő",
                           "egyéb..............................................."};
    // The bound is written out and must equal the length of the array, here 6 and below 17: a
    // smaller one leaves captions out, a larger one reads past the end.
    for (int i = 0; i < 6; ++i)
        tick(50 + (i % 3) * 50, 139 + (i / 3) * 6, QString::fromUtf8(kinds[i]));
    label(kLeft, 153, QStringLiteral("egyéb:"), 8);
    const char *materials[] = {"orrváladék",   "liquor",        "vér",       "szövetminta",        "torokváladék",
                               "genny*",       "vizelet",       "egyéb*............................................",
                               "köpet",        "drain*",        "hüvelyváladék", "alsó légúti vál.**", "sebváladék*",
                               "cervixváladék", "fülváladék",   "epe",       "andrológiai anyag*"};
    // Index 7 goes to the second column of the third row, at x 86 and y 165. The last of the six
    // rows stands at 183, which leaves 189 free for the serology box.
    for (int i = 0; i < 17; ++i)
        tick(30 + (i % 3) * 56, 153 + (i / 3) * 6, QString::fromUtf8(materials[i]));
    tick(30, 189, QStringLiteral("natív vér vagy savó szerológiai vizsgálatra"));

    // The clinical lines, filled by hand.
    label(kLeft, 198, QStringLiteral("Tünetek:"));
    label(kLeft, 204, QStringLiteral("Feltételezett diagnózis:"));
    label(140, 204, QStringLiteral("BNO kód:"));
    tick(kLeft, 210, QStringLiteral("Gravida"));
    label(45, 210, QStringLiteral("a terhesség ideje "));
    label(90, 210, QStringLiteral("hét"));
    label(kLeft, 216, QStringLiteral("Kórelőzmény (külföldön járt-e, hol, mikor):"));
    label(kLeft, 222, QStringLiteral("Jelen betegség kezdete: "));
    label(kLeft, 228, QStringLiteral("Előző vizsgálat eredménye:"));
    label(kLeft, 234, QStringLiteral("Alkalmazott antibiotikum:"));
    label(kLeft, 240, QStringLiteral("Az orvos egyéb közlése:"));

    label(kLeft, 252, QStringLiteral("Dátum:"));
    Dated = &value(kLeft + 16, 252, 90);
    Dated->caption = QStringLiteral("Dátum:");
    page_->addHLine(125, 257, 65);
    report::Text &signature = label(125, 258, QStringLiteral("Az orvos aláírása és pecsétje"), 8);
    // The same width and left edge as the line above it, so the centred text stands under its
    // middle.
    signature.width = 65;
    signature.align = Qt::AlignHCenter;

    label(kLeft, 266, QStringLiteral("Megjegyzés: "), 8, true);
    label(kLeft, 271, QStringLiteral("* A mintavétel helyét és módját kérjük megjelölni."), 7);
    label(kLeft, 275, QStringLiteral("** Bronchoszkópos váladék, bronchoalveoláris mosófolyadék vagy trachea-váladék."), 7);
    label(kLeft, 279, QStringLiteral("A vizsgálati anyagot a mintavétel után haladéktalanul kérjük a laboratóriumba küldeni."), 7);

    Printout.add(Form);
    // The patient and everything below stand below the receipt's line.
    for (const auto &item : page_->items())
        if (item->y >= kReceiptBelow)
            item->y += kReceiptRoom;
    // Must come after the last item is added and after the shift above, since Fill returns to
    // these values and pairs them with the items by index.
    for (const auto &item : page_->items())
        placed_.push_back(item->y);
}

// Moves the items laid out from `from` up to, but not including, `until`. It judges them by their
// recorded position and not by the present one, so an item that was already moved in this filling
// is still judged by its place in the layout.
void BacteriologySheet::moveDown(double from, double until, double by)
{
    for (size_t i = 0; i < placed_.size(); ++i)
        if (placed_[i] >= from && placed_[i] < until)
            page_->items()[i]->y += by;
}

void BacteriologySheet::Fill(const BacteriologyValues &v)
{
    for (size_t i = 0; i < placed_.size(); ++i)
        page_->items()[i]->y = placed_[i];

    SenderName->text = v.senderName;
    // "6720 Szeged, Kossuth Lajos sugárút 10.", as the addressee's line.
    SenderAddress->text = JoinedParts({QStringList{v.ownerIsz, v.ownerTelepules}.join(QLatin1Char(' ')).trimmed(), v.ownerCim});
    // The three sender texts must be set before the loop below, which measures their heights.
    SenderPhone->text = QStringLiteral("Tel.: ") + v.ownerTelefon + QStringLiteral(" Fax: ") + v.ownerFax;
    SenderCode->text = bakter::SenderCode(v.alairasAntsz);
    StampNumber->text = bakter::StampNumber(v.alairasPecsetszam);
    // The sender's name, address and numbers one below the other, each
    // wrapped within its width, in the largest font the room holds.
    for (double size = 10; size >= report::Text::kSmallestFormFont; size -= 0.5) {
        // Each size starts again from the top of the room and stacks the three texts by their
        // measured heights. The room runs from 31 to 48.5; when even the smallest size does not
        // fit, the loop ends with that size in place.
        double y = kSenderTop;
        for (report::Text *t : {SenderName, SenderAddress, SenderPhone}) {
            t->font.size = size;
            t->y = y;
            GrowInPlace(*t, 1, 1000);
            y += t->height;
        }
        if (y <= kSenderFoot)
            break;
    }

    const QStringList name = bakter::PatientNameRows(v.nev);
    PatientName->text = name.at(0);
    // value(1) gives an empty string when there is no second row, which also clears the text of
    // the patient filled in before.
    PatientNameNext->text = name.value(1);
    PatientNameNext->visible = name.size() > 1;
    const double nameMoved = name.size() > 1 ? kNameRowStep : 0;
    Taj->text = TajBoxes(v.taj);
    BirthDate->text = bakter::BirthDate(v.birth);
    Workplace->text = v.workplace;
    Occupation->text = QStringList{v.feorszam, v.feorszoveg}.join(QLatin1Char(' ')).trimmed();
    // Without an occupation its line is the workplace's second one; a
    // longer workplace wraps in place, what stands below it moving down.
    Workplace->height = LinesHeight(*Workplace, Occupation->text.isEmpty() ? 2 : 1);
    // For a two-row name the TAJ line goes from 81 to 87 with everything down to the clinical
    // lines; for a short name the distance is 0 and nothing moves.
    moveDown(kPatientBelow, kClinicalEnd, nameMoved);
    Postcode->text = bakter::Postcode(v.isz);
    Address->text = JoinedParts({v.telepules, v.cim});
    JournalNumber->text = bakter::JournalNumber(v.naploszam);
    const QStringList &types = bakter::CareTypes();
    // The underline is set or cleared for each type, so the mark of an earlier patient does not
    // remain. A care type that matches none of the captions exactly leaves all of them without a
    // line.
    for (int i = 0; i < int(CareTypes.size()); ++i)
        CareTypes[i]->font.underline = types.at(i) == v.ellatastipusa;
    // The text starts at 28 and is 90 wide, so it ends at 118, short of the signature line that
    // begins at 125.
    Dated->text = JoinedParts({v.kelthely, DateToText(v.datumKelt)});
    // A long place of issue takes the free line below it, left of the signature.
    GrowInPlace(*Dated, 1, 2);
}

} // namespace zenka
