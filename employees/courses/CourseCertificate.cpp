/*
 * Lays out a one-page first-aid course certificate once, in the constructor, and previews it for
 * the rows it is given. The changing texts are callbacks that read the course row, the employee
 * row, the working partner and the current user when they are called. Print() stores the two rows
 * before it opens the preview. The class only points to them, so both datasets must stay alive as
 * long as the report can be drawn.
 */
#include "employees/courses/CourseCertificate.h"

#include "core/TextRoutines.h"
#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "employees/FormTexts.h"
#include "employees/FormValue.h"
#include "core/users/CurrentUser.h"
#include "platform/db/Query.h"

namespace zenka {

namespace {
constexpr double kLeft = 10;
constexpr double kWidth = 190;
constexpr double kNameTop = 114;

// The working partner's name, read when the page prints.
QString workingPartnerName()
{
    const int kod = WorkingPartner();
    db::Query q(&DM().ZConnection);
    q.sql = {QStringLiteral("select nev"), QStringLiteral("from partner"), QStringLiteral("where partner_kod = :kod")};
    q.setParam(QStringLiteral("kod"), kod);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("nev")).asString();
}
} // namespace

// "a(z)" covers both forms of the Hungarian article, as the name may begin with a vowel or a
// consonant.
QString CourseOrganiserLine(const QString &partnerName)
{
    return QStringLiteral("a(z) ") + partnerName + QStringLiteral(" megbízásából szervezett");
}

// With an ido of 16 this reads "16 órás alapfokú elméleti és gyakorlati", and the sentence goes on
// in the fixed line printed below it.
QString CourseLengthLine(const QString &ido) { return ido + QStringLiteral(" órás alapfokú elméleti és gyakorlati"); }

void CourseCertificate::setRows(db::Dataset &course, db::Dataset &employee)
{
    course_ = &course;
    employee_ = &employee;
}

void CourseCertificate::Print(db::Dataset &course, db::Dataset &employee, QWidget *parent)
{
    setRows(course, employee);
    PreviewReport(Printout, parent);
}

// A null dataset gives an empty text, so a field without a row prints as blank.
QString CourseCertificate::text(db::Dataset *d, const char *column) const
{
    return d ? RowText(*d, column) : QString();
}

CourseCertificate::CourseCertificate()
{
    report::Report &r = Form;
    r.name = QStringLiteral("QuickRepOklevel");
    r.title = QStringLiteral("Elsősegélynyújtó tanfolyam");
    report::Band &b = r.addPageBand();
    auto centred = [&](double y, double height, const report::Font &font, std::function<QString()> text) -> report::Text & {
        report::Text &t = b.addText(kLeft, y, kWidth, std::move(text), font);
        t.align = Qt::AlignHCenter;
        t.height = height;
        return t;
    };
    const QString serif = QStringLiteral("Times New Roman");
    const QString sans = QStringLiteral("Arial");
    centred(18, 20, report::Font(serif, 48, true), [] { return QStringLiteral("OKLEVÉL"); });
    drawEmblem(b);
    centred(100, 12, report::Font(sans, 24, true), [] { return QStringLiteral("Ezúton igazolom, hogy"); });
    // The name has room for two lines: a long one wraps in place, a short
    // one stands in the middle of its room.
    report::Text &name = centred(kNameTop, 0, report::Font(sans, 24, true), [this] { return text(employee_, "nev"); });
    name.wordWrap = true;
    name.height = LinesHeight(name, 2);
    name.caption = QStringLiteral("Ezúton igazolom, hogy");
    // The room is two lines high, so a name that fits on one leaves a line over, half of it above:
    // with a line height of 10 it starts at 119 instead of 114. Setting y in both cases keeps the
    // shift for one name from carrying over to the next. The handler holds a reference to name, so
    // the band has to keep its texts in place in memory as more are added.
    b.beforePrint = [&name](report::Band &) {
        name.y = name.textWidth(name.currentText()) <= name.width ? kNameTop + name.lineHeight() / 2 : kNameTop;
    };
    // The organiser's line takes up to three lines; a longer rest continues.
    report::Text &organiser =
        centred(136, 0, report::Font(sans, 20), [] { return CourseOrganiserLine(workingPartnerName()); });
    organiser.wordWrap = true;
    organiser.height = LinesHeight(organiser, 3);
    organiser.caption = QStringLiteral("A tanfolyam szervezője:");
    centred(159, 13, report::Font(sans, 26, true),
            [] { return QStringLiteral("„Alapfokú elsősegélynyújtó tanfolyam” "); });
    centred(175, 20, report::Font(sans, 24),
            [this] { return CourseLengthLine(text(course_, "ido")); });
    centred(197, 20, report::Font(sans, 22), [] { return QStringLiteral("képzésen részt vett, és eredményes vizsgát tett"); });

    const report::Font issue(sans, 16, true);
    b.addLabel(kLeft + 5, 240, QStringLiteral("Kelt:"), issue);
    // The value starts at 32 and is 90 wide, ending at 122, just short of the signature block at
    // 125.
    AddFormValue(b, kLeft + 22, 240, 90, issue, QStringLiteral("Kelt:"), 2).value = [this] {
        return JoinedParts({text(course_, "kelthely"), text(course_, "datum_kelt")});
    };
    b.addHLine(125, 252, 65);
    report::Text &signer = AddFormValue(b, 125, 253, 65, report::Font(sans, 12, true),
                                        QStringLiteral("foglalkozás-egészségügyi orvos"));
    signer.value = [] { return CurrentUserText(QStringLiteral("alairas_nev")); };
    signer.align = Qt::AlignHCenter;
    report::Text &role = b.addLabel(125, 259, QStringLiteral("foglalkozás-egészségügyi orvos"), report::Font(sans, 12));
    role.width = 65;
    role.align = Qt::AlignHCenter;
    Printout.add(r);
}

// The first-aid emblem as vector shapes: a red cross on a white ground in a
// red-framed square (190 x 190 pixels of the old layout).
void CourseCertificate::drawEmblem(report::Band &b)
{
    const QColor red(0xC8, 0x10, 0x2E);
    report::Shape &ground = b.addRect(EmblemX, EmblemY, EmblemSize, EmblemSize, 1.2);
    ground.color = red;
    ground.fill = Qt::white;
    // For a size of 100 the bars are 24 thick and 76 long, 12 from the frame at their ends and 38
    // at their sides. 12 + 76 + 12 and 38 + 24 + 38 both give 100, so the cross stays centred at
    // any size.
    const double arm = EmblemSize * 0.24;            // width of an arm of the cross
    const double inset = EmblemSize * 0.12;
    const double length = EmblemSize - 2 * inset;
    const double middle = (EmblemSize - arm) / 2;
    for (const auto &[x, y, w, h] : {std::tuple{EmblemX + inset, EmblemY + middle, length, arm},
                                     std::tuple{EmblemX + middle, EmblemY + inset, arm, length}}) {
        report::Shape &bar = b.addRect(x, y, w, h, 0);
        bar.fill = red;
    }
}

} // namespace zenka
