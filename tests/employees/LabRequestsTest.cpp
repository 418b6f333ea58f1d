// Laboratory and bacteriology requests: the deviation, the request sheet's
// test rows and the bacteriology sheet's boxes as tables; the two windows on
// the project's schema (the add rules, the results and their deviation, the
// request deleted with its lines all or nothing, the surgery pick, the
// printouts by their text, the job copy).
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/controls/TFormSelectData.h"
#include "core/users/CurrentUser.h"
#include "employees/TajBoxes.h"
#include "employees/labs/BacteriologyBoxes.h"
#include "employees/labs/BacteriologySheet.h"
#include "employees/labs/LabRules.h"
#include "employees/labs/TFormDolgozo_Bakteriologia.h"
#include "employees/labs/TFormDolgozo_Labor.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/PageControl.h"
#include "tests/employees/SheetFixture.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"
#include "tests/support/PrintedOverlaps.h"
#include "tests/support/TypeText.h"

#include <QLineEdit>
#include <QToolButton>

using namespace zenka;

// The limits themselves count as inside, so 3,5 against 3,5-5,1 gives "rendben". Outside them the
// result is the signed distance from the limit that was passed: 3 against 3,5 gives "-0,5". The
// upper limit is tested first, so 5 against the crossed pair 6 and 4 gives "+1", not "-1". A long
// result is cut, not rounded: 9999999,99 less 0,001 is 9999999,989, of which "+9999999,9" stays.
TEST(LabRules, DeviationFromTheReferenceLimits)
{
    struct Case {
        const char *mert, *lo, *hi;
        // nullopt means that no deviation can be stated because the result or one of the limits is
        // empty or not a number. It is kept apart from "rendben", which says that a comparison
        // took place.
        std::optional<QString> deviation;
    } cases[] = {
        {"3,5", "3,5", "5,1", QStringLiteral("rendben")},   // on the lower limit
        {"5,1", "3,5", "5,1", QStringLiteral("rendben")},   // on the upper limit
        {"4", "3,5", "5,1", QStringLiteral("rendben")},
        {"119", "120", "170", QStringLiteral("-1")},        // one below
        {"3", "3,5", "5,1", QStringLiteral("-0,5")},
        {"5,1", "0", "4,9", QStringLiteral("+0,2")},        // exactly, not 0,19999
        {" 5,10 ", "0", "4,90", QStringLiteral("+0,2")},
        {"5", "6", "4", QStringLiteral("+1")},              // crossed limits: above wins
        {"9999999,99", "0", "0,001", QStringLiteral("+9999999,9")},   // cut at 10 characters
        {"neg.", "0", "1", std::nullopt},
        {"", "0", "1", std::nullopt},
        {"0,5", "", "1", std::nullopt},                     // an empty limit
        {"0,5", "0", "x", std::nullopt},
    };
    // The table holds UTF-8 literals, so each is decoded explicitly. The inputs are streamed after
    // the check because a failed comparison of the results alone would not tell which case broke.
    for (const Case &c : cases)
        EXPECT_EQ(lab::Deviation(QString::fromUtf8(c.mert), QString::fromUtf8(c.lo), QString::fromUtf8(c.hi)), c.deviation)
            << c.mert << " " << c.lo << "-" << c.hi;
}

// A group of n names takes n / 3 + 1 rows under its heading, which is why 3 names leave an empty
// row and 4 do not. One more empty row parts the blood from the urine, so three blood names are
// followed by two empty rows and four by one.
TEST(LabRules, RequestRowsThreeToARowUnderTheirHeadings)
{
    using Rows = std::vector<QStringList>;
    // An empty row still has three cells, as a partly filled one does, so whatever reads the rows
    // can rely on three columns.
    const QStringList e{"", "", ""};
    EXPECT_EQ(lab::RequestRows({"A", "B", "C"}, {"U"}),
              (Rows{{"Vér:", "", ""}, {"A", "B", "C"}, e, e, {"Vizelet:", "", ""}, {"U", "", ""}}))
        << "a full last row is followed by an empty one";
    // Four blood names fill two rows, the second with D alone, and then only the parting row
    // follows. The three urine names fill their row, so an empty one closes the sheet's list.
    EXPECT_EQ(lab::RequestRows({"A", "B", "C", "D"}, {"U", "V", "W"}),
              (Rows{{"Vér:", "", ""}, {"A", "B", "C"}, {"D", "", ""}, e, {"Vizelet:", "", ""}, {"U", "V", "W"}, e}));
    // A group without names leaves out its heading as well as its rows, and the parting row goes
    // with the blood group.
    EXPECT_EQ(lab::RequestRows({}, {"U"}), (Rows{{"Vizelet:", "", ""}, {"U", "", ""}})) << "no empty row without blood";
    EXPECT_TRUE(lab::RequestRows({}, {}).empty());
}

