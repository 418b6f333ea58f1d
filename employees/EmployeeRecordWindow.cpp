/*
 * Carries the common work of the windows that keep one employee's records, steered by an
 * EmployeeRecordDecl. Showing the window binds the header to the current employee, and
 * prepareQueries gives that employee's key to the list and its child lists. A new row passes
 * through stampNewRow, which links it and fills its defaults, and buttons change the current row
 * through writeValues. Printing uses a query of its own, ZQueryPrint, so the window's list keeps
 * its place. The constructor prepares the queries and the report, so the parts that depend on the
 * declaration exist only when it asks for them.
 */
#include "employees/EmployeeRecordWindow.h"

#include "employees/EmployeeLines.h"

#include "core/templates/RecordSave.h"
#include "core/templates/TypedRows.h"
#include "core/PreviewReport.h"
#include "core/TextRoutines.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/EditorPanelBefore.h"
#include "core/templates/TemplateFont.h"
#include "core/templates/TemplateTexts.h"
#include "core/users/CurrentUser.h"
#include "employees/CurrentEmployee.h"
#include "employees/RecordLayouts.h"
#include "core/AppSettings.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/UiErrors.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QToolButton>

namespace zenka {

namespace {
const QString kDate = QStringLiteral("datum_kelt");
constexpr int kNameLineColor = 0x00BAF9FE;   // $BAF9FE
const report::Font kBandFont(QStringLiteral("Tahoma"), 9);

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

// For a table "ellatas" this gives "select * from ellatas where (ellatas_dkod=:dkod) order by
// datum_kelt". The table must therefore have both a _dkod link and a datum_kelt column. The
// parameter is filled in prepareQueries for the list and in PrintSheet for the printout.
QStringList EmployeeRecordDecl::RowSql(const QString &table)
{
    return {QStringLiteral("select * "), QStringLiteral("from ") + table,
            QStringLiteral("where (") + table + QStringLiteral("_dkod=:dkod)"), QStringLiteral("order by datum_kelt")};
}

// Derives the whole declaration from the table's name: for "ellatas" the key is ellatas_kod and
// the link columns begin with ellatas. A member whose columns are named otherwise has to change
// key and linkPrefix on the result.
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
// Applies the rules shared by these windows to a member's declaration. The result depends on the
// declaration alone, so the base class and employeeDecl_ can each get their own call and still
// agree.
EmployeeRecordDecl withFrameRules(EmployeeRecordDecl decl)
{
    if (decl.longDeleteQuestion)
        decl.routines.deletes.question = EmployeeRecordWindow::LongDeleteQuestion;
    decl.searchField.clear();   // typing in the find field moves nothing
    if (decl.aboveEditors.name.isEmpty())
        decl.aboveEditors = {.name = QStringLiteral("PanelNev")};
    return decl;
}
} // namespace

// The base class is initialised first and gets a copy; only then is decl moved into employeeDecl_.
// The body reads employeeDecl_, because decl is empty of use after the move.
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
    // pick_ stays null when the member has no baseline pick, so each use of it is tested. The
    // search query is named after the last part of the dataset's name: "ZQueryDolgozo_Alap" gives
    // "ZQuerySearch_Alap".
    if (employeeDecl_.baselinePick.enabled)
        pick_ = std::make_unique<BaselinePick>(*this, employeeDecl_.baselinePick, employeeDecl_.linkPrefix,
                                               employeeDecl_.sql,
                                               QStringLiteral("ZQuerySearch_") + employeeDecl_.datasetName.section(QLatin1Char('_'), -1));
    dataset().afterInsert.add([this](db::Dataset &row) { stampNewRow(row); }, this);
    // The pick looks at the journal number when the row is started, but the row may be typed for a
    // long time after that; so the number is checked again right before the row is written.
    if (pick_)
        dataset().beforePost.add(
            [this](db::Dataset &row) { pick_->refuseTakenNumberAtSave(row, employeeDecl_.table, employeeDecl_.key); },
            this);
    pageLists_ = std::make_unique<PageLists>(*this, employeeDecl_.pageLists);

