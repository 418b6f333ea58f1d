/*
 * Lists the stored queries, runs the chosen one read-only into the grid, and lets the user search
 * the result, print it or jump from a row to the employee or partner register. Run remembers the
 * query in current_, and Find, Jump, Print and Refresh all work from that, not from the line
 * selected in the list. A jump changes the user's working partner and site, so FormShow notes the
 * two keys and FormClose puts them back.
 */
#include "employees/queries/TFormDolgozok_Lekerdezes.h"

#include "core/templates/PrintStep.h"
#include "core/AppSettings.h"
#include "core/controls/NameEdit.h"
#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/TDM.h"
#include "core/login/Rights.h"
#include "core/mainwindow/StatusBarNames.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/ProgramWindow.h"
#include "core/templates/TemplateTexts.h"
#include "core/users/CurrentUser.h"
#include "employees/register/TFormDolgozok.h"
#include "employees/queries/QueryResultReport.h"
#include "employers/partners/PartnerData.h"
#include "employers/partners/TFormPartner.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {
constexpr int kWidestColumn = 200;
// Its presence in a result decides which kind of jump is possible, and its value is the employee
// the register is sent to.
const QString kEmployeeKey = QStringLiteral("dolgozo_kod");
} // namespace

TFormDolgozok_Lekerdezes::TFormDolgozok_Lekerdezes(QWidget *parent) : TFormSablon02(parent)
{
    setObjectName(QStringLiteral("FormDolgozok_Lekerdezes"));
    setWindowTitle(QStringLiteral("Lekérdezések"));
    resize(990, 640);
    // All three datasets are read-only and registered with the base window. The connection is set
    // here only if the data module already exists; FormShow sets it again.
    for (auto [q, name] : {std::pair{&ZQueryDolgozo, "ZQueryDolgozo"}, {&ZQueryPartner, "ZQueryPartner"},
                           {&ZQueryTelephely, "ZQueryTelephely"}}) {
        q->setObjectName(QString::fromLatin1(name));
        q->readOnly = true;
        if (hasDM())
            q->setConnection(&DM().ZConnection);
        addDataset(q);
    }
    // These two queries serve only showNames, which looks up the partner and site for the status
    // bar.
    ZQueryPartner.sql = {QStringLiteral("select *"), QStringLiteral("from partner"), QStringLiteral("order by nev")};
    ZQueryTelephely.sql = {QStringLiteral("select *"), QStringLiteral("from telephely"),
                           QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by telephely_kod asc")};
    DBGrid->setDataset(&ZQueryDolgozo);

    // The list of queries and its two commands on the editor panel.
    auto *row = new QHBoxLayout(PanelAlap);
    row->setContentsMargins(6, 4, 6, 4);
    queryList = new QListWidget(PanelAlap);
    queryList->setObjectName(QStringLiteral("ListBox1"));
    queryList->setFixedHeight(110);
    row->addWidget(queryList, 1);
    auto *commands = new QVBoxLayout;
    runButton = ui::textButton(PanelAlap, QStringLiteral("SpeedButton1"), QStringLiteral("Lekérdezés indítása"),
                                  QStringLiteral("Tábla frissítése"));
    jumpButton = ui::textButton(PanelAlap, QStringLiteral("SpeedButton2"),
                                  QStringLiteral("Ugrás a kijelölt sor adataihoz"), QStringLiteral("Tábla frissítése"));
    hintLabel = new QLabel(QStringLiteral("Lekérdezés indítása az egér bal gombjának 2x kattintásával!"), PanelAlap);
    hintLabel->setObjectName(QStringLiteral("Panel1"));
    commands->addWidget(runButton);
    commands->addWidget(jumpButton);
    commands->addWidget(hintLabel);
    commands->addStretch();
    row->addLayout(commands);

    // The result cannot be edited, so the inherited insert, post and delete buttons have no use
    // here.
    for (QToolButton *b : {SpeedButtonInsert, SpeedButtonPost, SpeedButtonDelete})
        b->hide();

    connect(queryList, &QListWidget::itemDoubleClicked, this, [this] { RunSelected(); });
    connect(runButton, &QToolButton::clicked, this, [this] { RunSelected(); });
    connect(jumpButton, &QToolButton::clicked, this, [this] { Jump(); });
    connect(SpeedButtonPrint, &QToolButton::clicked, this, [this] { Print(); });
    connect(SpeedButtonCancel, &QToolButton::clicked, this, &QDialog::close);
    // Runs the remembered query again without reading its file, whatever line is selected now.
    // After a failed run the result is closed and this does nothing.
    connect(SpeedButton_Refresh, &QToolButton::clicked, this, [this] {
        if (ZQueryDolgozo.active())
            Run(current_);
    });
    connect(PanelFind, &ui::FindPanel::textChanged, this, &TFormDolgozok_Lekerdezes::Find);
    bindHelpButton(SpeedButtonHelp, 43);
    keys->bind(Qt::Key_Escape, [this] { close(); });
    keys->bind(Qt::Key_F5, [this] { Print(); });
    StepSplashPrintProgress(1);
}

// QueryResultReport is a complete type at this point, which deleting the report held in report_
// requires.
TFormDolgozok_Lekerdezes::~TFormDolgozok_Lekerdezes() = default;

// ------------------------------------------------------------------ show and close

void TFormDolgozok_Lekerdezes::FormShow()
{
    TFormSablon02::FormShow();
    // Tells FormClose that there are noted keys to restore.
    shown_ = true;
    if (hasDM())
        for (db::Query *q : {&ZQueryDolgozo, &ZQueryPartner, &ZQueryTelephely})
            q->setConnection(&DM().ZConnection);
    // Noted before any jump can change them. If the user's row is not found, the two members keep
    // their earlier values.
    ui::guarded([this] {
        if (LocateCurrentUser()) {
            CurrentPartnerKod = WorkingPartner();
            CurrentTelephelyKod = WorkingSite();
        }
    });
    // Paging goes off program-wide, and stays off after the window.
    AppSettings().NoLimit = true;
    Panel_SzuresSav->showPaging(false);
    Panel_SzuresSav->SpeedButtonLimitOn->hide();
    Panel_SzuresSav->Label_maxlines->clear();
    fillList();
    programState().JumpMode = true;
    queryList->setFocus(Qt::OtherFocusReason);
}

void TFormDolgozok_Lekerdezes::FormClose()
{
    if (shown_) {
        // Cleared before restoring, so a second close does not write the keys again.
        shown_ = false;
        ui::guarded([this] {
            // Restoring comes before the base class's close, because showNames uses datasets that
            // close with the window.
            SetCurrentUserWorkingKeys(CurrentPartnerKod, CurrentTelephelyKod);
            showNames(CurrentPartnerKod, CurrentTelephelyKod);
        });
    }
    TFormSablon02::FormClose();   // the result closes with the window's datasets
    programState().JumpMode = false;
}

// Each line carries its index into queries_, so the vector and the list must be rebuilt together,
// as here.
void TFormDolgozok_Lekerdezes::fillList()
{
    queryList->clear();
    queries_ = StoredQueries(StoredQueryFolder());
    for (size_t i = 0; i < queries_.size(); ++i) {
        auto *item = new QListWidgetItem(queries_[i].listLine(), queryList);
        item->setData(Qt::UserRole, int(i));   // the line runs its own file
    }
}

// The main window's status bar names the partner and site.
void TFormDolgozok_Lekerdezes::showNames(int partnerKod, int siteKod)
{
    // The main window may not have been made; the name lookup is then given null panels.
    auto *main = madeProgramWindow<TFormFomenu>();
    ShowPartnerAndSiteNames(ZQueryPartner, ZQueryTelephely, partnerKod, siteKod, main ? main->PanelPartner : nullptr,
                            main ? main->PanelTelephely : nullptr);
}

// ------------------------------------------------------------------ run and find

void TFormDolgozok_Lekerdezes::RunSelected()
{
    QListWidgetItem *item = queryList->currentItem();
    if (!item)
        return;
    // The index is checked against queries_ before it is used, so a line without a matching entry
    // runs nothing.
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= int(queries_.size()))
        return;
    // The file is read again: it may have changed since the list was made.
    Run(ReadStoredQuery(queries_[size_t(index)].path));
}