// Each text is padded with spaces to its number of boxes, because a missing character has to leave
// its box empty and not shift the others. A journal number has eleven boxes and loses its slash:
// "20240105/3" becomes nine digits and two spaces. Separators are dropped from stamp and TAJ
// numbers too, while a name keeps its hyphens and spaces.
TEST(BacteriologyBoxes, EachBoxTakesOneCharacter)
{
    // The functions run while the table is being built, so a row holds a finished text beside the
    // expected one, padding included.
    struct Case {
        QString got, expected;
    } cases[] = {
        {bakter::PatientName("Kovács-Szabó Ferenc Tamás Béla"), "Kovács-Szabó Ferenc Tamás Béla"},   // 30: kept whole
        {bakter::PatientName("Öttömösi Ágnes Éva Ilonka"), "Öttömösi Ágnes Éva Ilonka"},        // 25 accented
        {bakter::PatientName(QString::fromUtf8("A\xcc\x81gi")), QStringLiteral("Ági").leftJustified(25)},  // decomposed accent
        {bakter::PatientName("Kis"), QStringLiteral("Kis").leftJustified(25)},
        {bakter::JournalNumber("20240105/3"), "202401053  "},
        {bakter::JournalNumber("20240105/12"), "2024010512 "},
        {bakter::JournalNumber("20240105/100"), "20240105100"},   // the day's 100th examination
        {bakter::StampNumber("12345"), QStringLiteral("12345").leftJustified(20)},
        {bakter::StampNumber("1234-5"), QStringLiteral("12345").leftJustified(20)},
        {bakter::StampNumber("12 34/5"), QStringLiteral("12345").leftJustified(20)},
        {bakter::StampNumber("1234"), QStringLiteral("1234").leftJustified(20)},
        {TajBoxes("123-456-788"), "123456788"},
        {TajBoxes("123456788"), "123456788"},   // as the workbook import stores it
        {TajBoxes("123-456"), "123456   "},
        {bakter::BirthDate(QDate(1980, 5, 6)), "19800506"},
        {bakter::BirthDate(QDate()), "        "},
        {bakter::SenderCode("1234567890"), "1234567890"},   // the column's ten
        {bakter::Postcode("672"), "672 "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

// Fill puts the values into the sheet's named elements, and preparing the printout then lays them
// out as a document. Both stages are checked: the elements for their text and font, the document
// for what reaches the page.
TEST(BacteriologySheet, FillsTheBoxesUnderlinesTheCareTypeAndLeavesTheTicksEmpty)
{
    BacteriologySheet sheet;
    // Fields that are not set here stay at their defaults, so this also shows that a sheet with
    // most values missing can be laid out.
    BacteriologyValues v;
    v.nev = "Kis Pál";
    v.naploszam = "20240105/12";
    v.ellatastipusa = "Menekült";
    v.alairasPecsetszam = "1234-5";
    v.kelthely = "Szeged";
    v.datumKelt = QDate(2024, 1, 5);
    sheet.Fill(v);
    // The count shows that the sheet has its tick boxes; without it the later loop that looks for
    // crosses would also pass on a sheet with none.
    EXPECT_EQ(sheet.tickBoxCount(), 26);
    // The journal number is compared with its trailing space: ten digits in eleven boxes.
    EXPECT_EQ(sheet.JournalNumber->text, "2024010512 ");
    EXPECT_EQ(sheet.StampNumber->text.trimmed(), "12345");
    // The sheet's care type texts stand in the same order as bakter::CareTypes(), so one index
    // serves both. Exactly the entry equal to the stored value may be underlined.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sheet.CareTypes[i]->font.underline, bakter::CareTypes().at(i) == "Menekült") << i;
    const report::Document doc = sheet.Printout.prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    const QString page = doc.pageTexts().at(0);
    for (const char *fixed : {"Vizsgálatkérő lap bakteriológiai vizsgálatokhoz", "Országos Epidemiológiai Központ",
                              "natív vér vagy savó szerológiai vizsgálatra", "Az orvos aláírása és pecsétje",
                              "Szeged, 2024. 01. 05."})
        EXPECT_TRUE(page.contains(QString::fromUtf8(fixed))) << fixed;
    // The check goes over the drawing operations because a cross in a box would not show in the
    // page's text.
    for (const report::DrawOp &op : doc.pages.at(0).ops)
        EXPECT_FALSE(op.cross) << "a tick box printed ticked";

    // A care type typed by hand underlines none.
    v.ellatastipusa = "Menekült ";
    // The same sheet is filled again, so Fill has to take back the underline of the previous
    // request. The trailing space makes the value differ from the list's entry, and the comparison
    // does not trim it.
    sheet.Fill(v);
    for (const report::Text *t : sheet.CareTypes)
        EXPECT_FALSE(t->font.underline);
}

// A name of the column's 50 characters takes a second row of boxes, broken
// between two words, and the sheet stays one page; what stands below moves
// down clear of it.
TEST(BacteriologySheet, ANameLongerThanItsBoxesTakesASecondRowBrokenBetweenWords)
{
    // The first row is exactly 25 characters: 8, a space and 16. The space at the break is dropped
    // and the remaining 24 characters are padded to 25, so 25 + 1 + 24 accounts for the 50.
    EXPECT_EQ(bakter::PatientNameRows("Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilon"),
              (QStringList{QStringLiteral("Kovácsné Szabó-Nagyváradi"), QStringLiteral("Erzsébet Kata Mária Ilon").leftJustified(25)}));
    // The first word has 26 characters, one more than the row, and there is no space to break at.
    // The cut falls after 25, and its last letter opens the second row.
    EXPECT_EQ(bakter::PatientNameRows("Hódmezővásárhelyi-Kovácsné Ágnes"),
              (QStringList{QStringLiteral("Hódmezővásárhelyi-Kovácsné").left(25), QStringLiteral("é Ágnes").leftJustified(25)}))
        << "a word longer than a row breaks inside it";
    // A name that fits gives a single padded row, not a second empty one; the number of rows
    // decides whether the sheet has to move anything down.
    EXPECT_EQ(bakter::PatientNameRows("Kis Pál"), QStringList{QStringLiteral("Kis Pál").leftJustified(25)});

    BacteriologySheet sheet;
    BacteriologyValues v;
    v.nev = "Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilon";   // 50 characters
    // Guards the premise: if the literal were edited to another length, the test would no longer
    // show the column's limit.
    ASSERT_EQ(v.nev.size(), 50);
    v.isz = "6720";
    v.taj = "123456788";
    // Created before Fill and prepare and handed to expectLegible afterwards, so it is there
    // during the whole layout.
    const test::ReportWarnings told;
    sheet.Fill(v);
    const report::Document doc = sheet.Printout.prepare();
    ASSERT_EQ(doc.pageCount(), 1) << doc.allLines().join('|').toStdString();
    test::expectLegible(doc, told);
    QStringList boxes;
    double nameBottom = 0, tajTop = 0;
    // Boxed values are found by their kind of drawing operation, with the position they were drawn
    // at. The text is trimmed for the list because the padding is part of it.
    for (const report::DrawOp &op : doc.pages.at(0).ops)
        if (op.kind == report::DrawOp::Kind::CharBoxes) {
            boxes << op.text.trimmed();
            if (op.text.startsWith(QStringLiteral("Erzsébet")))
                nameBottom = op.rect.bottom();
            if (op.text == QStringLiteral("123456788"))
                tajTop = op.rect.top();
        }
    EXPECT_TRUE(boxes.contains("Kovácsné Szabó-Nagyváradi")) << boxes.join('|').toStdString();
    EXPECT_TRUE(boxes.contains("Erzsébet Kata Mária Ilon")) << boxes.join('|').toStdString();
    EXPECT_TRUE(boxes.contains("6720"));
    // Both positions start at 0, so the comparison also fails if the TAJ boxes were never drawn.
    // That the name's second row was drawn is checked just above.
    EXPECT_GT(tajTop, nameBottom) << "the TAJ boxes below the name's second row";

    // A short name again: one row, the TAJ back in its place.
    v.nev = "Kis Pál";
    // Refilling the same sheet shows that the shift for a long name is undone and does not add up
    // from one request to the next.
    sheet.Fill(v);
    const report::Document shortName = sheet.Printout.prepare();
    // 80 is the top of the TAJ boxes when the name has one row. The tolerance allows for rounding
    // of the coordinates.
    for (const report::DrawOp &op : shortName.pages.at(0).ops)
        if (op.kind == report::DrawOp::Kind::CharBoxes && op.text == QStringLiteral("123456788"))
            EXPECT_NEAR(op.rect.top(), 80, 0.01);
    // The second name row must be emptied as well as moved; otherwise the previous patient's given
    // names would print on this sheet.
    EXPECT_FALSE(shortName.pageTexts().at(0).contains("Erzsébet"));
}

// Several long values are set at once, since one that grows can run into a neighbour that would
// have had room beside a short one.
TEST(BacteriologySheet, LongValuesStayInTheirPlacesAndEveryBoxHoldsItsDigit)
{
    BacteriologySheet sheet;
    BacteriologyValues v;
    v.senderName = "Dr. Kovácsné Szabó-Nagyváradi Erzsébet Katalin Mária";
    v.ownerIsz = "6720";
    v.ownerTelepules = "Hódmezővásárhely-Kutasipuszta";
    v.ownerCim = "Kossuth Lajos sugárút 10. II. emelet 4. ajtó";
    v.nev = "Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilon";
    v.taj = "123456788";
    // The longest form of the number fills the eleven boxes completely: eight digits of the date
    // and three of the day's count.
    v.naploszam = "20240105/100";
    v.telepules = "Szeged";
    sheet.Fill(v);
    const report::Document doc = sheet.Printout.prepare();
    // The overlap list is narrowed to entries that contain the given text, so an overlap between
    // two other texts does not fail this test. Joining and comparing with "" prints the offending
    // pairs on failure.
    for (const char *t : {"Gyáli út", "Kutasipuszta", "Kossuth", "Nagyváradi"})
        EXPECT_EQ(test::OverlappingTexts(doc).filter(QString::fromUtf8(t)).join('\n').toStdString(), "") << t;
    // Here the boxes are compared untrimmed: nine and eleven characters have to match exactly, so
    // a digit lost or moved to a neighbouring box is noticed.
    QStringList boxes;
    for (const report::DrawOp &op : doc.pages.at(0).ops)
        if (op.kind == report::DrawOp::Kind::CharBoxes)
            boxes << op.text;
    EXPECT_TRUE(boxes.contains("123456788")) << boxes.join('|').toStdString();
    EXPECT_TRUE(boxes.contains("20240105100")) << boxes.join('|').toStdString();
    // Lines are gathered from the whole document, because this test is about the values being
    // complete and does not fix the number of pages.
    QStringList lines;
    for (int p = 0; p < doc.pageCount(); ++p)
        lines << doc.pageLines(p);
    EXPECT_TRUE(test::printedWhole(lines, "6720 Hódmezővásárhely-Kutasipuszta, Kossuth Lajos sugárút 10. II. emelet 4. ajtó"))
        << lines.join('|').toStdString();
    // The patient's town is set and the street is not. The town must stand alone on its line,
    // without the ", " that would join the street to it.
    EXPECT_TRUE(lines.contains("Szeged")) << "an empty street leaves no separator";
}

// A long workplace without an occupation, and a long place of issue with the
// date, take the free line below them on the request's own page.
TEST(BacteriologySheet, ALongWorkplaceAndPlaceOfIssueWrapOnTheRequestsPage)
{
    BacteriologySheet sheet;
    BacteriologyValues v;
    v.nev = "Kiss Anna";
    // A workplace text far longer than one line, so it can only fit by wrapping. No occupation is
    // set in this first part, which leaves the line below it free.
    v.workplace = "Dél-alföldi Mezőgazdasági Termelő és Szolgáltató Kft. Ütő Ágnes utca, 7838, Vajszló, Petőfi Sándor utca 12.";
    v.kelthely = "Hódmezővásárhely-Kishomok, Kertvárosi rendelő";
    v.datumKelt = QDate(2026, 12, 17);
    sheet.Fill(v);
    const report::Document doc = sheet.Printout.prepare();
    EXPECT_EQ(doc.pageCount(), 1) << doc.pageLines(doc.pageCount() - 1).join('|').toStdString();
    const QStringList lines = doc.pageLines(0);
    EXPECT_TRUE(test::printedWhole(lines, v.workplace)) << lines.join('|').toStdString();
    // The place and the date are one text joined by ", ", so they wrap together and the date may
    // end up on the second line.
    EXPECT_TRUE(test::printedWhole(lines, v.kelthely + ", 2026. 12. 17.")) << lines.join('|').toStdString();
    // Unlike the test before, no overlap at all is accepted here.
    EXPECT_EQ(test::OverlappingTexts(doc).join('\n').toStdString(), "");

    // With an occupation below it the workplace still wraps whole on the
    // page, the address and what follows moving down.
    v.feorszam = "2211";
    v.feorszoveg = "Általános orvos";
    const test::ReportWarnings told;
    sheet.Fill(v);
    const report::Document withJob = sheet.Printout.prepare();
    EXPECT_EQ(withJob.pageCount(), 1) << withJob.allLines().join('|').toStdString();
    EXPECT_TRUE(withJob.pageLines(0).contains("2211 Általános orvos"));
    EXPECT_TRUE(test::printedWhole(withJob.pageLines(0), v.workplace)) << withJob.pageLines(0).join('|').toStdString();
    test::expectLegible(withJob, told);
}

// The sender's name, address and numbers as long as the owner's and the
// user's columns hold: each whole on the sheet, in a smaller font where the
// lines above "Beküldő kód:" cannot hold them in their own.
TEST(BacteriologySheet, TheSendersLongestValuesStandWholeAboveTheSendersCode)
{
    // The values are long together on purpose: name, address and telephone numbers share one
    // limited height, and each extra line of one takes room from the others.
    BacteriologySheet sheet;
    BacteriologyValues v;
    v.senderName = "Dr. Szentgyörgyvári-Kovács Erzsébet Mária";
    v.ownerIsz = "6800";
    v.ownerTelepules = "Hódmezővásárhely-Kishomok, Kertváros és Szőlőskert településrésze";
    v.ownerCim = "Szentesi út 123/B. földszint 2. rendelő, a régi vasútállomás melletti épületben";
    v.ownerTelefon = "+36 (62) 123-4567/89";
    v.ownerFax = "+36 (62) 765-4321/98";
    v.nev = "Kis Pál";
    const test::ReportWarnings told;
    sheet.Fill(v);
    const report::Document doc = sheet.Printout.prepare();
    ASSERT_EQ(doc.pageCount(), 1) << doc.allLines().join('|').toStdString();
    test::expectLegible(doc, told);
    // The sender's column, left of the addressee's.
    QStringList lines;
    // Only texts starting within the first 100 across and the first 50 down are gathered, so a
    // match elsewhere on the sheet cannot stand in for one missing from this block.
    for (const report::DrawOp &op : doc.pages.at(0).ops)
        if (op.kind == report::DrawOp::Kind::Text && op.rect.left() < 100 && op.rect.top() < 50)
            lines << op.text;
    for (const QString &whole : {v.senderName, v.ownerIsz + " " + v.ownerTelepules + ", " + v.ownerCim,
                                 "Tel.: " + v.ownerTelefon + " Fax: " + v.ownerFax})
        EXPECT_TRUE(test::printedWhole(lines, whole)) << whole.toStdString() << "\n" << lines.join('|').toStdString();
    // The lower edge of the last line of the block has to stay at or above 49, where the sender's
    // code follows.
    EXPECT_LE(sheet.SenderPhone->y + sheet.SenderPhone->height, 49.0);
    // A size under 10 shows that the address was fitted by shrinking its font; if it kept its own
    // size, the case would no longer be long enough to test this.
    EXPECT_LT(sheet.SenderAddress->font.size, 10.0);
}

namespace {

// Adds to the sheet fixture what the printouts need: a signing user, an owner with address and
// numbers, and a small known blood catalogue. The helpers work through the windows' own buttons
// and posts, so the rules under test also apply to the preparation.
class LabRequests : public test::SheetFixture {
protected:
    // The base part has to run first, since the statements below need its database. The user's row
    // is updated in place, while the owner's row is first added and then given its values.
    void SetUp() override
    {
        SheetFixture::SetUp();
        database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Orvos Olga', kelthely_van = true, kelthely = 'Szeged',"
                      " alairas_antsz = '123456789', alairas_pecsetszam = '1234-5' WHERE felhasznalo = 'admin'");
        addOwner();
        database.exec("UPDATE tulajdonos SET nev = 'Üzemorvos Kft.', isz = '6720', telepules = 'Szeged', cim = 'Fő u. 1.',"
                      " antszengedely = 'A-77', telefon = '62/111', fax = '62/222'");
        // The statements above went past this query. Closing it makes the next opening read the
        // owner's new values instead of the rows it already holds.
        DM().ZQueryTulajdonos.close();
        // The current user's data is held in memory, so the signature, place and stamp number take
        // effect only after it is read again.
        ReopenCurrentUser();
        // The blood catalogue is replaced by four tests whose limits the cases can rely on.
        // "Glükóz" is the beginning of "Glükóz terheléses" on purpose, to show whether names are
        // compared whole. The urine catalogue is left as it was.
        database.exec("DELETE FROM fixdata_ver;"
                      "INSERT INTO fixdata_ver (megnevezes, rovidites, egyseg, refalso, reffelso) VALUES"
                      " ('Glükóz', 'GLU', 'mmol/l', '3,9', '6,0'), ('Glükóz terheléses', 'OGTT', 'mmol/l', '0', '7,8'),"
                      " ('Kálium', 'K', 'mmol/l', '3,5', '5,1'), ('Nátrium', 'NA', 'mmol/l', '136', '145')");
    }
    TFormDolgozo_Labor &openLab() { return openSheet<TFormDolgozo_Labor>(); }
    // A saved request on a new baseline examination of that date.
    void newRequest(TFormDolgozo_Labor &w, const QString &date, const QString &reason)
    {
        addBaseline(date, "N-" + date, "Előzetes munkaköri");
        // The answer has to be queued before DoInsert, because the pick opens and is answered
        // inside that call.
        answerPick(date);
        w.DoInsert();
        w.dataset().fieldByName("vizsgalat_oka").setAsString(reason);
        w.DoPost();
        ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    }
    // The button adds the catalogue's current row, so the row has to be found first. The names are
    // matched against the catalogue, and a missing one stops the helper before a wrong test is
    // added.
    void addTest(LabResultPage &p, const QString &name)
    {
        ASSERT_TRUE(p.Catalogue.locate("megnevezes", name)) << name.toStdString();
        p.SpeedButtonAdd->click();
    }
    QStringList lineNames(LabResultPage &p) { return LabResultsReport::Names(p.Lines()); }
    // Gives the count as text so that several can be joined and compared at once, as in "2/2/1".
    // The table name goes into the statement as it is, so pass only names written in the test.
    QString count(const char *table) { return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(table))); }
};

TEST_F(LabRequests, TestsAreAddedOnlyToASavedRequestAndOnlyOnceByExactName)
{
    TFormDolgozo_Labor &w = openLab();
    EXPECT_EQ(w.windowTitle(), "Labor adatok");
    EXPECT_EQ(w.editorPages()->tabText(0), "Vér <F9>");
    LabResultPage &ver = *w.Ver;
    // No request exists yet, so there is nothing the line could belong to. The add is refused with
    // a message.
    addTest(ver, "Glükóz");
    EXPECT_EQ(dialogs.messages(), QStringList{"Előbb fel kell venni a vizsgálat okát!\nÚj tétel-re kattintva, majd rögzíteni!"});

    newRequest(w, "2024-03-01", "Szűrés");
    EXPECT_EQ(w.dataset().fieldByName("kelthely").asString(), "Szeged");
    EXPECT_EQ(w.dataset().fieldByName("naploszam").asString(), "N-2024-03-01");
    EXPECT_EQ(w.dataset().fieldByName("datum_kelt").asDate(), QDate::currentDate()) << "dated today, not by the examination";
    // A request under editing refuses new lines even though it was saved before. The earlier
    // dialogs are cleared so that the message can only come from this attempt.
    w.DoEdit();
    dialogs.shown.clear();
    addTest(ver, "Glükóz");
    EXPECT_TRUE(dialogs.sawText("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
    EXPECT_EQ(count("dolgozo_labor_ver"), "0");
    // The editing has to be ended first, or the adds below would be refused for the same reason.
    w.DoCancel();

    // The longer name beside the shorter, in either order; the same name once.
    for (const char *name : {"Glükóz terheléses", "Glükóz", "Glükóz", "Kálium"})
        addTest(ver, QString::fromUtf8(name));
    // Four adds give three lines because the second "Glükóz" is refused. The list is in name
    // order, not in the order of adding, which began with "Glükóz terheléses".
    EXPECT_EQ(lineNames(ver), (QStringList{"Glükóz", "Glükóz terheléses", "Kálium"}));
    // The line takes its own copy of the abbreviation, unit and limits, along with the employee's
    // code and the recording user. Joining with || gives null if one part is null, so a missing
    // value also fails the comparison.
    EXPECT_EQ(scalar("SELECT string_agg(rovidites || '/' || egyseg || '/' || refalso || '/' || reffelso || '/' ||"
                     " (dolgozo_labor_ver_dkod = " + QString::number(employee) + ")::text || '/' || (c_userid IS NOT NULL)::text,"
                     " ' ' ORDER BY megnevezes) FROM dolgozo_labor_ver"),
              "GLU/mmol/l/3,9/6,0/true/true OGTT/mmol/l/0/7,8/true/true K/mmol/l/3,5/5,1/true/true");
    // The focus stays on the catalogue after an add, so the next test can be chosen from the
    // keyboard.
    EXPECT_EQ(w.focusWidget(), ver.DBGridCatalogue);

    // The same baseline cannot take a second request.
    answerPick("2024-03-01");
    w.DoInsert();
    EXPECT_TRUE(dialogs.sawText("Ilyen naplószámmal már létezik vizsgálat!"));
    EXPECT_EQ(count("dolgozo_labor"), "1");

    // A letter in the catalogue opens the find field that moves the line list.
    ver.Lines().first();
    ver.DBGridCatalogue->setFocus();
    // The grid's signal is raised directly with a small letter, and the find field shows it as a
    // capital. The search still finds "Kálium".
    emit ver.DBGridCatalogue->keyTyped("k");
    EXPECT_TRUE(ver.PanelFind->isVisibleTo(&w));
    EXPECT_EQ(ver.EditFind->text(), "K");
    EXPECT_EQ(ver.Lines().fieldByName("megnevezes").asString(), "Kálium");
}

// Follows one line through its states: typing puts it into editing and enables the save button,
// saving computes the deviation from the line's own limits, and cancelling leaves the stored row
// untouched.
TEST_F(LabRequests, RogzitesSavesTheResultAndWritesItsDeviation)
{
    TFormDolgozo_Labor &w = openLab();
    LabResultPage &ver = *w.Ver;
    newRequest(w, "2024-03-01", "Szűrés");
    addTest(ver, "Kálium");
    addTest(ver, "Nátrium");
    EXPECT_FALSE(ver.SpeedButtonPost->isEnabled());

    ASSERT_TRUE(ver.Lines().locate("megnevezes", "Kálium"));
    ver.DBEditMert->setFocus();
    test::typeText(ver.DBEditMert, "5,3");
    EXPECT_TRUE(ver.SpeedButtonPost->isEnabled());
    ver.SpeedButtonPost->click();
    EXPECT_FALSE(ver.Lines().isEditing());
    // The limits of "Kálium" are 3,5 and 5,1, so 5,3 is above by 0,2.
    EXPECT_EQ(scalar("SELECT mert || '/' || elteres FROM dolgozo_labor_ver WHERE megnevezes = 'Kálium'"), "5,3/+0,2");

    // A result that is no number: saved, the old deviation gone, and said so.
    ASSERT_TRUE(ver.Lines().locate("megnevezes", "Kálium"));
    // The field still shows 5,3 from the first save, so it is emptied before typing; otherwise the
    // new text would be added to the old.
    ver.DBEditMert->clear();
    ver.DBEditMert->setFocus();
    test::typeText(ver.DBEditMert, "hemolizált");
    ver.SpeedButtonPost->click();
    // coalesce is needed because the deviation is expected to be null, and a null would make the
    // whole joined text null.
    EXPECT_EQ(scalar("SELECT mert || '/' || coalesce(elteres, '<null>') FROM dolgozo_labor_ver WHERE megnevezes = 'Kálium'"),
              "hemolizált/<null>");
    EXPECT_TRUE(dialogs.sawText("Az eltérés nem számolható: a mért vagy a referencia érték nem szám!"));

    // "Mégsem" drops a typed result.
    ASSERT_TRUE(ver.Lines().locate("megnevezes", "Nátrium"));
    test::typeText(ver.DBEditMert, "140");
    ver.SpeedButtonCancel->click();
    EXPECT_EQ(scalar("SELECT coalesce(mert, '<null>') FROM dolgozo_labor_ver WHERE megnevezes = 'Nátrium'"), "<null>");

    // The delete button deletes the current line at once, without a question.
    dialogs.shown.clear();
    // Cancelling left the list on "Nátrium", so that is the line that goes.
    ver.SpeedButtonDelete->click();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(lineNames(ver), QStringList{"Kálium"});
}

TEST_F(LabRequests, AClickOnTheNextLineSavesTheTypedResultWithItsDeviation)
{
    TFormDolgozo_Labor &w = openLab();
    // The window has to be active for the click to move the keyboard focus as it does for a user.
    // The wait makes sure of that before anything is typed.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    LabResultPage &ver = *w.Ver;
    newRequest(w, "2024-03-01", "Szűrés");
    addTest(ver, "Kálium");
    addTest(ver, "Nátrium");
    ASSERT_TRUE(ver.Lines().locate("megnevezes", "Kálium"));
    ver.DBEditMert->setFocus();
    test::typeText(ver.DBEditMert, "5,3");
    ASSERT_TRUE(ver.Lines().isEditing());

    dialogs.shown.clear();
    // The lines are in name order, so row 0 is "Kálium" and row 1 "Nátrium". visualRect gives
    // viewport coordinates, which is why the click is sent to the viewport and not to the grid.
    const QRect next = ver.DBGridLines->visualRect(ver.DBGridLines->model()->index(1, 0));
    QTest::mouseClick(ver.DBGridLines->viewport(), Qt::LeftButton, {}, next.center());
    // Lets work that was queued by the click finish before the state is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(ver.Lines().isEditing());
    EXPECT_EQ(ver.Lines().fieldByName("megnevezes").asString(), "Nátrium") << "on the clicked line";
    EXPECT_EQ(scalar("SELECT string_agg(megnevezes || ':' || coalesce(mert, '-') || '/' || coalesce(elteres, '-'),"
                     " ' ' ORDER BY megnevezes) FROM dolgozo_labor_ver"),
              "Kálium:5,3/+0,2 Nátrium:-/-") << "the typed line stored with its deviation; the next not evaluated";
}

// The value and its deviation must be stored together or not at all. A value saved first on its
// own would survive the refusal and stand without its deviation.
TEST_F(LabRequests, ARefusedResultWritesNeitherTheValueNorItsDeviation)
{
    TFormDolgozo_Labor &w = openLab();
    LabResultPage &ver = *w.Ver;
    newRequest(w, "2024-03-01", "Szűrés");
    addTest(ver, "Kálium");
    // The server refuses a line that holds this deviation: the measured value
    // alone would pass.
    database.exec("CREATE FUNCTION refuse_deviation() RETURNS trigger AS $$ BEGIN"
                  " IF NEW.elteres = '+0,2' THEN RAISE EXCEPTION 'eltérés elutasítva'; END IF; RETURN NEW; END $$"
                  " LANGUAGE plpgsql;"
                  "CREATE TRIGGER refuse_deviation BEFORE UPDATE ON dolgozo_labor_ver FOR EACH ROW"
                  " EXECUTE FUNCTION refuse_deviation()");
    // The line's limits are 3,5 and 5,1, so typing 5,3 produces exactly the "+0,2" that the
    // trigger refuses.
    ASSERT_TRUE(ver.Lines().locate("megnevezes", "Kálium"));
    ver.DBEditMert->setFocus();
    test::typeText(ver.DBEditMert, "5,3");
    dialogs.shown.clear();
    ver.SpeedButtonPost->click();

    EXPECT_EQ(scalar("SELECT coalesce(mert, '<null>') || '/' || coalesce(elteres, '<null>') FROM dolgozo_labor_ver"),
              "<null>/<null>");
    EXPECT_TRUE(ver.Lines().isEditing()) << "the typed value stays to be saved again";
    EXPECT_EQ(ver.Lines().fieldByName("mert").asString(), "5,3");
    EXPECT_EQ(dialogs.messages(), QStringList{"A mentés nem sikerült!\neltérés elutasítva"});
    // After an error PostgreSQL refuses further statements until the transaction is rolled back,
    // so one left open would block the rest of the work.
    EXPECT_FALSE(DM().ZConnection.inTransaction());

    database.exec("DROP TRIGGER refuse_deviation ON dolgozo_labor_ver");
    // Nothing is typed again: the line is still in editing with 5,3, and the same button now
    // stores both columns.
    ver.SpeedButtonPost->click();
    EXPECT_EQ(scalar("SELECT mert || '/' || elteres FROM dolgozo_labor_ver"), "5,3/+0,2");
}

// Two requests are built, the first with one blood and one urine line, the second with one blood
// line. The counts of the three tables then show what a delete took.
TEST_F(LabRequests, EachRequestShowsItsOwnLinesAndGoesWithThemAllOrNothing)
{
    TFormDolgozo_Labor &w = openLab();
    newRequest(w, "2024-03-01", "Első");
    addTest(*w.Ver, "Kálium");
    // SetUp does not fill the urine catalogue, so this checks that it has rows. The next step adds
    // whichever row is current.
    ASSERT_TRUE(w.Vizelet->Catalogue.active() && !w.Vizelet->Catalogue.isEmpty());
    w.Vizelet->SpeedButtonAdd->click();
    newRequest(w, "2024-04-01", "Második");
    EXPECT_TRUE(lineNames(*w.Ver).isEmpty()) << "a new request has no lines";
    addTest(*w.Ver, "Nátrium");
    // Moving to the other request has to bring its own lines into both pages.
    ASSERT_TRUE(w.dataset().locate("vizsgalat_oka", "Első"));
    EXPECT_EQ(lineNames(*w.Ver), QStringList{"Kálium"});
    EXPECT_EQ(w.Vizelet->Lines().recordCount(), 1);

    // A failure after the lines went takes them back with the request.
    database.exec("CREATE FUNCTION refuse_lab() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'nem'; END $$ LANGUAGE plpgsql;"
                  "CREATE TRIGGER refuse_lab BEFORE DELETE ON dolgozo_labor FOR EACH ROW EXECUTE FUNCTION refuse_lab()");
    w.DoDelete();
    EXPECT_TRUE(dialogs.sawText("A törlés nem hajtható végre!"));
    EXPECT_EQ(count("dolgozo_labor") + "/" + count("dolgozo_labor_ver") + "/" + count("dolgozo_labor_vizelet"), "2/2/1");

    database.exec("DROP TRIGGER refuse_lab ON dolgozo_labor");
    // The request is looked up again because the failed delete does not promise where the list
    // stands.
    ASSERT_TRUE(w.dataset().locate("vizsgalat_oka", "Első"));
    dialogs.shown.clear();
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.at(0).text, "Végrehajtható a törlés?");
    // The counts go from 2/2/1 to 1/1/0: the first request with its blood line and its urine line,
    // and nothing of the second.
    EXPECT_EQ(count("dolgozo_labor") + "/" + count("dolgozo_labor_ver") + "/" + count("dolgozo_labor_vizelet"), "1/1/0");
    EXPECT_EQ(lineNames(*w.Ver), QStringList{"Nátrium"});
}

TEST_F(LabRequests, TheSurgeryPickFillsTheRequestLeftInEditing)
{
    makeWindowTable();
    database.exec("INSERT INTO fixdata_rendelok (nev, isz, telepules, cim) VALUES ('Városi Labor', '6722', 'Szeged', 'Tisza u. 2.')");
    TFormDolgozo_Labor &w = openLab();
    newRequest(w, "2024-03-01", "Szűrés");
    // The handler is queued before the click, because the dialog runs inside it. The pointer form
    // of the cast gives null for another kind of dialog, which is then rejected instead of
    // crashing the test.
    dialogs.modalHandlers.push_back([](QDialog &d) {
        auto *s = dynamic_cast<TFormFixdata_Rendelok *>(&d);
        if (!s)
            return int(QDialog::Rejected);
        EXPECT_TRUE(s->SelectMode);
        s->show();   // as a modal showing does: the list opens, no result yet
        EXPECT_TRUE(s->dataset().locate("nev", "Városi Labor"));
        s->SpeedButtonSelectedClick();
        return int(QDialog::Accepted);
    });
    w.SpeedButtonRendelo->click();
    // The pick only fills the fields and leaves the row open, so the user can still cancel it. The
    // database gets the surgery with the DoPost that follows.
    EXPECT_TRUE(w.dataset().isEditing());
    w.DoPost();
    EXPECT_EQ(scalar("SELECT rendelo_nev || '/' || rendelo_isz || '/' || rendelo_telepules || '/' || rendelo_cim FROM dolgozo_labor"),
              "Városi Labor/6722/Szeged/Tisza u. 2.");
    // The second handler closes the list without choosing. The request was saved just before, so
    // finding it still out of editing shows that the pick did not open it.
    dialogs.modalHandlers.push_back([](QDialog &d) {
        auto &s = dynamic_cast<TFormFixdata_Rendelok &>(d);
        s.show();
        s.SpeedButtonSelectCloseClick();
        return int(QDialog::Rejected);
    });
    w.SpeedButtonRendelo->click();   // closed without a pick: nothing changes
    EXPECT_FALSE(w.dataset().isEditing());
}

TEST_F(LabRequests, TheRequestAndTheResultsPrint)
{
    TFormDolgozo_Labor &w = openLab();
    newRequest(w, "2024-03-01", "Szűrés");
    w.DoEdit();
    w.dataset().fieldByName("fizeti").setAsString("munkáltató");
    w.DoPost();
    for (const char *name : {"Glükóz", "Kálium", "Nátrium", "Glükóz terheléses"})
        addTest(*w.Ver, QString::fromUtf8(name));

    // printed gives one text for each page, so the size of the list is the number of pages.
    const QStringList request = printed([&] { w.DoPrint(); });
    ASSERT_EQ(request.size(), 1);
    const QStringList lines = request.at(0).split('\n');
    for (const char *t : {"Üzemorvos Kft.", "6720, Szeged, Fő u. 1.", "ANTSZ kód: A-77", "Kilencjegyű azonosító: 123456789",
                          "ORVOSI BEUTALÓ", "Szakrendelés:", "Labor", "munkáltató", "Vér:",
                          "1234-5", "véleményező orvos"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(lines.contains("Szeged, " + DateToText(QDate::currentDate())));
    // There are no urine lines, so the heading must be missing as well.
    EXPECT_FALSE(lines.contains("Vizelet:"));
    // No surgery chosen: its empty parts print without their separators.
    for (const QString &l : lines)
        EXPECT_FALSE(l.trimmed().startsWith(QLatin1Char(','))) << l.toStdString();
    // The search is for a whole line, so it cannot stop at "Glükóz terheléses". The four lines
    // from there come in name order although the last of them to be added was "Glükóz terheléses".
    const int first = int(lines.indexOf("Glükóz"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.mid(first, 4), (QStringList{"Glükóz", "Glükóz terheléses", "Kálium", "Nátrium"})) << "three to a row";

    // The results: one page without urine lines, two with.
    QStringList results = printed([&] { QTest::keyClick(w.DBGrid, Qt::Key_F6); });
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results.at(0).contains("Labor adatok rögzítése (Vér)"));
    EXPECT_TRUE(results.at(0).contains("Aladár"));
    w.Vizelet->SpeedButtonAdd->click();
    results = printed([&] { w.PrintResults(); });
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results.at(1).contains("Labor adatok rögzítése (Vizelet)"));

    // Not while the request is being edited.
    w.DoEdit();
    dialogs.shown.clear();
    // An empty list means that nothing was printed at all, not even a page without results.
    EXPECT_TRUE(printed([&] { w.PrintResults(); }).isEmpty());
    EXPECT_TRUE(dialogs.sawText("Az adatok még szerkesztés alatt vannak. Először rögzítsük!"));
}

TEST_F(LabRequests, TheResultsSheetKeepsALongNameClearOfTheBirthPlace)
{
    const QString name = QStringLiteral("Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilo");   // 49 characters
    // The name is written directly to the table, so the main window has to be refreshed and moved
    // to the renamed employee before the request window is opened from it.
    database.exec(QStringLiteral("UPDATE dolgozo SET nev = '%1' WHERE dolgozo_kod = %2").arg(name).arg(employee));
    window->RefreshAndLocate(false);
    locate(name);
    TFormDolgozo_Labor &w = openLab();
    newRequest(w, "2024-03-01", "Szűrés");
    addTest(*w.Ver, "Glükóz");
    const report::Document doc = printedDocument([&] { w.PrintResults(); });
    ASSERT_EQ(doc.pageCount(), 1);
    // Only overlaps that involve the birth place's label count here, the text a long name would
    // run into.
    EXPECT_EQ(test::OverlappingTexts(doc).filter("Születés helye:").join('\n').toStdString(), "");
    EXPECT_TRUE(test::printedWhole(doc.pageLines(0), name)) << doc.pageLines(0).join('|').toStdString();
    EXPECT_TRUE(doc.pageLines(0).contains("Szeged"));
}

// The surgery's name and address as long as their columns hold them wrap
// on the request's own page, down to the greeting: one sheet, nothing over
// anything.
TEST_F(LabRequests, TheLongestSurgeryAddressWrapsOnTheRequestsOwnPage)
{
    TFormDolgozo_Labor &w = openLab();
    newRequest(w, "2024-03-01", "Szűrés");
    const QString name = QStringLiteral("Dr. Szentgyörgyvári-Kovácsné Dr. Hódmezővásárhelyi Erzsébet Mária szakorvos");
    const QString street = QStringLiteral("Szentesi út 123/B. földszint 2. rendelő, a kórház melletti házban");
    // The surgery is written past the window, so the refresh that follows is needed before
    // printing.
    database.exec(QStringLiteral("UPDATE dolgozo_labor SET rendelo_nev = '%1', rendelo_isz = '6800',"
                                 " rendelo_telepules = 'Hódmezővásárhely', rendelo_cim = '%2'")
                      .arg(name, street));
    w.RefreshAndLocate(false);
    const test::ReportWarnings told;
    const report::Document doc = printedDocument([&] { w.PrintRequest(); });
    ASSERT_EQ(doc.pageCount(), 1) << doc.allLines().join('|').toStdString();
    test::expectLegible(doc, told);
    // The four parts are expected as one text joined by ", ", wherever the lines are broken.
    EXPECT_TRUE(test::printedWhole(doc.pageLines(0), name + QStringLiteral(", 6800, Hódmezővásárhely, ") + street))
        << doc.pageLines(0).join('|').toStdString();
}

// Every identifying value and test name as long as its column holds, with
// more tests of 30 characters than the rows' room holds in the form's font:
// the request stays one signed page, each value and each name whole on it,
// the tests set smaller rather than sending anything to another sheet.
TEST_F(LabRequests, TheLongestValuesAndTestNamesStandWholeOnTheSignedPage)
{
    const QString owner = QStringLiteral("Dél-alföldi Foglalkozás-egészségügyi és Munkahigiénés Szolgáltató Kft.");
    const QString antsz = QStringLiteral("ANTSZ-DA/2024/0012345-Szentes-Csongrád-Hódmezővás");
    const QString name = QStringLiteral("Kovácsné Szabó-Nagyváradi Erzsébet Kata Mária Ilo");
    const QString place = QStringLiteral("Hódmezővásárhely-Kishomok, Kertváros és Szőlőskert része");
    const QString signer = QStringLiteral("Dr. Szentgyörgyvári-Kovács Erzsébet Mária");
    // The owner and the user were already read in SetUp, so after these updates the query is
    // closed and the user reopened, as there.
    database.exec(QStringLiteral("UPDATE tulajdonos SET nev = '%1', antszengedely = '%2'").arg(owner, antsz));
    DM().ZQueryTulajdonos.close();
    database.exec(QStringLiteral("UPDATE zenka_user SET alairas_nev = '%1', kelthely = '%2'").arg(signer, place));
    ReopenCurrentUser();
    // The two-value arg replaces %1 at its three places and %2 in one step, and the next arg then
    // takes %3. The same long name goes into the employee's, the mother's and the maiden name's
    // column.
    database.exec(QStringLiteral("UPDATE dolgozo SET nev = '%1', anyn = '%1', leanykorinev = '%1', szuletes_hely = '%2'"
                                 " WHERE dolgozo_kod = %3").arg(name, place).arg(employee));
    window->RefreshAndLocate(false);
    locate(name);
    QStringList blood, urine;
    // The number is padded to two digits so that the names have equal length. It also keeps each
    // name from being the beginning of another: "1." and "10." would not sort or compare as
    // evenly.
    for (int i = 1; i <= 45; ++i)
        blood << QStringLiteral("Ürítési vérgáz és savbázis %1.").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 1; i <= 9; ++i)
        urine << QStringLiteral("Vizeletüledék mikroszkópia %1.").arg(i, 2, 10, QLatin1Char('0'));
    // Guards the premise that the names are 30 characters long; shorter ones would need less room
    // and might not force a smaller font.
    for (const QString &t : blood + urine)
        ASSERT_EQ(t.size(), 30) << t.toStdString();
    for (const QString &t : blood)
        database.exec(QStringLiteral("INSERT INTO fixdata_ver (megnevezes) VALUES ('%1')").arg(t));
    for (const QString &t : urine)
        database.exec(QStringLiteral("INSERT INTO fixdata_vizelet (megnevezes) VALUES ('%1')").arg(t));

    TFormDolgozo_Labor &w = openLab();
    newRequest(w, "2024-03-01", QStringLiteral("Időszakos munkaköri alkalmassági vizsgálat, éjszakai műszak előtt"));
    w.RefreshAndLocate(false);
    // By the rule of RequestRows, 45 blood and 9 urine names make 23 rows: 1 + 16 + 1 for the
    // blood with its heading and parting row, and 1 + 4 for the urine.
    for (const QString &t : blood)
        addTest(*w.Ver, t);
    for (const QString &t : urine)
        addTest(*w.Vizelet, t);
    const test::ReportWarnings told;
    const report::Document doc = printedDocument([&] { w.PrintRequest(); });
    ASSERT_EQ(doc.pageCount(), 1) << doc.allLines().join('|').toStdString();
    test::expectLegible(doc, told);
    const QStringList lines = doc.pageLines(0);
    for (const QString &whole : QStringList{owner, "ANTSZ kód: " + antsz, name, place, signer} + blood + urine)
        EXPECT_TRUE(test::printedWhole(lines, whole)) << whole.toStdString() << "\n" << lines.join('|').toStdString();
    // The size has to be under the usual 10, or the rows were not too many for this test, and at
    // least 7 to remain readable.
    EXPECT_LT(w.Request.TestsFontSize(), 10.0) << "the tests needed a smaller font";
    EXPECT_GE(w.Request.TestsFontSize(), 7.0);

    // Without tests the request keeps its own font.
    database.exec("DELETE FROM dolgozo_labor_ver; DELETE FROM dolgozo_labor_vizelet");
    w.RefreshAndLocate(false);
    // The size is asked from the report after a print, so the request has to be printed again
    // first. The same report object is used, and the smaller font of the print before must not
    // stay.
    printedDocument([&] { w.PrintRequest(); });
    EXPECT_EQ(w.Request.TestsFontSize(), 10.0);
}

// The Insert key on the list without a "Vizsgálatkérés" examination: the
// message names it, no pick opens and no row is added.
TEST_F(LabRequests, BacteriologyInsertKeyWithoutARequestExaminationAddsNoRow)
{
    // The employee does have an examination, only of another type, so the refusal must depend on
    // the type and not on an empty list.
    addBaseline("2024-01-06", "20240106/1", "Előzetes munkaköri");
    TFormDolgozo_Bakteriologia &w = openSheet<TFormDolgozo_Bakteriologia>();
    int picks = 0;
    // A pick that opened by mistake would be counted and rejected here, so the test fails on the
    // count instead of waiting for an answer.
    dialogs.modalHandlers.push_back([&](QDialog &) {
        ++picks;
        return int(QDialog::Rejected);
    });
    w.DBGrid->setFocus();
    // The key is sent to the grid because Insert could also start a new row there by itself, past
    // the window's own check.
    QTest::keyClick(w.DBGrid, Qt::Key_Insert);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"A dolgozónak nincs „Vizsgálatkérés” fajtájú alapstátusza (vizsgálata)! Először azt kell rögzíteni."});
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(w.dataset().recordCount(), 0);
    EXPECT_EQ(count("dolgozo_bakter"), "0");
}

