/*
 * Lays out the printed page of one biological agent as a run of detail bands: heading, names,
 * question table, evaluation line, source, outcome and measures. A constant table of questions
 * drives the middle part, each entry naming the columns of its answer and its rating. The layout
 * is set up once, while the values come through bindings to the agent's dataset, so the dataset
 * must stay alive as long as the report is used.
 */
#include "employers/codes/BioMintaReport.h"

#include "platform/db/Dataset.h"

namespace zenka {

using namespace report;

namespace {

// One question of the table: its number, its text, its answer and rating columns.
struct Question {
    // An empty number marks a sub-question of 1.), whose text is printed indented.
    const char *number;
    const char *text;
    const char *answer;
    const char *rating;
};

// The rows print in this order, and a question added here gets its table row with no further
// change, provided that the agent's table has the two columns named.
const Question kQuestions[] = {
    {"1.)", "Biológiai kóroki tényező, ha van:", "biologiai", "k_biologiai"},
    {"", "a) Emberi megbetegedést okozhat?", "e_megbetegedes", "k_megbetegedes"},
    {"", "b) Emberi közösségben való elterjedéssel számolni kell?", "e_terjedes", "k_terjedes"},
    {"", "c) A megbetegedés megelőzhető?", "e_megelozes", "k_megelozes"},
    {"", "d) A hatásos kezelés rendelkezésre áll?", "e_kezeles", "k_kezeles"},
    {"2.)", "A biológiai tényezők csoportosítása ismert? ", "e_csoportositas", "k_csoportositas"},
    {"3.)", "A csoportosításnak megfelelő védelmi intézkedés megtörtént (2-4 csoport)?", "e_intezkedes",
     "k_intezkedes"},
};

const Font kText("Arial", 10);
const Font kBold("Arial", 10, true);
const Font kCell("Arial", 9);
const Font kRating("Arial", 8, true);

constexpr double kValueX = 68;      // values beside their captions
constexpr double kHeaderHeight = 9;
constexpr double kRowHeight = 9;    // a row grows past it for a longer text
constexpr double kIndent = 4;       // of the sub-questions of 1.)

} // namespace

// Null has to be tested first, since a bool cannot tell "not answered" from "no": null gives an
// empty text, false gives "Nem".
QString BioAnswerText(const db::Field &answer)
{
    if (answer.isNull())
        return {};
    return answer.asBoolean() ? QStringLiteral("Igen") : QStringLiteral("Nem");
}

Band &AddBioAgentPage(Report &r, db::Dataset &agent, const QString &questionsTitle)
{
    // The widths below are worked out from the band, so the page fits itself to the report's paper
    // and margins.
    const double width = r.bandWidth();

    Band &heading = r.addBand(BandKind::Detail, 14);
    heading.name = QStringLiteral("BandBioCim");
    heading.forceNewPage = true;
    Text &title = heading.addLabel(0, 2, QStringLiteral("Biológiai tényezők hatása"), Font("Arial", 16, true));
    title.width = width;
    title.align = Qt::AlignHCenter;

    Band &names = r.addBand(BandKind::Detail, 15);
    names.addLabel(0, 0, QStringLiteral("Kórokozó (betegség) megnevezése:"), kText);
    // The agent's name may be long, so it wraps and its field stretches instead of being cut.
    Text &name = names.addField(kValueX, 0, width - kValueX, agent, QStringLiteral("nev"), kBold);
    name.wordWrap = true;
    name.stretch = true;
    names.addLabel(0, 7, QStringLiteral("BNO kód:"), kText);
    names.addField(kValueX, 7, width - kValueX, agent, QStringLiteral("bnokod"), kBold);

    // The questions: number, text, answer, rating; a text longer than its
    // cell wraps and its row grows.
    const double numberW = 18, answerW = 24, ratingW = 38;
    // The question text gets what the fixed columns leave: they take 18 + 24 + 38 = 80, so a band
    // 190 wide would leave 110.
    const double textW = width - numberW - answerW - ratingW;
    Band &table = r.addBand(BandKind::Detail, 6);
    table.name = QStringLiteral("BandBioKerdesek");
    Table &questions = table.addTable(0, 0, {numberW, textW, answerW, ratingW}, kCell);
    const int header = questions.addRow(kHeaderHeight);
    // The titles stand in column order; only the second differs between the template's page and
    // the assessment's.
    const QString titles[] = {QStringLiteral("Sorszám"), questionsTitle, QStringLiteral("Értékelés"),
                              QStringLiteral("Kockázat jellege")};
    for (int c = 0; c < 4; ++c) {
        questions.cell(header, c).text = titles[c];
        questions.cell(header, c).font = kBold;
    }
    for (const Question &q : kQuestions) {
        const int row = questions.addRow(kRowHeight);
        questions.cell(row, 0).text = QString::fromUtf8(q.number);
        Text &text = questions.cell(row, 1);
        text.text = QString::fromUtf8(q.text);
        // The first character of an empty string is the terminating zero, so "a) Emberi..." is
        // moved in by 4 while the text of "2.)" stays at the edge.
        if (!q.number[0])
            text.x = kIndent;
        const QString answer = QString::fromLatin1(q.answer);
        Text &answerCell = questions.cell(row, 2);
        answerCell.align = Qt::AlignHCenter;
        // The column name is captured by value because it ends with this pass of the loop, the
        // dataset by reference so that the row current at printing is read. A closed dataset or an
        // absent column prints an empty cell.
        answerCell.value = [&agent, answer] {
            const db::Field *f = agent.active() ? agent.findField(answer) : nullptr;
            return f ? BioAnswerText(*f) : QString();
        };
        Text &rating = questions.cell(row, 3);
        rating.font = kRating;
        rating.bind(agent, QString::fromLatin1(q.rating));
    }

    Band &evaluation = r.addBand(BandKind::Detail, 14);
    evaluation.addLabel(0, 7, QStringLiteral("Kiértékelés a 61/1999. (XII. 1.) EüM rendelet alapján"), kBold);

    Band &source = r.addBand(BandKind::Detail, 14);
    source.addLabel(0, 0, QStringLiteral("Fertőzés forrása, terjedési módja:"), kText);
    // The memo has no text of its own; it is filled from the column and stands full width below
    // its caption.
    source.addMemo(0, 6, width, 6, {}, kBold).bind(agent, QStringLiteral("forras"));

    Band &outcome = r.addBand(BandKind::Detail, 16);
    outcome.addLabel(0, 1, QStringLiteral("Kockázat várható következménye:"), kText);
    // On an assessment, this and the likelihood below are the values chosen in the two combos of
    // its agent list.
    outcome.addField(kValueX, 1, width - kValueX, agent, QStringLiteral("kovetkezmeny"), kBold);
    outcome.addLabel(0, 8, QStringLiteral("Expozíció valószínűsége:"), kText);
    outcome.addField(kValueX, 8, width - kValueX, agent, QStringLiteral("valoszinuseg"), kBold);

    Band &measures = r.addBand(BandKind::Detail, 14);
    measures.addLabel(0, 0, QStringLiteral("Megelőzésre javasolt intézkedések:"), kText);
    measures.addMemo(0, 6, width, 6, {}, kBold).bind(agent, QStringLiteral("intezkedes"));

    return heading;
}

} // namespace zenka