// Returns true with the result open on its first row, or false after reporting the failure. The
// query is remembered before it runs, so even a failed one replaces the previous one. Refresh
// passes current_ itself, and assigning it to itself leaves it unchanged.
bool TFormDolgozok_Lekerdezes::Run(const StoredQuery &query)
{
    current_ = query;
    ZQueryDolgozo.close();
    Panel_SzuresSav->Label_maxlines->clear();
    const QString statement = ReplaceNow(query.sql, QDate::currentDate()).trimmed();
    try {
        // Thrown inside the try block so that an empty statement is reported in the same way as
        // one the server refuses.
        if (statement.isEmpty())
            throw std::runtime_error("üres lekérdezés");
        ZQueryDolgozo.sql = QStringList{statement};
        // A stored query is a ready-made SELECT: a mistaken statement in a
        // Search file is refused by the server instead of changing data.
        db::Connection &connection = *ZQueryDolgozo.connection();
        // The order matters: SET TRANSACTION applies to the transaction already begun, and it has
        // to come before the query is opened. If opening fails, readOnly is destroyed uncommitted
        // before the handler runs.
        db::Transaction readOnly(connection);
        connection.exec(QStringLiteral("SET TRANSACTION READ ONLY"));
        ZQueryDolgozo.open();
        readOnly.commit();
        ZQueryDolgozo.first();
    } catch (const std::exception &e) {
        // With the result closed, Find, Jump, Print and Refresh all stop at their active() test.
        ui::guarded([this] { ZQueryDolgozo.close(); });
        ui::reportFailure(QStringLiteral("A lekérdezés nem futtatható!"), e, QStringLiteral("Lekérdezés: ") + query.name);
        return false;
    }
    Panel_SzuresSav->Label_maxlines->setText(QString::number(ZQueryDolgozo.recordCount()));
    showColumns();
    return true;
}