    if (employeeDecl_.partnerList)
        addQuery(ZQueryPartner, QStringLiteral("ZQueryPartner"),
                 {QStringLiteral("select *"), QStringLiteral("from partner"), QStringLiteral("order by nev")});
    ZQueryPartner.readOnly = true;
    // The same statement as the list's, but a separate query: printing can open it and move in it
    // without touching the row the user stands on.
    addQuery(ZQueryPrint, QStringLiteral("ZQueryPrint"), employeeDecl_.sql);
    ZQueryPrint.readOnly = true;
    // Without a title no report is built. detail_ is set in buildReport, so a member that calls
    // printField or printMemo has to declare a printTitle.
    if (!employeeDecl_.printTitle.isEmpty()) {
        buildReport();
        routines().setPrintHandler([this] { PrintSheet(); });
    }
}

EmployeeRecordWindow::~EmployeeRecordWindow()
{
    // The child lists go before the list they follow.
    pageLists_.reset();
}

// Gives the current employee's key to every query that asks for it. With no current employee the
// key is 0. A child list whose statement has no dkod parameter is left alone.
void EmployeeRecordWindow::prepareQueries()
{
    dataset().setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
    // The child lists on the pages read the same employee's rows.
    for (std::size_t i = 0; pageLists_ && i < pageLists_->size(); ++i)
        if (db::Query &list = pageLists_->at(i).dataset(); list.findParam(QStringLiteral("dkod")))
            list.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
}

// Runs at each showing, since the employee and the working partner may have changed since the last
// one. The header is bound only when there is an employee, and the job grid only when addJobSlots
// has made one.
void EmployeeRecordWindow::FormShow()
{
    if (HasCurrentEmployee()) {
        LabelNev->bind(&CurrentEmployee(), QStringLiteral("nev"));
        if (DBGridFeor)
            DBGridFeor->setDataset(&CurrentEmployeeJobs());
    }
    if (employeeDecl_.partnerList) {
        // Reopened to read the partners anew, then placed on the working partner; WorkplaceText
        // reads the row the list stands on.
        ZQueryPartner.close();
        ZQueryPartner.open();
        ZQueryPartner.locate(QStringLiteral("partner_kod"), WorkingPartner());
    }
    // The workplace is printed as the row says, but in patient mode the box is not offered.
    if (QWidget *box = editor(QStringLiteral("munkahely")))
        box->setVisible(!programState().PaciensMod);
    RecordWindow::FormShow();
    // The child lists follow the window's own list, so they are shown after the base class has
    // shown that one.
    pageLists_->show();
}

void EmployeeRecordWindow::FormClose()
{
    for (PlaceOfIssueEdit *p : places_)
        p->closeTowns();
    ZQueryPartner.close();
    RecordWindow::FormClose();
}

// Fills a new row in a fixed order: links, plain defaults, the member's defaults, the baseline
// pick, the user's place and signature, then the member's last step. Later steps may overwrite
// earlier ones, so moving one changes which value wins.
void EmployeeRecordWindow::stampNewRow(db::Dataset &row)
{
    const QString &prefix = employeeDecl_.linkPrefix;
    row.fieldByName(prefix + QStringLiteral("_dkod")).setAsInteger(CurrentEmployeeKod());
    row.fieldByName(prefix + QStringLiteral("_pkod")).setAsInteger(WorkingPartner());
    row.fieldByName(prefix + QStringLiteral("_tkod")).setAsInteger(WorkingSite());
    // Yes/no columns start as false and not as null. This comes before newRowDefaults, so a member
    // can still set one of them to true there.
    for (int i = 0; i < row.fieldCount(); ++i)
        if (row.fieldAt(i).dataType() == db::FieldType::Boolean)
            row.fieldAt(i).setAsBoolean(false);
    if (db::Field *date = row.findField(kDate))
        date->setAsDate(QDate::currentDate());
    newRowDefaults(row);
    // The pick comes after the defaults, so what it copies from the baseline, such as its date,
    // replaces them. A refused pick raises the silent abort here and the steps below do not run.
    // The result is not needed: false only means that the member keeps a row without a baseline.
    if (pick_ && employeeDecl_.baselinePick.atInsert)
        pick_->Run(row);
    // The user's place is filled in only when the table has the column, the member asks for it and
    // the user's own flag is on; otherwise the field is left as it is.
    if (db::Field *place = row.findField(QStringLiteral("kelthely")); place && employeeDecl_.placeOfIssueDefault &&
                                                                    CurrentUserFlag(QStringLiteral("kelthely_van")))
        place->setAsString(CurrentUserText(QStringLiteral("kelthely")));
    if (employeeDecl_.signingDoctorDefault)
        row.fieldByName(QStringLiteral("alairas_nev")).setAsString(CurrentUserText(QStringLiteral("alairas_nev")));
    // Runs after every default and the pick, so the member sees the values the user will start
    // from.
    newRowFinished(row);
    if (QWidget *first = routines().firstEditor())
        first->setFocus(Qt::OtherFocusReason);
}