// Goes through a whole request: the pick offers only the right examinations, the job is copied
// from the employee's own, and the sheet takes its values from the request, the employee, the
// owner and the signing user.
TEST_F(LabRequests, BacteriologyRequestsTakeTheirBaselineJobAndPrintTheSheet)
{
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES (%1, '5123', 'Pincér')")
                      .arg(employee));
    // The job was inserted directly into the table, so the main window is moved to another
    // employee and back to read it.
    locate("Béla");
    locate("Aladár");
    addBaseline("2024-01-05", "20240105/12", "Vizsgálatkérés");
    addBaseline("2024-01-06", "20240106/1", "Előzetes munkaköri");
    TFormDolgozo_Bakteriologia &w = openSheet<TFormDolgozo_Bakteriologia>();
    EXPECT_EQ(w.windowTitle(), "Bakteriológiai vizsgálat");
    EXPECT_EQ(w.DBInfoLabelTaj->text(), "123-456-788");
    EXPECT_EQ(w.DBInfoLabelMhely->text(), "Kalap Kft.");
    // -1 cannot be a record count, so it tells a pick that never opened from one that offered
    // nothing.
    int offered = -1;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto *pick = dynamic_cast<TFormSelectData *>(&d);
        if (!pick)
            return int(QDialog::Rejected);
        offered = pick->settings().ListSource->recordCount();
        EXPECT_TRUE(pick->settings().ListSource->locate("naploszam", "20240105/12"));
        pick->Pick();
        // Pick closes the dialog with its own result, and the handler passes that on instead of
        // claiming a success.
        return pick->result();
    });
    w.DoInsert();
    EXPECT_EQ(offered, 1) << "only the \"Vizsgálatkérés\" examinations";
    w.dataset().fieldByName("ellatastipusa").setAsString("Menekült");
    w.DoPost();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();

    // "Felvétel" saves the browsing row at once.
    w.jobCopyButtons[0]->click();
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(scalar("SELECT feorszam || ' ' || feorszoveg FROM dolgozo_bakter"), "5123 Pincér");

    const QStringList sheet = printed([&] { w.DoPrint(); });
    ASSERT_EQ(sheet.size(), 1);
    const QStringList lines = sheet.at(0).split('\n');
    // Boxes print their characters padded to their count: compared trimmed.
    QStringList trimmed;
    for (const QString &l : lines)
        trimmed << l.trimmed();
    // The values appear as the boxes take them: the TAJ 123-456-788 without hyphens, the journal
    // number 20240105/12 without its slash, the stamp 1234-5 as 12345.
    for (const char *t : {"Aladár", "123456788", "19800506", "2024010512", "12345", "123456789", "5123 Pincér",
                          "Dr. Orvos Olga", "6720 Szeged, Fő u. 1.", "Tel.: 62/111 Fax: 62/222"})
        EXPECT_TRUE(trimmed.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(w.Sheet.CareTypes[3]->font.underline);

    // The refusal is set before the call because the question is asked inside it. The last dialog
    // shown is the one compared, since earlier steps may have left others in the list.
    dialogs.answers = {ui::Answer::No};
    w.DoDelete();
    EXPECT_EQ(dialogs.shown.back().text, "Végrehajtható a törlés?\nMinden a dolgozóhoz kapcsolodó adat törlésre kerül!");
}

} // namespace
