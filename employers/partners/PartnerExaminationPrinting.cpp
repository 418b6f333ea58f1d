// The partner register's examination reports: their options on the print
// panel and the running of the five reports.
#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "employers/partners/PartnerExaminationReports.h"
#include "employers/partners/TFormPartner.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <optional>

namespace zenka {

namespace {

const char *const kBaselineKinds[] = {
    "-", "Előzetes munkaköri", "Időszakos munkaköri", "Soron kívüli alkalmassági", "Záróvizsgálat",
    "Külföldi munkavállalás", "Szakmai alkalmassági", "Szakrendelésre utalás", "Kiemelt higiénés", "Gépjárművezetői",
    "Fegyverviselési", "Védőoltások", "Sürgős ellátás", "Szög-belövő", "Könnyűgép-kezelői", "Nehézgép-kezelői",
    "Darukezelői", "Targoncavezetői", "Belvízi hajós", "Kishajó vezetői", "Sporthajó", "Foglalkoztathatóság",
    "Mg-i és erdészeti gépkezelői", "Mozdonyvezető jelölt", "Vizsgálatkérés", "Egyéb"};

const char *const kOpinionKinds[] = {
    "-", "előzetes", "időszakos", "soron kívüli", "záróvizsgálati", "külföldi munkavállalás", "szakmai alkalmassági",
    "kiemelt higiénés", "sürgősségi", "szög-belövő", "könnyűgép-kezelői", "nehézgép-kezelői", "darukezelő",
    "targoncavezetői", "kishajó vezetői", "sporthajó", "foglalkoztathatóság", "mg-i és erdészeti gépkezelői", "egyéb"};

QComboBox *comboBox(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->addItems(items);
    return c;
}

template <size_t N>
QStringList listOf(const char *const (&items)[N])
{
    QStringList list;
    for (const char *i : items)
        list << QString::fromUtf8(i);
    return list;
}

QStringList monthsWithWholeYear() { return QStringList{QStringLiteral("-")} + HungarianMonthNames(); }

// A framed box of a printout's options with the grid its rows go into.
struct OptionsFrame {
    QFrame *frame;
    QGridLayout *grid;
};

OptionsFrame optionsFrame(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(f);
    grid->setContentsMargins(24, 2, 4, 2);
    return {f, grid};
}

void addRow(const OptionsFrame &f, const QString &caption, QWidget *w)
{
    const int row = f.grid->rowCount();
    f.grid->addWidget(new QLabel(caption, f.frame), row, 0);
    f.grid->addWidget(w, row, 1);
}

// The year typed or chosen in the box; a text that is not a whole number is
// refused with a message.
std::optional<int> yearOf(const QComboBox *box)
{
    bool ok = false;
    const int year = box->currentText().trimmed().toInt(&ok);
    if (!ok || year < 1 || year > 9999) {
        ui::showMessage(QStringLiteral("A megadott év nem egész szám: „%1”").arg(box->currentText()));
        return std::nullopt;
    }
    return year;
}

// The month of the box as its item position gives it: 1 to 12 for a month
// name, 0 for "-" where the whole year is offered. A typed text that names no
// month is a month without days: 0 in the month box, none (-1) in the boxes
// that offer the whole year; either finds no rows.
int monthOf(const QComboBox *box, bool wholeYear)
{
    const QString text = box->currentText().trimmed();
    if (wholeYear && text == QStringLiteral("-"))
        return 0;
    const int i = HungarianMonthNames().indexOf(text.toLower());
    if (i < 0)
        return wholeYear ? -1 : 0;
    return i + 1;
}

PartnerExaminationReports::Partner partnerOf(const db::Dataset &d)
{
    auto s = [&d](const char *f) { return d.fieldByName(QString::fromLatin1(f)).asString(); };
    return {d.fieldByName(QStringLiteral("partner_kod")).asInteger(), s("nev"),
            JoinedParts({s("isz"), s("telepules"), s("cim")})};
}

// The editing guard and the partner check that every report starts with.
// A report's rows collected under the wait cursor, the window painted first;
// the boxes that follow show with the normal cursor.
int collected(QWidget *window, const std::function<int()> &collect)
{
    ui::JobProgress job(window);
    job.paintNow();
    return collect();
}

bool canReport(TFormPartner &w)
{
    return !w.IsEditing() && w.ZQueryPartner().active() && !w.ZQueryPartner().isEmpty();
}

// One box naming every opinion without a validity date, a line each.
void reportMissingValidity(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines << name + QStringLiteral(" nevű dolgozónál nincsen beállítva a vizsgálat érvényességi dátuma!");
    if (!lines.isEmpty())
        ui::showMessage(lines.join(QLatin1Char('\n')));
}

const QString kNoOpinions = QStringLiteral("Nincs a lekérdezési feltételnek megfelelő eredmény!");
const QString kNoExaminations = QStringLiteral("Nincsen a keresési feltételnek megfelelő eredmény!");

} // namespace

QWidget *TFormPartner::buildExpiryOptions()
{
    const OptionsFrame box = optionsFrame(PanelPrinterCenter, "GroupBox2");
    expiryOptions = box.frame;
    QGridLayout *grid = box.grid;
    expiryInMonth = new QRadioButton(QStringLiteral("Választott hónapban keresés"), expiryOptions);
    expiryInMonth->setObjectName(QStringLiteral("RadioButton1"));
    expiryInMonth->setChecked(true);
    expiryMonth = comboBox(expiryOptions, "ComboBox1", HungarianMonthNames());
    expiryThisYear = new QRadioButton(QStringLiteral("Aktuális évben keresés"), expiryOptions);
    expiryThisYear->setObjectName(QStringLiteral("RadioButton2"));
    expiryInYear = new QRadioButton(QStringLiteral("Választott évben keresés"), expiryOptions);
    expiryInYear->setObjectName(QStringLiteral("RadioButton6"));
    expiryYear = comboBox(expiryOptions, "ComboBox2", {});
    // A group of their own: left to the panel's automatic exclusivity, which
    // reaches into this frame, they would take the report choice's place.
    auto *scope = new QButtonGroup(expiryOptions);
    for (QRadioButton *b : {expiryInMonth, expiryThisYear, expiryInYear})
        scope->addButton(b);
    grid->addWidget(expiryInMonth, 0, 0);
    grid->addWidget(expiryMonth, 0, 1);
    grid->addWidget(expiryThisYear, 1, 0);
    grid->addWidget(expiryInYear, 2, 0);
    grid->addWidget(expiryYear, 2, 1);
    return expiryOptions;
}

QWidget *TFormPartner::buildPerformedOptions()
{
    const OptionsFrame box = optionsFrame(PanelPrinterCenter, "GroupBoxElvegzett");
    QFrame *f = box.frame;
    performedYear = comboBox(f, "ComboBox3", {});
    performedMonth = comboBox(f, "ComboBox4", monthsWithWholeYear());
    performedKind = comboBox(f, "ComboBox5", listOf(kBaselineKinds));
    performedAllPartners = new QCheckBox(QStringLiteral("Keresés minden partnernél"), f);
    performedAllPartners->setObjectName(QStringLiteral("CheckBox1"));
    addRow(box, QStringLiteral("Év:"), performedYear);
    addRow(box, QStringLiteral("Hónap:"), performedMonth);
    addRow(box, QStringLiteral("Vizsgálat fajtája:"), performedKind);
    addRow(box, {}, performedAllPartners);
    return f;
}

QWidget *TFormPartner::buildComingOptions()
{
    const OptionsFrame box = optionsFrame(PanelPrinterCenter, "GroupBoxKovetkezo");
    QFrame *f = box.frame;
    comingKind = comboBox(f, "ComboBox6", listOf(kOpinionKinds));
    comingYear = comboBox(f, "ComboBox7", {});
    comingMonth = comboBox(f, "ComboBox8", monthsWithWholeYear());
    comingAllPartners = new QCheckBox(QStringLiteral("Keresés minden partnernél"), f);
    comingAllPartners->setObjectName(QStringLiteral("CheckBox2"));
    addRow(box, QStringLiteral("Vizsgálat fajtája:"), comingKind);
    addRow(box, QStringLiteral("Év:"), comingYear);
    addRow(box, QStringLiteral("Hónap:"), comingMonth);
    addRow(box, {}, comingAllPartners);
    return f;
}

// At every showing: the five years ahead in the coming examinations' list,
// then the current year and each earlier one down to 2005 in all three.
void TFormPartner::fillExaminationYears()
{
    const int year = QDate::currentDate().year();
    for (QComboBox *box : {expiryYear, performedYear, comingYear}) {
        box->clear();
        if (box == comingYear)
            for (int y = year + 5; y > year; --y)
                box->addItem(QString::number(y));
        for (int y = year; y >= 2005; --y)
            box->addItem(QString::number(y));
        box->setCurrentText(QString::number(year));
    }
}

PartnerExaminationReports &TFormPartner::examinationReports()
{
    if (!examinations_)
        examinations_ = std::make_unique<PartnerExaminationReports>();
    return *examinations_;
}

void TFormPartner::PrintExpiringInMonth()
{
    if (!canReport(*this))
        return;
    const int month = monthOf(expiryMonth, false);
    QStringList missing;
    PartnerExaminationReports &r = examinationReports();
    const int rows = collected(this, [&] {
        return r.ExpiringInMonth(*ZQueryPartner().connection(), partnerOf(ZQueryPartner()),
                                 QDate::currentDate().year(), month, missing);
    });
    reportMissingValidity(missing);
    if (rows == 0)
        return ui::showMessage(kNoOpinions);
    runReport([this, &r] { PreviewReport(r.ExpiringInAMonthPrintout, this); });
}

void TFormPartner::PrintExpiringInYear()
{
    if (!canReport(*this))
        return;
    QStringList missing;
    PartnerExaminationReports &r = examinationReports();
    const int rows = collected(this, [&] {
        return r.ExpiringInYear(*ZQueryPartner().connection(), partnerOf(ZQueryPartner()), QDate::currentDate().year(),
                                missing);
    });
    reportMissingValidity(missing);
    if (rows == 0)
        return ui::showMessage(kNoOpinions);
    runReport([this, &r] { PreviewReport(r.ExpiringInTheYearPrintout, this); });
}

void TFormPartner::PrintIssuedInYear()
{
    if (!canReport(*this))
        return;
    const std::optional<int> year = yearOf(expiryYear);
    if (!year)
        return;
    PartnerExaminationReports &r = examinationReports();
    if (collected(this, [&] {
            return r.IssuedInYear(*ZQueryPartner().connection(), partnerOf(ZQueryPartner()), *year,
                                  expiryYear->currentText());
        }) == 0)
        return ui::showMessage(kNoOpinions);
    runReport([this, &r] { PreviewReport(r.ExpiringInTheYearPrintout, this); });
}

void TFormPartner::PrintPerformedExaminations()
{
    printExaminationList(false);
}

void TFormPartner::PrintComingExaminations()
{
    printExaminationList(true);
}

// The performed baselines (year ComboBox3, month ComboBox4, kind ComboBox5,
// every partner CheckBox1) or the coming examinations (ComboBox7, 8, 6 and
// CheckBox2).
void TFormPartner::printExaminationList(bool coming)
{
    if (!canReport(*this))
        return;
    QComboBox *yearBox = coming ? comingYear : performedYear;
    const std::optional<int> year = yearOf(yearBox);
    if (!year)
        return;
    const int month = monthOf(coming ? comingMonth : performedMonth, true);
    if (month < 0)
        return ui::showMessage(kNoExaminations);   // no month, no days, no rows
    PartnerExaminationReports &r = examinationReports();
    const PartnerExaminationReports::Reach reach{(coming ? comingAllPartners : performedAllPartners)->isChecked(), CurrentPartnerScope()};
    const PartnerExaminationReports::Period period{*year, month};
    const QString kind = (coming ? comingKind : performedKind)->currentText();
    db::Connection &c = *ZQueryPartner().connection();
    const int rows = collected(this, [&] {
        return coming ? r.ComingExaminations(c, partnerOf(ZQueryPartner()), reach, period, kind, yearBox->currentText())
                      : r.PerformedExaminations(c, partnerOf(ZQueryPartner()), reach, period, kind,
                                                yearBox->currentText());
    });
    if (rows == 0)
        return ui::showMessage(kNoExaminations);
    runReport([this, &r] { PreviewReport(r.PerformedAndComingPrintout, this); });
}

} // namespace zenka