// Stamps a row of a child list with the same employee, partner and site, and links it to the
// window's current row through parentLink. That row must have its key already, since the key is
// copied as it stands.
void EmployeeRecordWindow::StampChildRow(db::Dataset &row, const QString &prefix, const QString &parentLink)
{
    row.fieldByName(prefix + QStringLiteral("_dkod")).setAsInteger(CurrentEmployeeKod());
    row.fieldByName(prefix + QStringLiteral("_pkod")).setAsInteger(WorkingPartner());
    row.fieldByName(prefix + QStringLiteral("_tkod")).setAsInteger(WorkingSite());
    row.fieldByName(parentLink).setValue(dataset().fieldByName(employeeDecl_.key).value());
    // A child table with a baseline link takes the baseline of its parent row, so the two belong
    // to the same examination. A table without such a column is skipped.
    if (db::Field *baseline = row.findField(prefix + QStringLiteral("_akod")))
        baseline->setValue(dataset().fieldByName(employeeDecl_.linkPrefix + QStringLiteral("_akod")).value());
    for (int i = 0; i < row.fieldCount(); ++i)
        if (row.fieldAt(i).dataType() == db::FieldType::Boolean)
            row.fieldAt(i).setAsBoolean(false);
    if (db::Field *date = row.findField(kDate))
        date->setAsDate(QDate::currentDate());
    if (db::Field *place = row.findField(QStringLiteral("kelthely")); place && CurrentUserFlag(QStringLiteral("kelthely_van")))
        place->setAsString(CurrentUserText(QStringLiteral("kelthely")));
}

// Writes values as if the user had typed them; FillRow below writes them as a fill and asks for a
// browsed row to be saved at once. Both give false when there is no row or no employee to write
// to.
bool EmployeeRecordWindow::WriteRow(const std::vector<std::pair<QString, QVariant>> &values, bool postAtOnce)
{
    return writeValues(values, postAtOnce, true);
}

bool EmployeeRecordWindow::FillRow(const std::vector<std::pair<QString, QVariant>> &values)
{
    return writeValues(values, true, false);
}

// Three cases: a browsed row with postAtOnce is changed and saved by PostNow; a row in editing
// only takes the values and waits for its own save; a browsed row without postAtOnce is put into
// editing. typed chooses between the last two helpers.
bool EmployeeRecordWindow::writeValues(const std::vector<std::pair<QString, QVariant>> &values, bool postAtOnce,
                                       bool typed)
{
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty() || !HasCurrentEmployee())
        return false;
    // The values are handed over as a function, so the helper can bring the row into editing
    // before they are written.
    const auto set = [&] {
        for (const auto &[field, value] : values)
            d.fieldByName(field).setValue(value);
    };
    // A row being typed takes the values and is saved with what was typed;
    // a browsed one is put into editing through the window's guard.
    if (!d.isEditing() && postAtOnce)
        return PostNow(d, set);
    return typed ? ChangeCurrentRow(d, set) : FillCurrentRow(d, set);
}