// Columns wider than 200 pixels are narrowed; 32-bit integer columns (keys)
// stay in the result for the jump but are not shown.
void TFormDolgozok_Lekerdezes::showColumns()
{
    std::vector<ui::GridColumn> columns;
    for (int i = 0; i < ZQueryDolgozo.fieldCount(); ++i) {
        const db::Field &f = ZQueryDolgozo.fieldAt(i);
        // Only the Integer type is left out; SmallInt columns stay visible, and Print centres
        // them.
        if (f.dataType() != db::FieldType::Integer)
            columns.push_back({f.fieldName(), f.fieldName(), 0});
    }
    // The columns must be in place before their widths are read below. One that comes out at 320
    // pixels is cut to 200, one at 150 stays.
    DBGrid->setColumns(columns);
    for (int c = 0; c < int(columns.size()); ++c)
        if (DBGrid->columnWidth(c) > kWidestColumn)
            DBGrid->setColumnWidth(c, kWidestColumn);
}

// Takes the widths from the grid as they are now, so a column the user has resized prints at its
// new width. Hidden columns are skipped.
std::vector<std::pair<QString, int>> TFormDolgozok_Lekerdezes::shownColumns() const
{
    std::vector<std::pair<QString, int>> columns;
    const ui::DatasetTableModel &model = const_cast<ui::DBGrid *>(DBGrid)->tableModel();
    for (int c = 0; c < model.columnCount(); ++c)
        if (!DBGrid->isColumnHidden(c))
            columns.emplace_back(model.fieldNameAt(c), DBGrid->columnWidth(c));
    return columns;
}

// The signal's text is ignored, since CapitalizeFindEdit supplies the text from the edit itself.
// It runs before the checks, so the box is handled even when the query has no search column. The
// search accepts a partial key, so the beginning of a name is enough.
void TFormDolgozok_Lekerdezes::Find(const QString &)
{
    const QString text = CapitalizeFindEdit(*PanelFind->EditFind);
    const QString column = current_.searchColumn();
    if (column.isEmpty() || !ZQueryDolgozo.active() || text.isEmpty())
        return;
    try {
        ZQueryDolgozo.locate(column, text, db::LocatePartialKey);
    } catch (const std::exception &) {
        // no such column in this result: the find box does nothing
    }
}

// ------------------------------------------------------------------ jump

bool TFormDolgozok_Lekerdezes::inUserGroup(int partnerKod)
{
    // Lets the server decide: a row comes back only if the partner exists, is not the patients
    // pseudo-partner and lies within the user's scope.
    const PartnerScope scope = CurrentPartnerScope();
    db::Query check(&DM().ZConnection);
    // The scope's condition is built on the same :kod parameter as the rest of the statement. An
    // empty condition adds nothing, leaving just the two fixed tests.
    QString condition = PartnerScopeCondition(QStringLiteral(":kod"), scope);
    check.sql = {QStringLiteral("select 1 from partner where (partner_kod=:kod) and (partner_kod<>:paciens)") +
                 (condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition)};
    check.setParam(QStringLiteral("kod"), partnerKod);
    check.setParam(QStringLiteral("paciens"), PaciensPartnerKod);
    // Takes the same scope object the condition was built from, so that the values bound belong to
    // the parameters in the text.
    BindPartnerScope(check, scope);
    check.open();
    return !check.isEmpty();
}

