#include "employees/EmployeeRecordWindow.h"

#include "core/PreviewReport.h"
#include "core/TextRoutines.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/TemplateFont.h"
#include "core/templates/TemplateTexts.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employers/WorkingSite.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBInfoLabel.h"

#include <QDate>
#include <QLayout>

namespace zenka {

namespace {
const QString kDate = QStringLiteral("datum_kelt");
constexpr int kNameLineColor = 0x00BAF9FE;   // $BAF9FE
const report::Font kBandFont(QStringLiteral("Tahoma"), 9);
const report::Font kBandBold(QStringLiteral("Tahoma"), 9, true);

// The employee's text column for the printout ("" without an employee).
QString employeeText(const char *column)
{
    if (!HasCurrentEmployee())
        return {};
    const db::Field &f = CurrentEmployee().fieldByName(QString::fromLatin1(column));
    if (f.dataType() == db::FieldType::Date)
        return DateToText(f.asDate());
    return f.asString();
}

ui::DBInfoLabel *makeInfoLabel(QWidget *parent, const QString &name, bool bold)
{
    auto *label = new ui::DBInfoLabel(parent);
    label->setObjectName(name);
    label->setFrame(ui::FrameType::Single);
    label->setAlignment(Qt::AlignCenter);
    label->setColor(ui::colorFromBgr(kNameLineColor));
    QFont font = TemplateFont();
    font.setBold(bold);
    label->setFont(font);
    label->setMinimumHeight(21);
    return label;
}
} // namespace

const QString EmployeeRecordWindow::LongDeleteQuestion =
    kDeleteQuestion + QStringLiteral("\nMinden a dolgozóhoz kapcsolodó adat törlésre kerül!");

QStringList EmployeeRecordDecl::RowSql(const QString &table)
{
    return {QStringLiteral("select * "), QStringLiteral("from ") + table,
            QStringLiteral("where (") + table + QStringLiteral("_dkod=:dkod)"), QStringLiteral("order by datum_kelt")};
}

EmployeeRecordDecl EmployeeRecordDecl::For(const QString &table, const QString &datasetName)
{
    EmployeeRecordDecl s;
    s.datasetName = datasetName;
    s.table = table;
    s.key = table + QStringLiteral("_kod");
    s.linkPrefix = table;
    s.sql = RowSql(table);
    s.routines = RoutineOptions::full();
    s.aboveEditors = {.name = QStringLiteral("PanelNev")};
    return s;
}

namespace {
EmployeeRecordDecl withFrameRules(EmployeeRecordDecl decl)
{
    if (decl.longDeleteQuestion)
        decl.routines.deleteQuestion = EmployeeRecordWindow::LongDeleteQuestion;
    decl.searchField.clear();   // typing in the find field moves nothing
    if (decl.aboveEditors.name.isEmpty())
        decl.aboveEditors = {.name = QStringLiteral("PanelNev")};
    return decl;
}
} // namespace

EmployeeRecordWindow::EmployeeRecordWindow(EmployeeRecordDecl decl, QWidget *parent)
    : RecordWindow(withFrameRules(decl), parent), employeeDecl_(withFrameRules(std::move(decl)))
{
    list().requiredParams = {QStringLiteral("dkod")};
    QFrame *line = aboveEditors();
    LabelNev = makeInfoLabel(line, QStringLiteral("DBInfoLabelNev"), true);
    line->layout()->addWidget(LabelNev);
    if (employeeDecl_.showsJournalNumber) {
        LabelNaploszam = makeInfoLabel(line, QStringLiteral("DBInfoLabelNaploszam"), false);
        LabelNaploszam->setFixedWidth(160);
        LabelNaploszam->bind(&dataset(), QStringLiteral("naploszam"));
        line->layout()->addWidget(LabelNaploszam);
    }
    if (employeeDecl_.baselinePick.enabled)
        pick_ = std::make_unique<BaselinePick>(*this, employeeDecl_.baselinePick, employeeDecl_.linkPrefix,
                                               employeeDecl_.sql,
                                               QStringLiteral("ZQuerySearch_") + employeeDecl_.datasetName.section(QLatin1Char('_'), -1));
    dataset().afterInsert.add([this](db::Dataset &row) { stampNewRow(row); }, this);

    addQuery(ZQueryPrint, QStringLiteral("ZQueryPrint"), employeeDecl_.sql);
    ZQueryPrint.readOnly = true;
    if (!employeeDecl_.printTitle.isEmpty()) {
        buildReport();
        routines().setPrintHandler([this] { PrintSheet(); });
    }
}

EmployeeRecordWindow::~EmployeeRecordWindow() = default;

void EmployeeRecordWindow::prepareMainQuery()
{
    dataset().setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
}

void EmployeeRecordWindow::FormShow()
{
    if (HasCurrentEmployee())
        LabelNev->bind(&CurrentEmployee(), QStringLiteral("nev"));
    RecordWindow::FormShow();
}

void EmployeeRecordWindow::FormClose()
{
    for (PlaceOfIssueEdit *p : places_)
        p->closeTowns();
    RecordWindow::FormClose();
}

void EmployeeRecordWindow::stampNewRow(db::Dataset &row)
{
    const QString &prefix = employeeDecl_.linkPrefix;
    row.fieldByName(prefix + QStringLiteral("_dkod")).setAsInteger(CurrentEmployeeKod());
    row.fieldByName(prefix + QStringLiteral("_pkod")).setAsInteger(WorkingPartner());
    row.fieldByName(prefix + QStringLiteral("_tkod")).setAsInteger(WorkingSite());
    for (int i = 0; i < row.fieldCount(); ++i)
        if (row.fieldAt(i).dataType() == db::FieldType::Boolean)
            row.fieldAt(i).setAsBoolean(false);
    if (db::Field *date = row.findField(kDate))
        date->setAsDate(QDate::currentDate());
    newRowDefaults(row);
    if (pick_ && employeeDecl_.baselinePick.atInsert)
        pick_->Run(row);
    if (db::Field *place = row.findField(QStringLiteral("kelthely")); place && CurrentUserFlag(QStringLiteral("kelthely_van")))
        place->setAsString(CurrentUserText(QStringLiteral("kelthely")));
    if (employeeDecl_.signingDoctorDefault)
        row.fieldByName(QStringLiteral("alairas_nev")).setAsString(CurrentUserText(QStringLiteral("alairas_nev")));
    if (QWidget *first = routines().firstEditor())
        first->setFocus(Qt::OtherFocusReason);
}

PlaceOfIssueEdit *EmployeeRecordWindow::addPlaceOfIssue(QWidget *panel, const QString &caption)
{
    auto *place = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely"), QStringLiteral("DBGridHelyseg"), panel);
    place->capitalizeTyped = true;
    place->bind(&dataset(), QStringLiteral("kelthely"));
    AddCaptionedWidget(panel, caption, place);
    places_.push_back(place);
    return place;
}

// ------------------------------------------------------------------ printout

void EmployeeRecordWindow::buildReport()
{
    report::Report &r = QuickRep1;
    r.title = employeeDecl_.printTitle;
    const double w = r.bandWidth();
    report::Band &title = r.addBand(report::BandKind::Title, 14);
    title.addText(0, 2, w, [this] { return employeeDecl_.printTitle; }, report::Font(QStringLiteral("Tahoma"), 14, true))
        .align = Qt::AlignHCenter;

    report::Band &employee = r.addBand(report::BandKind::Title, 24);
    struct Line {
        const char *caption;
        const char *column;
        double x, y;
    };
    const Line lines[] = {
        {"Dolgozó neve:", "nev", 0, 0},          {"Születési neve:", "leanykorinev", 0, 5},
        {"Anyja neve:", "anyn", 0, 10},          {"Születés helye:", "szuletes_hely", w / 2, 0},
        {"Születés ideje:", "datum_szuletes", w / 2, 5}, {"TAJ szám:", "taj", w / 2, 10},
    };
    for (const Line &l : lines) {
        employee.addLabel(l.x, l.y, QString::fromUtf8(l.caption), kBandFont);
        employee.addText(l.x + 28, l.y, w / 2 - 30, [c = l.column] { return employeeText(c); }, kBandBold);
    }
    employee.addHLine(0, 17, w);

    detail_ = &r.addBand(report::BandKind::Detail, 6);
    r.addBand(report::BandKind::PageFooter, 6).addPageNumber(0, 0, w, QStringLiteral("%1. oldal"), kBandFont);
    QRCompositeReport1.add(r);
}

QString EmployeeRecordWindow::printedText(const QString &field)
{
    if (!ZQueryPrint.active() || ZQueryPrint.isEmpty())
        return {};
    const db::Field &f = ZQueryPrint.fieldByName(field);
    return f.dataType() == db::FieldType::Date ? DateToText(f.asDate()) : f.asString();
}

double EmployeeRecordWindow::printField(const QString &caption, const QString &field, double y, double captionWidth)
{
    const double w = QuickRep1.bandWidth();
    detail_->addLabel(0, y, caption, kBandFont);
    detail_->addText(captionWidth, y, w - captionWidth, [this, field] { return printedText(field); }, kBandBold);
    detail_->height = std::max(detail_->height, y + 6);
    return y + 5;
}

double EmployeeRecordWindow::printMemo(const QString &caption, const QString &field, double y)
{
    const double w = QuickRep1.bandWidth();
    detail_->addLabel(0, y, caption, kBandFont);
    detail_->addMemo(0, y + 5, w, 5, {}, kBandBold).bind(ZQueryPrint, field);
    detail_->height = std::max(detail_->height, y + 11);
    return y + 11;
}

void EmployeeRecordWindow::PrintSheet()
{
    ZQueryPrint.close();
    ZQueryPrint.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
    ZQueryPrint.open();
    if (printsEveryRow()) {
        QuickRep1.dataset = &ZQueryPrint;
    } else {
        QuickRep1.dataset = nullptr;
        const db::Field *key = dataset().findField(employeeDecl_.key);
        if (key)
            ZQueryPrint.locate(employeeDecl_.key, key->value());
    }
    struct Closer {
        db::Query &q;
        ~Closer() { q.close(); }
    } closer{ZQueryPrint};
    PreviewReport(QRCompositeReport1, this);
}

} // namespace zenka
