/*
 * Lays out the printed psychosocial risk assessment once, in the constructor, and fills it for one
 * examination in load(). The constructor prepares the query of marked points and one query per
 * risk level, then builds each section; the bands keep lambdas and references into those queries
 * and the two datasets passed in, so the datasets must outlive this object. load() binds the
 * examination's key, opens the queries, reads the general text and lists the sections in the
 * composite in print order. It has to return true before composite() is printed, and has to run
 * again when the examination dataset moves to another record.
 */
#include "employers/psycho/ExaminationReport.h"

#include "core/AppSettings.h"
#include "core/TextRoutines.h"
#include "employers/psycho/RiskLevels.h"
#include "platform/files/PathCase.h"
#include "platform/files/RtfDocument.h"
#include "platform/files/RtfReader.h"
#include "platform/report/Units.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <vector>

namespace zenka {

using namespace report;

namespace {
const Font kText("Arial", 10);
const Font kBold("Arial", 10, true);
const Font kTitle("Arial", 14, true);
const Font kSmall("Arial", 9);

void pageFooter(Report &r)
{
    Text &n = r.addBand(BandKind::PageFooter, 6).addPageNumber(0, 0, r.bandWidth(), QStringLiteral("%1"), kBold);
    n.align = Qt::AlignRight;
}

void setupPage(Report &r, const QString &name)
{
    r.name = name;
    r.title = QStringLiteral("Pszichoszociális kockázatértékelés");
    r.margins = {15, 12, 15, 12};
}

// Centres between x = 0 and the given width, so callers pass the full band width to centre on the
// printable area.
Text &centred(Band &b, double y, const QString &text, const Font &font, double width)
{
    Text &t = b.addLabel(0, y, text, font);
    t.width = width;
    t.align = Qt::AlignHCenter;
    return t;
}

// buildCover() joins the entries with line feeds, so each entry is one line of the memo and the
// empty one is a blank line. The hyphens at line ends are words broken by hand and only fit these
// exact line breaks.
const char *const kLawMemo[] = {
    "A  munkavédelemről  szóló  1993. évi XCIII. törvény 54. § (2) bekezdése alapján a kockázatértékelés munkabiz-",
    "tonsági és munkaegészségügyi szaktevékenységnek minősül. ",
    "",
    "87 § 1/H. Pszichoszociális kockázat:  a  munkavállalót a munkahelyén érő azon hatások (konfliktusok, munka-",
    // One line, as the memo holds it (the printout wraps it).
    "szervezés,  munkarend, foglalkoztatási  jogviszony  bizonytalansága stb.)  összessége, amelyek befolyásolják az e hatásokra adott válaszreakcióit, illetőleg ezzel összefüggésben stressz, munkabaleset, lelki eredetű szervi",
    "(pszichoszomatikus) megbetegedés következhet be."};

// Both forms bind :tkod, but only the one-level form has :pkockazat, so a caller sets that
// parameter only there. The order comes from the sort key, because ertek sorted as text would put
// 1.10 before 1.2.
QStringList pointsSql(bool oneLevel)
{
    QStringList sql = {QStringLiteral("select * "), QStringLiteral("from kockazat_pszelemzespont"),
                       QStringLiteral("where (kockazat_pszelemzespont_tkod=:tkod) and")};
    // The fixed part above ends in "and", so both branches have to add a condition.
    if (oneLevel)
        sql << QStringLiteral("(megallapitas=TRUE) and") << QStringLiteral("(kockazat=:pkockazat)");
    else
        sql << QStringLiteral("(megallapitas=TRUE) ");
    sql << QStringLiteral("order by sorszamszov");
    return sql;
}
} // namespace

// The RTF branch passes Latin-1 because RTF normally writes accented letters as ASCII escapes,
// which survive the conversion. Plain text stays a QString, as it may hold letters such as ő and ű
// that Latin-1 lacks.
void SetRichTextValue(RichText &item, const QString &value)
{
    const QByteArray data = value.toUtf8();
    if (files::RtfReader::isRtf(data)) {
        QTextDocument doc;
        files::RtfReader::read(value.toLatin1(), doc);
        item.setDocument(doc);
    } else {
        item.setPlainText(value, kText);
    }
}

// The examination must be a db::Query, since its connection is borrowed for the queries here; any
// other dataset makes the reference cast throw std::bad_cast. The queries are set up before the
// build calls because buildLevels() indexes levelPoints.
ExaminationReport::ExaminationReport(db::Dataset &examination, db::Dataset &site) : exam_(examination), site_(site)
{
    db::Connection *c = dynamic_cast<db::Query &>(examination).connection();
    ZQueryPrintPont.setObjectName(QStringLiteral("ZQueryPrintPont"));
    ZQueryPrintPont.setConnection(c);
    ZQueryPrintPont.sql = pointsSql(false);
    ZQueryPrintPont.readOnly = true;
    // One query per level in the order of RiskLevels(). load() and buildLevels() pair the two
    // lists by index, so the order must stay the same.
    for (size_t i = 0; i < RiskLevels().size(); ++i) {
        auto q = std::make_unique<db::Query>();
        q->setObjectName(QStringLiteral("ZQueryArtalom"));
        q->setConnection(c);
        q->sql = pointsSql(true);
        q->readOnly = true;
        levelPoints.push_back(std::move(q));
    }
    buildCover();
    setupPage(GeneralText, QStringLiteral("QuickRep3"));
    // The item is kept because load() replaces its document for each examination while the layout
    // stays.
    generalText_ = &GeneralText.addBand(BandKind::Detail, 10).addRichText(0, 0, GeneralText.bandWidth());
    pageFooter(GeneralText);
    buildLevelTable();
    buildPoints();
    buildLevels();
    buildProposals();
    Examination.name = QStringLiteral("QRCompositeReport1");
}

ExaminationReport::~ExaminationReport()
{
    // Only the queries are closed; the connection came from the examination's query and is left as
    // it is.
    ZQueryPrintPont.close();
    for (auto &q : levelPoints)
        q->close();
}

QString ExaminationReport::generalTextPath()
{
    return files::resolveIgnoringCase(AppSettings().ProgramDir, QStringLiteral("minta/psz.rtf"));
}

QString ExaminationReport::missingGeneralText()
{
    return QStringLiteral("Hiányzik a minta/psz.rtf állomány! A nyomtatás nem készíthető el!");
}

// Reads the field without the checks that value() makes, so the examination has to be open on a
// row when load() is called.
QVariant ExaminationReport::examinationKey() const
{
    return exam_.fieldByName(QStringLiteral("kockazat_pszelemzes_kod")).value();
}

// Gives an empty string when the dataset is closed, has no rows or lacks the field, so a caption
// prints with a blank beside it.
QString ExaminationReport::value(const char *field) const
{
    const db::Field *f = exam_.active() && !exam_.isEmpty() ? exam_.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

// The missing text file is found only after the queries were reopened and before the composite is
// touched. On false the composite therefore still lists the sections of the last successful load,
// or none, and must not be printed.
bool ExaminationReport::load()
{
    const QVariant key = examinationKey();
    // A query may still be open from an earlier load; it is closed first so that open() runs with
    // the new key.
    ZQueryPrintPont.close();
    ZQueryPrintPont.setParam(QStringLiteral("tkod"), key);
    ZQueryPrintPont.open();
    for (size_t i = 0; i < levelPoints.size(); ++i) {
        db::Query &q = *levelPoints[i];
        q.close();
        q.setParam(QStringLiteral("tkod"), key);
        // Index i picks the same level for the query here and for its bands in buildLevels().
        q.setParam(QStringLiteral("pkockazat"), RiskLevels()[i].level);
        q.open();
    }
    // The flag works in reverse: printszoveg set means the general text is left out. The level
    // table goes with it, and the file is then not read, so its absence does not stop the
    // printing.
    const bool withText = !exam_.fieldByName(QStringLiteral("printszoveg")).asBoolean();
    if (withText) {
        QTextDocument doc;
        files::RtfDocument::prepare(doc);
        if (!files::RtfDocument::load(generalTextPath(), doc)) {
            ui::showMessage(missingGeneralText());
            return false;
        }
        generalText_->setDocument(doc);
    }
    SetRichTextValue(*proposals_, value("javaslat"));

    // Without the clearing, a second load would add its sections after those of the first.
    Examination.clear();
    Examination.add(Cover);
    if (withText) {
        Examination.add(GeneralText);
        Examination.add(LevelTable);
    }
    Examination.add(MarkedPoints);
    Examination.add(RiskEvaluation);
    Examination.add(ProposalsAndSignatures);
    return true;
}

// Positions are fixed here, but three centred lines and six captioned values can wrap at print
// time. Their items are collected in values so that beforePrint can measure the growth and correct
// the foot of the page.
void ExaminationReport::buildCover()
{
    Report &r = Cover;
    setupPage(r, QStringLiteral("QuickRep1"));
    const double w = r.bandWidth();
    Band &b = r.addBand(BandKind::Detail, 250);
    Shape &frame = b.addRect(0, 0, w, 248);
    centred(b, 20, QStringLiteral("Pszichoszociális kockázatok értékelése"), Font("Arial", 18, true), w);
    centred(b, 30, QStringLiteral("(Munkaanyag, belső használatra)"), kBold, w);
    std::vector<const Text *> values;   // what may wrap and push the lines below it
    Text &site = b.addText(0, 50, w, [this] { return site_.active() && !site_.isEmpty() ? site_.fieldByName(QStringLiteral("nev")).asString() : QString(); },
              kTitle);
    site.align = Qt::AlignHCenter;
    values.push_back(&site);
    Text &address = b.addText(0, 58, w, [this] {
        if (!site_.active() || site_.isEmpty())
            return QString();
        return JoinedParts({site_.fieldByName(QStringLiteral("isz")).asString(),
                            site_.fieldByName(QStringLiteral("telepules")).asString(),
                            site_.fieldByName(QStringLiteral("cim")).asString()});
    }, kBold);
    address.name = QStringLiteral("QRLabel14");
    address.align = Qt::AlignHCenter;
    values.push_back(&address);
    Text &employee = b.addText(0, 68, w, [this] {
        // With printdolgozo off the text is empty, but the item keeps its place and the lines
        // below do not move up.
        return exam_.fieldByName(QStringLiteral("printdolgozo")).asBoolean() ? value("dolgozonev") : QString();
    }, kTitle);
    employee.name = QStringLiteral("QRDBTextDolgozo");
    employee.align = Qt::AlignHCenter;
    values.push_back(&employee);

    // The last pair has no caption because it continues the list of preparers begun in the row
    // above. Trimming removes the joining space when the name or the position is empty.
    const std::pair<const char *, std::function<QString()>> pairs[] = {
        {"Kockázatértékelés időpontja:", [this] { return DateToText(exam_.fieldByName(QStringLiteral("datum_kelt")).asDate()); }},
        {"A következő felülvizsgálat indokolt:",
         [this] { return DateToText(exam_.fieldByName(QStringLiteral("datum_ujvizsg")).asDate()); }},
        {"Munkakör/Tevékenység:", [this] { return value("munkakor"); }},
        {"Érintett személyek száma:", [this] { return value("letszam"); }},
        {"Kockázatértékelést készítették:", [this] { return (value("vegeztemv") + u' ' + value("beosztasmv")).trimmed(); }},
        {"", [this] { return (value("vegezte") + u' ' + value("beosztas")).trimmed(); }},
    };
    // Six rows, 8 apart, start at 90 and leave y at 138; the extra 8 below puts the legal text at
    // 146. A value starts at 85 and is w - 95 wide, so it ends 10 short of the frame's right side.
    double y = 90;
    for (const auto &[caption, text] : pairs) {
        b.addLabel(10, y, QString::fromUtf8(caption), kText);
        values.push_back(&b.addText(85, y, w - 95, text, kBold));
        y += 8;
    }
    y += 8;
    QStringList law;
    for (const char *line : kLawMemo)
        law << QString::fromUtf8(line);
    Text &lawText = b.addMemo(10, y, w - 20, 40, law.join(u'\n'), kSmall);
    lawText.wordWrap = true;
    // The resting position of the closing line; beforePrint starts from this constant each time,
    // so shifts do not add up over repeated printings.
    constexpr double made = 236;
    Text &madeWith = centred(b, made, QStringLiteral("Készült: a ZenkaNet felmérő rendszer alkalmazásával"), kBold, w);
    // The lines a wrapped value pushes down take the free room above
    // "Készült:", so it keeps its place within the frame; what that room
    // cannot take lowers the line and the frame's foot with it.
    const double room = made - (lawText.y + lawText.height + 10);
    // values is a local list and is copied, while madeWith and frame refer to items of the band.
    // With a memo height of 40, room is 236 - (146 + 40 + 10) = 40. A growth of 25 sets y to 211
    // and leaves the frame at 248; a growth of 55 sets y to 196 and the frame to 263, so the line
    // ends up 15 lower, as does the foot.
    b.beforePrint = [values, &madeWith, &frame, room, w](Band &) {
        double pushed = 0;
        for (const Text *t : values) {
            // The layout runs only to learn the growth; the drawing operations it collects are
            // thrown away.
            std::vector<DrawOp> ops;
            TextRoom flowing;
            flowing.right = w;
            flowing.grow = true;
            pushed += t->layoutIn(ops, flowing).growth;
        }
        madeWith.y = made - std::min(pushed, room);
        frame.height = 248 + std::max(0.0, pushed - room);
    };
    pageFooter(r);
}

void ExaminationReport::buildLevelTable()
{
    Report &r = LevelTable;
    setupPage(r, QStringLiteral("QuickRep5"));
    const double w = r.bandWidth();
    Band &heading = r.addBand(BandKind::Detail, 10);
    heading.addLabel(0, 2, QStringLiteral("Kockázati szintek meghatározása"), kTitle);
    Band &b = r.addBand(BandKind::Detail, 10);
    // The three widths add up to w, so the last column takes what the first two leave.
    Table &t = b.addTable(0, 0, {50, 35, w - 85}, kSmall);
    const int head = t.addRow(8);
    const QString heads[] = {QStringLiteral("Súlyosság, ártalom hatása"), QStringLiteral("Kockázat szintje"),
                             QStringLiteral("Definiálás")};
    for (int c = 0; c < 3; ++c) {
        t.cell(head, c).text = heads[c];
        t.cell(head, c).font = Font("Arial", 9, true);
        t.cell(head, c).align = Qt::AlignHCenter;
    }
    for (const RiskLevel &l : RiskLevels()) {
        const int row = t.addRow(12);
        // Each level names two harms, which share the first cell on separate lines.
        t.cell(row, 0).text = HarmCaption(l.harms[0]) + u'\n' + HarmCaption(l.harms[1]);
        t.cell(row, 1).text = l.level;
        t.cell(row, 1).align = Qt::AlignHCenter;
        t.cell(row, 2).text = l.definition;
    }
    pageFooter(r);
}

void ExaminationReport::buildPoints()
{
    Report &r = MarkedPoints;
    setupPage(r, QStringLiteral("QuickRep2"));
    // The detail band repeats for the rows of this query, and its lambdas read the row the query
    // stands on.
    r.dataset = &ZQueryPrintPont;
    const double w = r.bandWidth();
    // The width of the right column. The heading cells, the point's text, the harm field and the
    // dividing line are all placed from it, so a change here keeps them aligned.
    constexpr double kHarmWidth = 50;
    r.addBand(BandKind::PageHeader, 7).addText(0, 0, w, [this] {
        return QStringLiteral("Pszichoszociális kockázatértékelés - ") + value("sorszam") + QStringLiteral(". ") +
               value("nev");
    }, kBold);
    centred(r.addBand(BandKind::Title, 10), 1, QStringLiteral("Kockázatértékelés vizsgálati pontjai"), kTitle, w);
    Band &columns = r.addBand(BandKind::ColumnHeader, 8);
    for (auto [x, width, text] : {std::tuple{0.0, w - kHarmWidth, QStringLiteral("Veszély azonosítása")},
                                  std::tuple{w - kHarmWidth, kHarmWidth, QStringLiteral("Súlyosság")}}) {
        Text &cell = columns.addCell(x, 0, width, 8, text, kBold);
        cell.align = Qt::AlignHCenter;
        cell.background = ui::colorFromBgr(0x00D6F4F4);
    }
    Band &detail = r.addBand(BandKind::Detail, 6);
    detail.name = QStringLiteral("DetailBandPont");
    Text &point = detail.addText(0, 0.5, w - kHarmWidth - 2, [this] {
        return ZQueryPrintPont.fieldByName(QStringLiteral("ertek")).asString().trimmed() + QStringLiteral(".  ") +
               ZQueryPrintPont.fieldByName(QStringLiteral("szoveg")).asString();
    }, kText);
    point.name = QStringLiteral("QRDBTextPont");
    point.wordWrap = true;
    point.stretch = true;
    Text &harm = detail.addField(w - kHarmWidth, 0.5, kHarmWidth, ZQueryPrintPont, QStringLiteral("artalom"), kText);
    harm.align = Qt::AlignHCenter;
    // The point's text can stretch the band, so the divider spans the band and is not held to its
    // own length of 6.
    detail.addVLine(w - kHarmWidth, 0, 6).spanBand = true;
    // Depth counts from 1: a main point starts at px(4), a point at depth 3 at 2 * px(20) + px(4).
    // The width shrinks by the same indent, so the right edge stays at w - 52 and the text keeps
    // clear of the harm column. Headings, marked by engedely "0", are bold; the font is set for
    // each row because the same item prints them all.
    detail.beforePrint = [this, &point, w](Band &) {
        const int depth = ZQueryPrintPont.fieldByName(QStringLiteral("melyseg")).asInteger();
        point.x = (depth - 1) * px(20) + px(4);
        point.width = w - kHarmWidth - 2 - point.x;
        point.font =
            ZQueryPrintPont.fieldByName(QStringLiteral("engedely")).asString() == QLatin1String("0") ? kBold : kText;
    };
    pageFooter(r);
}

// Each level gets a title band, a sub-detail over its own query and a closing band with the
// definition. Bands are built for all levels, since the findings are known only after load().
void ExaminationReport::buildLevels()
{
    Report &r = RiskEvaluation;
    setupPage(r, QStringLiteral("QuickRep7"));
    const double w = r.bandWidth();
    centred(r.addBand(BandKind::Detail, 12), 2, QStringLiteral("Kockázatértékelés"), kTitle, w);
    for (size_t i = 0; i < RiskLevels().size(); ++i) {
        const RiskLevel &level = RiskLevels()[i];
        db::Query &points = *levelPoints[i];
        // A level without findings prints none of its bands.
        const auto onlyWithFindings = [&points](Band &b) {
            // Tested when the band is about to print, so it follows the query that load()
            // reopened. The title and closing bands share this check.
            if (!points.active() || points.isEmpty())
                b.skip();
        };
        Band &title = r.addBand(BandKind::Detail, 12);
        // Names count from 1, so index 0 gives TitleBand1 and ClosingBand1.
        title.name = QStringLiteral("TitleBand") + QString::number(i + 1);
        Text &caption = title.addMemo(0, 4, w, 6, level.findingsTitle, kBold);
        caption.stretch = true;
        title.beforePrint = onlyWithFindings;
        Band &line = title.addSubDetail(points, 6);
        line.addLabel(4, 0, QStringLiteral("-"), kBold);
        Text &text = line.addField(10, 0, w - 10, points, QStringLiteral("szoveg"), kText);
        text.wordWrap = true;
        text.stretch = true;
        Band &closing = r.addBand(BandKind::Detail, 10);
        closing.name = QStringLiteral("ClosingBand") + QString::number(i + 1);
        Text &definition = closing.addMemo(0, 2, w, 6, level.definition, kText);
        definition.stretch = true;
        closing.beforePrint = onlyWithFindings;
    }
    pageFooter(r);
}

void ExaminationReport::buildProposals()
{
    Report &r = ProposalsAndSignatures;
    setupPage(r, QStringLiteral("QuickRep12"));
    const double w = r.bandWidth();
    // Kept so that load() can put in the examination's "javaslat" text.
    proposals_ = &r.addBand(BandKind::Detail, 10).addRichText(0, 0, w);
    Band &sign = r.addBand(BandKind::Detail, 50);
    sign.addLabel(0, 6, QStringLiteral("P. H."), kBold);
    sign.addLabel(0, 16, QStringLiteral("Kelt:"), kText);
    Text &place = sign.addText(14, 16, w - 14, [this] {
        return JoinedParts({value("kelthely"), DateToText(exam_.fieldByName(QStringLiteral("datum_kelt")).asDate())});
    }, kBold);
    place.name = QStringLiteral("QRLabel209");
    const double half = w / 2;
    // Builds one signature place in a half of the band: a rule inset by 10 on both sides, with the
    // name and position centred below. The text lambdas keep the field name pointers, so string
    // literals have to be passed. The items are returned so that a place can be hidden.
    const auto signer = [&](double x, const char *name, const char *position, const QString &itemName) {
        Line &rule = sign.addHLine(x + 10, 34, half - 20);
        Text &n = sign.addText(x, 35, half, [this, name] { return value(name); }, kBold);
        n.align = Qt::AlignHCenter;
        n.name = itemName;
        Text &p = sign.addText(x, 40, half, [this, position] { return value(position); }, kBold);
        p.align = Qt::AlignHCenter;
        return std::tuple<Line *, Text *, Text *>{&rule, &n, &p};
    };
    signer(0, "vegezte", "beosztas", QStringLiteral("QRDBTextVegezte"));
    auto [rule, name, position] = signer(half, "vegeztemv", "beosztasmv", QStringLiteral("QRDBTextVegeztemv"));
    // The second signature place only for a second examiner.
    sign.beforePrint = [this, rule = rule, name = name, position = position](Band &) {
        // Visibility is set in both directions at each printing, so a place hidden for one
        // examination comes back for the next that has a second examiner.
        const bool second = !value("vegeztemv").isEmpty();
        rule->visible = name->visible = position->visible = second;
    };
    pageFooter(r);
}

} // namespace zenka