// Lets a button work on an empty list by starting the first row for it. False means only that the
// insert was tried and no new row came of it, for example after a cancelled pick; the caller
// should then stop.
bool EmployeeRecordWindow::StartRowOnEmptyList()
{
    db::Query &d = dataset();
    if (!d.active() || !HasCurrentEmployee() || !d.isEmpty() || d.isEditing())
        return true;   // the button's own rules decide
    DoInsert();
    return d.state() == db::DatasetState::Insert;
}

// The button belongs to PanelAlap but is put in no layout here; the caller places and connects it.
QToolButton *EmployeeRecordWindow::makeButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(PanelAlap);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    return b;
}

// The label shows the name stored in the row, not the user's present name. The button beside it
// copies the user's name into the row.
void EmployeeRecordWindow::addSigningDoctor(QWidget *panel)
{
    auto *box = new QWidget(panel);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    LabelAlairas = makeInfoLabel(box, QStringLiteral("DBInfoLabelAlairas"), false);
    LabelAlairas->bind(&dataset(), QStringLiteral("alairas_nev"));
    row->addWidget(LabelAlairas, 1);
    SpeedButtonAlairas = new QToolButton(box);
    SpeedButtonAlairas->setObjectName(QStringLiteral("SpeedButtonAlairas"));
    SpeedButtonAlairas->setToolTip(QStringLiteral("Aláíró orvos nevének frissítése"));
    SpeedButtonAlairas->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    row->addWidget(SpeedButtonAlairas);
    connect(SpeedButtonAlairas, &QToolButton::clicked, this, &EmployeeRecordWindow::RefreshSigningDoctor);
    AddCaptionedWidget(panel, QStringLiteral("Aláíró orvos:"), box);
}

// With refreshStartsRow an empty list first gets a new row, and the name goes into that. On a
// browsed row the name is saved at once.
void EmployeeRecordWindow::RefreshSigningDoctor()
{
    if (employeeDecl_.refreshStartsRow && !StartRowOnEmptyList())
        return;
    WriteRow({{QStringLiteral("alairas_nev"), CurrentUserText(QStringLiteral("alairas_nev"))}}, true);
}

// Builds one line per job slot with its code, title and clear button, then a line of copy buttons,
// then the employee's job list to copy from. A slot's place in jobSlots is the number that CopyJob
// and ClearJob take.
void EmployeeRecordWindow::addJobSlots(QWidget *panel, const QString &caption)
{
    const std::vector<JobSlotDecl> &slotDecls = employeeDecl_.jobSlots;
    for (int i = 0; i < int(slotDecls.size()); ++i) {
        auto *box = new QWidget(panel);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        // The first slot has no number in its object names and the next ones count from 1:
        // DBInfoLabelFeor, DBInfoLabelFeor1, and so on.
        const QString n = i ? QString::number(i) : QString();
        ui::DBInfoLabel *code = makeInfoLabel(box, QStringLiteral("DBInfoLabelFeor") + n, false);
        code->setFixedWidth(60);
        code->bind(&dataset(), slotDecls[i].codeField);
        ui::DBInfoLabel *text = makeInfoLabel(box, QStringLiteral("DBInfoLabelBeosztas") + n, false);
        text->bind(&dataset(), slotDecls[i].textField);
        auto *clear = new QToolButton(box);
        clear->setObjectName(QStringLiteral("SpeedButtonFeorTorles") + n);
        clear->setToolTip(QStringLiteral("Törlés"));
        clear->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        // The slot number is captured by value, as i is gone by the time the button is clicked.
        connect(clear, &QToolButton::clicked, this, [this, i] { ClearJob(i); });
        jobClearButtons.push_back(clear);
        row->addWidget(code);
        row->addWidget(text, 1);
        row->addWidget(clear);
        AddCaptionedWidget(panel, i ? QString() : caption, box);
    }
    auto *buttons = new QWidget(panel);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(slotDecls.size()); ++i) {
        auto *copy = new QToolButton(buttons);
        copy->setObjectName(QStringLiteral("SpeedButtonFeor") + (i ? QString::number(i) : QString()));
        copy->setText(slotDecls[i].copyCaption);
        connect(copy, &QToolButton::clicked, this, [this, i] { CopyJob(i); });
        jobCopyButtons.push_back(copy);
        row->addWidget(copy);
    }
    row->addStretch(1);
    AddPanelWidget(panel, buttons);
    // The grid has no rows yet: FormShow gives it the current employee's jobs. Enter in it copies
    // into the first slot, the other slots are filled by their buttons.
    DBGridFeor = new ui::DBGrid(panel);
    DBGridFeor->setObjectName(QStringLiteral("DBGridFeor"));
    DBGridFeor->setColumns({{QStringLiteral("feor"), QStringLiteral("FEOR"), 60},
                            {QStringLiteral("beosztas"), QStringLiteral("Beosztás"), 300}});
    DBGridFeor->setLastColumnFits(true);
    DBGridFeor->setMinimumHeight(80);
    connect(DBGridFeor, &ui::DBGrid::enterPressed, this, [this] { CopyJob(0); });
    // On a page of its own the job list takes the page's spare height; under
    // the editors it keeps a few rows and leaves the window's list the rest.
    const bool onEditorPanel = panel == PanelAlap;
    // Room for four rows, the header and 4 pixels more: with rows and header of 24 pixels that is
    // 24 * 4 + 24 + 4 = 124.
    if (onEditorPanel)
        DBGridFeor->setMaximumHeight(DBGridFeor->verticalHeader()->defaultSectionSize() * 4 +
                                     DBGridFeor->horizontalHeader()->sizeHint().height() + 4);
    AddPanelWidget(panel, DBGridFeor, !onEditorPanel);
}