// Works in three stages: find the target and the row's partner, check that the user may see that
// partner, then set the working keys or jump keys and open the register. Nothing is changed until
// the check has passed.
void TFormDolgozok_Lekerdezes::Jump()
{
    if (!ZQueryDolgozo.active() || ZQueryDolgozo.isEmpty())
        return;
    ui::guarded([this] {
        const bool employeeKey = ZQueryDolgozo.findField(kEmployeeKey) != nullptr;
        const QueryJump jump = JumpOf(employeeKey, current_.target);
        if (jump == QueryJump::None)
            return;
        // An employee row names its partner in dolgozo_pkod, a partner row in partner_kod. A
        // result without the needed column ends the jump silently.
        const QString partnerColumn = jump == QueryJump::Employee ? QStringLiteral("dolgozo_pkod") : QStringLiteral("partner_kod");
        const db::Field *partnerField = ZQueryDolgozo.findField(partnerColumn);
        if (!partnerField)
            return;
        const int partnerKod = partnerField->asInteger();
        // The outcome is kept because the rights test below reads the user query, which is
        // meaningful only when the user's row was found; the && asks for that first.
        const bool userFound = LocateCurrentUser();
        // A patient is reached with the patients' right (or as "admin"); a
        // partner jump never reaches the patients pseudo-partner. A refusal
        // says which of the two it was.
        if (jump == QueryJump::Employee && partnerKod == PaciensPartnerKod) {
            if (!CurrentPartnerScope().admin && !(userFound && commandAllowed(DM().ZQueryUser, QStringLiteral("ActionPaciensek")))) {
                ui::showMessage(QStringLiteral("A kijelölt sor páciens, a felhasználónak nincs joga a páciensek adataihoz!"));
                return;
            }
        } else if (!inUserGroup(partnerKod)) {
            ui::showMessage(QStringLiteral("A kijelölt sor partnere nem tartozik a felhasználó csoportjához!"));
            return;
        }
        ProgramState &state = programState();
        if (jump == QueryJump::Employee) {
            // The site column is optional in a stored query; without it the site key is 0.
            const db::Field *siteField = ZQueryDolgozo.findField(QStringLiteral("dolgozo_tkod"));
            const int siteKod = siteField ? siteField->asInteger() : 0;
            // The keys are set before the register opens, so that it starts on the row's partner
            // and site. FormClose later restores the user's own.
            SetCurrentUserWorkingKeys(partnerKod, siteKod);
            showNames(partnerKod, siteKod);
            state.JumpDolgozoKod = ZQueryDolgozo.fieldByName(kEmployeeKey).asInteger();
            state.PaciensMod = false;
            execProgramWindow<TFormDolgozok>();
        } else {
            LocateCurrentUser();
            state.JumpPartnerKod = partnerKod;
            execProgramWindow<TFormPartner>();
        }
        state.JumpMode = true;   // a register may have ended its own jump
    });
}

// ------------------------------------------------------------------ print

void TFormDolgozok_Lekerdezes::Print()
{
    if (!ZQueryDolgozo.active() || ZQueryDolgozo.isEmpty())
        return;
    std::vector<QueryResultReport::Column> columns;
    // The fields and widths are copied before printing starts, together with the display labels
    // that become the column titles.
    for (const auto &[field, width] : shownColumns()) {
        const db::Field &f = ZQueryDolgozo.fieldByName(field);
        columns.push_back({field, f.displayLabel(), width, f.dataType() == db::FieldType::SmallInt});
    }
    // Pending events are handled on every way out of the function, including an exception.
    const auto done = qScopeGuard([] { QCoreApplication::processEvents(); });
    // Moves from the user's row to the first one before the report is made, so the grid's position
    // is not kept.
    ZQueryDolgozo.first();
    auto print = [&] {
        // The report is held by the window and so outlives this call; the next print replaces it.
        // The closure itself refers to the local columns and is valid only until Print returns.
        report_ = std::make_unique<QueryResultReport>(ZQueryDolgozo, columns, current_.info);
        PreviewReport(report_->Printout, this);
    };
    RunPrintStep(QStringLiteral("Lekérdezés"), print);
}

} // namespace zenka