// Copies the job that the employee's job list stands on into the slot. When the employee has no
// job, the slot is emptied, or left alone if the member declares jobCopyNeedsJobs.
void EmployeeRecordWindow::CopyJob(int slot)
{
    if (!HasCurrentEmployee() || slot < 0 || slot >= int(employeeDecl_.jobSlots.size()))
        return;
    db::Query &jobs = CurrentEmployeeJobs();
    const bool any = jobs.active() && !jobs.isEmpty();
    if (!any && employeeDecl_.jobCopyNeedsJobs)
        return;
    const JobSlotDecl &s = employeeDecl_.jobSlots[slot];
    WriteRow({{s.codeField, any ? jobs.fieldByName(QStringLiteral("feor")).asString() : QString()},
              {s.textField, any ? jobs.fieldByName(QStringLiteral("beosztas")).asString() : QString()}},
             employeeDecl_.jobCopySavesAtOnce);
}

// Empties both fields of the slot. It needs no check of the employee or the row, since writeValues
// makes it.
void EmployeeRecordWindow::ClearJob(int slot)
{
    if (slot < 0 || slot >= int(employeeDecl_.jobSlots.size()))
        return;
    const JobSlotDecl &s = employeeDecl_.jobSlots[slot];
    WriteRow({{s.codeField, QString()}, {s.textField, QString()}}, employeeDecl_.jobCopySavesAtOnce);
}

// The name and address of the partner that FormShow placed the list on. It gives an empty text
// while the list is closed, as it is when the member has not declared partnerList.
QString EmployeeRecordWindow::WorkplaceText()
{
    if (!ZQueryPartner.active() || ZQueryPartner.isEmpty())
        return {};
    QStringList parts;
    for (const char *c : {"nev", "isz", "telepules", "cim"})
        parts << ZQueryPartner.fieldByName(QString::fromLatin1(c)).asString();
    return JoinedParts(parts);
}

// Adds the place field before a given editor, beside it, or on a line of its own when beside is
// null; before has no effect in that last case. The panel owns the widget, and places_ only
// remembers it so that FormClose can close its town list.
PlaceOfIssueEdit *EmployeeRecordWindow::addPlaceOfIssue(QWidget *panel, const QString &caption, QWidget *beside,
                                                         bool before)
{
    auto *place = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely"), QStringLiteral("DBGridHelyseg"), panel);
    place->bind(&dataset(), QStringLiteral("kelthely"));
    if (beside && before) {
        // If Tab went from A to B and the field is put before B, the two calls make it A, place,
        // B.
        AddCaptionedBeforeEditor(panel, beside, caption, place);
        // Made after the declared editors, it is moved before its neighbour in the tab order.
        if (QWidget *previous = beside->previousInFocusChain(); previous && previous != place->edit)
            setTabOrder(previous, place->edit);
        setTabOrder(place->edit, beside);
    } else if (beside) {
        AddCaptionedBesideEditor(panel, beside, caption, place);
    } else {
        AddCaptionedWidget(panel, caption, place);
    }
    places_.push_back(place);
    return place;
}

// ------------------------------------------------------------------ printout

void EmployeeRecordWindow::buildReport()
{
    report::Report &r = RecordPage;
    r.title = employeeDecl_.printTitle;
    const double w = r.bandWidth();
    report::Band &title = r.addBand(report::BandKind::Title, 14);
    title.addText(0, 2, w, [this] { return employeeDecl_.printTitle; }, report::Font(QStringLiteral("Tahoma"), 14, true))
        .align = Qt::AlignHCenter;

    // The employee's lines start at 0, 5 and 10, so the rule at 17 runs below the third one.
    report::Band &employee = r.addBand(report::BandKind::Title, 24);
    AddEmployeeLines(employee, 0, w);
    employee.addHLine(0, 17, w);

    detail_ = &r.addBand(report::BandKind::Detail, 6);
    r.addBand(report::BandKind::PageFooter, 6).addPageNumber(0, 0, w, QStringLiteral("%1. oldal"), kBandFont);
    RecordPrintout.add(r);
}

// Reads the row ZQueryPrint stands on, so it is meant for use while PrintSheet has that query
// open.
QString EmployeeRecordWindow::printedText(const QString &field)
{
    return PrintedText(ZQueryPrint, field);
}

double EmployeeRecordWindow::printField(const QString &caption, const QString &field, double y, double captionWidth)
{
    return PrintLine(*detail_, ZQueryPrint, caption, field, y, RecordPage.bandWidth(), captionWidth);
}

double EmployeeRecordWindow::printMemo(const QString &caption, const QString &field, double y)
{
    return PrintMemoLine(*detail_, ZQueryPrint, caption, field, y, RecordPage.bandWidth());
}

// Reads the employee's rows anew for each printout and closes the query afterwards.
void EmployeeRecordWindow::PrintSheet()
{
    ZQueryPrint.close();
    ZQueryPrint.setParam(QStringLiteral("dkod"), CurrentEmployeeKod());
    ZQueryPrint.open();
    // Given a dataset, the report goes through all the employee's rows. Without one the detail is
    // printed once, so the query has to be placed on the window's current row first.
    if (printsEveryRow()) {
        RecordPage.dataset = &ZQueryPrint;
    } else {
        RecordPage.dataset = nullptr;
        const db::Field *key = dataset().findField(employeeDecl_.key);
        if (key)
            ZQueryPrint.locate(employeeDecl_.key, key->value());
    }
    // Closes the query when the method is left, also by an exception. It stays open during the
    // preview, because the printed values are read from it.
    struct Closer {
        db::Query &q;
        ~Closer() { q.close(); }
    } closer{ZQueryPrint};
    PreviewReport(RecordPrintout, this);
}

// For members with several printouts. The handler decides at the time of printing: the one chosen
// in PrintThroughRoutines if there is one, else the default. defaultPrint must hold a function, as
// calling an empty one throws.
void EmployeeRecordWindow::setPrintouts(std::function<void()> defaultPrint)
{
    defaultPrint_ = std::move(defaultPrint);
    routines().setPrintHandler([this] { (chosenPrint_ ? chosenPrint_ : defaultPrint_)(); });
}

// Prints one certain printout by way of the routines' own print command, so it follows the same
// path as the print button.
void EmployeeRecordWindow::PrintThroughRoutines(const std::function<void()> &print)
{
    chosenPrint_ = print;
    // Clears the choice even when printing throws; otherwise the next plain print would repeat
    // this printout instead of the default.
    struct Reset {
        std::function<void()> &f;
        ~Reset() { f = nullptr; }
    } reset{chosenPrint_};
    routines().DoPrint();
}

} // namespace zenka
