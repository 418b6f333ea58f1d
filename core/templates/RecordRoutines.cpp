#include "core/templates/RecordRoutines.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/controls/NameEdit.h"
#include "core/TextRoutines.h"
#include "core/templates/PrintStep.h"
#include "core/templates/RecordSave.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/TypedRows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace zenka {

RoutineOptions RoutineOptions::older()
{
    RoutineOptions o;
    o.moves.cancelDiscardsEdits = false;
    o.moves.editFocusesFirstEditor = false;
    o.moves.postFocusesNavigator = false;
    o.saves.reload = false;
    o.transactions.post = false;
    o.transactions.remove = false;
    o.deletes.reportError = false;
    return o;
}

RoutineOptions RoutineOptions::fixedDataRegister()
{
    RoutineOptions o;
    o.saves.requiredOnlyWhileEditing = true;
    o.saves.refresh = true;
    o.deletes.reportError = false;
    o.deletes.refresh = true;
    o.keys.enterInGridEdits = false;
    return o;
}

RoutineOptions RoutineOptions::noReloadAfterDelete()
{
    RoutineOptions o;
    o.deletes.reload = false;
    return o;
}

RoutineOptions RoutineOptions::innerList()
{
    RoutineOptions o;
    o.moves.cancelClosesWindow = false;
    o.keys.enterInGridEdits = false;
    o.keys.gridKeys = false;
    return o;
}

RecordRoutines::RecordRoutines(db::Query &dataset, const QString &keyField, RecordControls controls,
                               RoutineOptions options, QObject *parent)
    : QObject(parent), dataset_(&dataset), keyField_(keyField), controls_(controls), options_(options)
{
    dataset.beforeOpen.addFirst([this](db::Dataset &) { pagingClause(); }, this);
    dataset.afterOpen.addFirst([this](db::Dataset &) { counts(); }, this);
    // A list read again in place (a row changed elsewhere, a refreshing set) counts again.
    dataset.afterRefresh.addFirst([this](db::Dataset &) { counts(); }, this);
    dataset.beforePost.addLast([this](db::Dataset &d) { stampAudit(d); }, this);
    const RecordControls &c = controls_;
    auto onClick = [this](QToolButton *b, void (RecordRoutines::*routine)()) {
        if (b)
            connect(b, &QToolButton::clicked, this, [this, routine] { (this->*routine)(); });
    };
    onClick(c.insert, &RecordRoutines::runInsert);
    onClick(c.post, &RecordRoutines::runPost);
    onClick(c.remove, &RecordRoutines::runDelete);
    // The cancel button acts as Esc from the control that had the focus before the click.
    if (c.cancel)
        connect(c.cancel, &QToolButton::clicked, this, [this] {
            if (controls_.window)
                controls_.window->restoreFocusBeforeBarClick();
            runCancel();
        });
    if (c.print)
        connect(c.print, &QToolButton::clicked, this, [this] { printButtonAction([this] { runPrint(); }); });
    onClick(c.refresh, &RecordRoutines::Refresh);

    if (c.grid) {
        if (options_.keys.gridKeys) {
            connect(c.grid, &ui::DBGrid::insertPressed, this, &RecordRoutines::runInsert);
            connect(c.grid, &ui::DBGrid::deletePressed, this, &RecordRoutines::runDelete);
        }
        if (options_.keys.enterInGridEdits)
            connect(c.grid, &ui::DBGrid::enterPressed, this, &RecordRoutines::runEdit);
        // A click on another row moves the dataset, which saves the typed
        // row through the save path like every other move.
        c.grid->installEventFilter(this);
    }
    if (c.find)
        connect(c.find, &ui::FindPanel::textChanged, this, &RecordRoutines::Find);
    if (c.window && c.paging) {
        connect(c.window, &TemplateWindow::limitClicked, this, &RecordRoutines::LimitClicked);
        if (options_.keys.pagingButtons) {
            ui::RowLimitBar *bar = c.window->Panel_SzuresSav;
            const std::pair<QToolButton *, PageMove> moves[] = {{bar->SpeedButton_Of_First, PageMove::First},
                                                                {bar->SpeedButton_Of_Prior, PageMove::Prior},
                                                                {bar->SpeedButton_Of_Next, PageMove::Next},
                                                                {bar->SpeedButton_Of_Last, PageMove::Last}};
            for (const auto &[button, move] : moves)
                connect(button, &QToolButton::clicked, this, [this, m = move] { Page(m); });
        }
    }
    if (c.window && options_.keys.bindKeys) {
        c.window->keys->bind(Qt::Key_F2, [this] { DoPost(); }, [this] { return editAllowed(); });
        QPointer<ui::DBGrid> grid = c.grid;
        if (options_.keys.escNeedsEnabledGrid)
            c.window->keys->bind(Qt::Key_Escape, [this] { runCancel(); }, [grid] { return grid && grid->isEnabled(); });
        else
            c.window->keys->bind(Qt::Key_Escape, [this] { runCancel(); });
    }
    connect(dataset_, &db::Dataset::stateChanged, this, &RecordRoutines::updateButtons);
    for (auto signal : {&db::Dataset::stateChanged, &db::Dataset::rowChanged})
        connect(dataset_, signal, this, [this] { moveRefused_ = false; });
    connect(dataset_, &db::Dataset::dataChanged, this, [this] { moveRefused_ = false; });
    connect(dataset_, &db::Dataset::rowsReset, this, &RecordRoutines::updateButtons);
    // Moving away from an edited row saves it the way F2 does.
    dataset.saveRoutine = [this] { SavePending(); };
    // Typing starts an edit only where the buttons would.
    dataset.editGuard = [this] { return mayStartEdit(); };
    setPrintHandler({});
    updateButtons();
    if (c.window)
        c.window->addRoutineSet(this);
}

RecordRoutines::~RecordRoutines()
{
    if (dataset_) {
        dataset_->saveRoutine = {};
        dataset_->editGuard = {};
    }
}

std::function<bool(const std::exception &)> RecordRoutines::referencedRowRefusal(const QString &owner)
{
    return [owner](const std::exception &e) {
        QString table;
        if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
            table = dbError->table;
        // Without the diagnostic field: the last word of the server's text.
        if (table.isEmpty())
            table = db::errorText(e).trimmed().section(QLatin1Char(' '), -1);
        ui::showMessage(QStringLiteral("Tartoznak még adatok a ") + owner + QStringLiteral("!\n\nA ") + table +
                        QStringLiteral(" táblában vannak adatok!"));
        return true;
    };
}

void RecordRoutines::setSearchField(const QString &field, bool capitalizeFirst)
{
    searchField_ = field;
    capitalizeFind_ = capitalizeFirst;
}

void RecordRoutines::setPrintHandler(std::function<void()> print)
{
    print_ = std::move(print);
    if (controls_.print)
        controls_.print->setVisible(bool(print_));
    if (controls_.window && options_.keys.bindKeys) {
        if (print_)
            controls_.window->keys->bind(Qt::Key_F5, [this] { runPrint(); });
        else
            controls_.window->keys->unbind(Qt::Key_F5);
    }
}

// ------------------------------------------------------------------ commands

// Each command is an entry point of the buttons, keys and grid signals: what
// a hook or routine throws is reported here and never leaves the Qt slot.

void RecordRoutines::runInsert()
{
    if (editAllowed())
        insertAction([this] { DoInsert(); });
}

void RecordRoutines::runEdit()
{
    if (editAllowed())
        ui::guarded([this] { DoEdit(); });
}

void RecordRoutines::runPost()
{
    if (editAllowed())
        ui::guarded([this] { DoPost(); });
}

void RecordRoutines::runDelete()
{
    if (editAllowed())
        deleteAction([this] { DoDelete(); });
}

// ------------------------------------------------------------------ helpers

db::Connection *RecordRoutines::connection() const
{
    if (dataset_ && dataset_->connection())
        return dataset_->connection();
    return hasDM() ? &DM().ZConnection : nullptr;
}

bool RecordRoutines::gridHasFocus() const
{
    return controls_.grid && controls_.window && controls_.window->focusWidget() == controls_.grid;
}

void RecordRoutines::focusGrid()
{
    if (controls_.grid)
        controls_.grid->setFocus(Qt::OtherFocusReason);
}

int RecordRoutines::TotalRows() const { return controls_.window ? controls_.window->TotalRows : 0; }
int RecordRoutines::TotalPages() const { return controls_.window ? controls_.window->TotalPages : 0; }

int RecordRoutines::PageCount(int rows, int pageSize)
{
    if (rows <= 0)
        return 0;
    if (pageSize <= 0)
        return 1;
    return (rows + pageSize - 1) / pageSize;
}

QVariant RecordRoutines::currentKey() const
{
    if (!dataset_ || !dataset_->active() || dataset_->isEmpty())
        return {};
    const db::Field *f = dataset_->findField(keyField_);
    return f ? f->value() : QVariant();
}

void RecordRoutines::reopenOnKey(const QVariant &key)
{
    db::Query &d = *dataset_;
    d.close();
    d.open();
    if (!key.isNull() && d.findField(keyField_))
        d.locate(keyField_, key);
}

// ------------------------------------------------------- dataset handlers

void RecordRoutines::pagingClause()
{
    if (!controls_.window || !controls_.paging || !hasDM())
        return;
    DM().SetQueryLimit(*dataset_, AppSettings().NoLimit, std::max(controls_.window->currentPage(), 1) - 1);
}

void RecordRoutines::counts()
{
    TemplateWindow *w = controls_.window;
    if (!w || !controls_.paging || !hasDM())
        return;
    ui::RowLimitBar *bar = w->Panel_SzuresSav;
    w->TotalRows = dataset_->active() ? DM().GetRecordCount(*dataset_) : 0;
    bar->Label_maxlines->setText(QString::number(w->TotalRows));
    w->TotalPages = PageCount(w->TotalRows, AppSettings().LimitNum);
    bar->Label_Of_Max->setText(QStringLiteral("/ ") + QString::number(w->TotalPages));
    const int page = w->currentPage();
    bar->SpeedButton_Of_Prior->setEnabled(page != 1);
    bar->SpeedButton_Of_First->setEnabled(page != 1);
    bar->SpeedButton_Of_Last->setEnabled(w->TotalPages > page);
    bar->SpeedButton_Of_Next->setEnabled(w->TotalPages > page);
    // The statements' hourglass has gone back to the arrow by itself (the
    // connection's busy cursor); a cursor of the caller stays.
}

void RecordRoutines::countUnreadSave()
{
    // A set that does not read its list again after a save (the older set)
    // still counts the saved row: the row-limit bar shows the list's rows.
    if (!options_.saves.reload && !options_.saves.refresh && dataset_ && dataset_->active())
        ui::guarded([this] { counts(); });
}

void RecordRoutines::stampAudit(db::Dataset &d)
{
    if (options_.saves.stampsAudit && hasDM())
        DM().StampAuditFields(d);
}

void RecordRoutines::updateButtons()
{
    const bool editing = dataset_ && dataset_->isEditing();
    for (QToolButton *b : {controls_.refresh, controls_.insert, controls_.print})
        if (b)
            b->setEnabled(!editing);
    // An empty list has nothing to delete.
    if (controls_.remove)
        controls_.remove->setEnabled(!editing && dataset_ && dataset_->active() && !dataset_->isEmpty());
    if (controls_.post)
        controls_.post->setEnabled(editing || pendingDetail());
}

bool RecordRoutines::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == controls_.grid && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            // A typed row of another list is saved as the focus leaves it.
            // A click on this list while its own detail row is typed is
            // held instead: the click moves this list, and the detail's
            // guard says why at that move.
            if (RecordRoutines *other = pendingList();
                other && !(reason == Qt::MouseFocusReason && details_.contains(other)))
                other->SavePending();
    }
    return QObject::eventFilter(watched, event);
}

// -------------------------------------------------------------- routines

bool RecordRoutines::IsEditing()
{
    const bool pending = (dataset_ && dataset_->isEditing()) || pendingList() || pendingElsewhere();
    if (!pending)
        return false;
    ui::showWarning(kEditGuardText, kUserWarningTitleBang);
    return true;
}

RecordRoutines *RecordRoutines::pendingList() const
{
    if (!controls_.window)
        return nullptr;
    for (RecordRoutines *r : controls_.window->routineSets()) {
        if (r == this || !r->dataset_ || r->dataset_ == dataset_)
            continue;
        if (r->dataset_->active() && r->dataset_->isEditing())
            return r;
    }
    return nullptr;
}

void RecordRoutines::addDetail(RecordRoutines &detail)
{
    details_ << &detail;
    connect(&detail.dataset(), &db::Dataset::stateChanged, this, &RecordRoutines::updateButtons);
}

RecordRoutines *RecordRoutines::pendingDetail() const
{
    for (const QPointer<RecordRoutines> &r : details_)
        if (r && r->dataset_ && r->dataset_->active() && r->dataset_->isEditing())
            return r;
    return nullptr;
}

bool RecordRoutines::mayStartEdit()
{
    if (pendingList() || pendingElsewhere()) {
        ui::showWarning(kEditGuardText, kUserWarningTitleBang);
        return false;
    }
    return editAllowed();
}

bool RecordRoutines::heldByOtherRow()
{
    if (!pendingList() && !pendingElsewhere())
        return false;
    ui::showWarning(kEditGuardText, kUserWarningTitleBang);
    return true;
}

void RecordRoutines::runCancel()
{
    cancelAction([this] { DoCancel(); });
}

void RecordRoutines::runPrint()
{
    printAction([this] { DoPrint(); });
}

void RecordRoutines::DoCancel()
{
    // Nothing typed here, a detail row typed (Esc in a child's editor):
    // that row is cancelled (its own cancel asks first when the user typed
    // into it), never left for the next Esc to close the window over it.
    if (dataset_ && !dataset_->isEditing()) {
        if (RecordRoutines *detail = pendingDetail()) {
            detail->runCancel();
            return;
        }
    }
    // Typed values dropped on the user's word: this Esc has done its work,
    // only the next one closes the window.
    bool droppedTyped = false;
    if (options_.moves.cancelDiscardsEdits && dataset_) {
        droppedTyped = dataset_->holdsTyped();
        if (!MayDropTypedRows({dataset_.data()}))
            return;
        ui::guarded([this] { dataset_->cancel(); });
    }
    if (gridHasFocus() && !droppedTyped) {
        if (controls_.window && options_.moves.cancelClosesWindow)
            controls_.window->close();
    } else {
        focusGrid();
    }
}

void RecordRoutines::DoInsert()
{
    if (IsEditing())
        return;
    beforeEditing();
    if (firstEditor_)
        firstEditor_->setFocus(Qt::OtherFocusReason);
    // Without the new row, typing in the editor would change the current one.
    if (!ui::guarded([this] { dataset_->insert(); }))
        focusGrid();
}

void RecordRoutines::DoEdit()
{
    if (IsEditing())
        return;
    beforeEditing();
    if (options_.moves.editFocusesFirstEditor && firstEditor_)
        firstEditor_->setFocus(Qt::OtherFocusReason);
    ui::guarded([this] { dataset_->edit(); });
}

bool RecordRoutines::checkRequired() { return CheckRequiredFields(*dataset_); }

bool RecordRoutines::save()
{
    db::Query &d = *dataset_;
    try {
        // A simultaneous save elsewhere that made this one fail: the row is
        // back in editing, and a second try sees the other save.
        db::runSaveInTransaction(options_.transactions.post ? connection() : nullptr, [&d] { d.post(); });
        return true;
    } catch (const std::exception &e) {
        // Rolled back; the row stays in editing with the values typed.
        if (!dynamic_cast<const db::Abort *>(&e) && !db::isChangedElsewhere(e) && saveRefused(e))
            return false;
        // The log names the window, the list, its table and the row's key.
        QString where = d.objectName();
        if (controls_.window)
            where = controls_.window->objectName() + QLatin1Char(' ') + where;
        const QVariant key = d.findField(keyField_) ? d.fieldByName(keyField_).value() : QVariant();
        where += QStringLiteral(" (") + d.resolvedTable() + QStringLiteral(", kulcs ") +
                 (key.isNull() ? QStringLiteral("új") : key.toString()) + QLatin1Char(')');
        // A row changed on another workstation meanwhile is read again.
        ui::reportSaveFailure(e, where, d);
        return false;
    }
}

RecordRoutines::SaveResult RecordRoutines::saveSteps(bool moveFocus)
{
    if (!beforeSave())
        return SaveResult::Refused;
    // Leaving the editor being typed in.
    if (moveFocus) {
        if (options_.moves.postFocusesNavigator) {
            if (controls_.navigatorFocus)
                controls_.navigatorFocus->setFocus(Qt::OtherFocusReason);
        } else if (firstEditor_) {
            firstEditor_->setFocus(Qt::OtherFocusReason);
        }
    }
    // An empty list being browsed has no row whose fields could be missing.
    const bool hasRow = dataset_->isEditing() || !dataset_->isEmpty();
    if (hasRow && (!options_.saves.requiredOnlyWhileEditing || dataset_->isEditing()) && !checkRequired())
        return SaveResult::Refused;
    if (!saveChecks())
        return SaveResult::Refused;
    if (!dataset_->isEditing())
        return SaveResult::Nothing;
    return save() ? SaveResult::Saved : SaveResult::Failed;
}

bool RecordRoutines::SavePending()
{
    if (!dataset_ || !dataset_->active() || !dataset_->isEditing())
        return true;
    // The user has read why a moment ago, in this same action.
    if (moveRefused_)
        return false;
    // The save's own steps may take the focus (a check that lets a value being
    // typed reach its column, the first page shown): a saved row gives it back
    // to where the move put it (the clicked list, another list), as F2 leaves
    // it on the list, so that what is typed next never lands in an editor of
    // the row moved to.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    SaveResult result = SaveResult::Refused;
    ui::guarded([&] { result = saveSteps(false); });
    if (result == SaveResult::Saved && focused && QApplication::focusWidget() != focused) {
        if (focused->isVisible() && focused->isEnabled())
            focused->setFocus(Qt::OtherFocusReason);
        else
            focusGrid();
    }
    if (result == SaveResult::Refused || result == SaveResult::Failed) {
        moveRefused_ = true;
        QTimer::singleShot(0, this, [this] { moveRefused_ = false; });
    }
    if (result == SaveResult::Saved) {
        // The list is read again as after F2 (the count, the saved row in
        // its place in the order), unless something read it meanwhile, and
        // the window's after-save steps run: not in the middle of the move
        // that saved it.
        const bool readAgain = options_.saves.reload || options_.saves.refresh;
        auto readMeanwhile = std::make_shared<bool>(false);
        auto watch = std::make_shared<QMetaObject::Connection>(
            connect(dataset_, &db::Dataset::rowsReset, this, [readMeanwhile] { *readMeanwhile = true; }));
        QTimer::singleShot(0, this, [this, readAgain, readMeanwhile, watch] {
            disconnect(*watch);
            if (readAgain && !*readMeanwhile && dataset_ && dataset_->active() && !dataset_->isEditing() &&
                !pendingList() && !pendingElsewhere()) {
                const QVariant key = currentKey();
                ui::guarded([&] {
                    if (options_.saves.reload)
                        reopenOnKey(key);
                    else
                        dataset_->refresh();
                });
            }
            countUnreadSave();
            afterSave();
        });
    }
    return result == SaveResult::Saved || result == SaveResult::Nothing;
}

bool RecordRoutines::mayReload()
{
    if (!dataset_ || !dataset_->active())
        return false;
    if (dataset_->isEditing())
        return SavePending();
    return !heldByOtherRow();
}

void RecordRoutines::DoPost()
{
    if (!dataset_ || !dataset_->active())
        return;
    const bool writes = dataset_->isEditing();
    if (!writes) {
        // Nothing typed here: the detail row being typed (a child's) is the
        // one to save, through its own save path.
        if (RecordRoutines *detail = pendingDetail()) {
            detail->DoPost();
            return;
        }
        // A change pending elsewhere: the reload below would drop it.
        if (pendingList() || pendingElsewhere()) {
            ui::showWarning(kEditGuardText, kUserWarningTitleBang);
            return;
        }
    }
    const SaveResult result = saveSteps(true);
    switch (result) {
    case SaveResult::Refused:
        return;
    case SaveResult::Failed:
        // No reload: it would throw the typed values away (on an empty list too).
        focusGrid();
        return;
    case SaveResult::Saved:
    case SaveResult::Nothing:
        break;
    }
    // Refreshing an edit that is still pending would post it again.
    if (options_.saves.refresh && !dataset_->isEditing())
        ui::guarded([this] { dataset_->refresh(); });
    if (options_.saves.reload)
        RefreshAndLocate(AppSettings().NoLimit);
    if (result == SaveResult::Saved)
        countUnreadSave();
    focusGrid();
    if (writes)
        afterSave();
}

void RecordRoutines::DoDelete()
{
    if (IsEditing() || !dataset_ || !dataset_->active() || dataset_->isEmpty())
        return;
    if (!ui::askYes(options_.deletes.question, kUserWarningTitle))
        return;
    if (dataset_->isEmpty())
        return;
    try {
        const bool inTransaction = options_.transactions.remove || !owned_.empty();
        db::runInTransaction(inTransaction ? connection() : nullptr, [this] { dataset_->remove(); });
    } catch (const std::exception &e) {
        const bool aborted = dynamic_cast<const db::Abort *>(&e) != nullptr;
        if (aborted || !options_.deletes.reportError) {
            ui::logKeptError((aborted ? QStringLiteral("Megszakított törlés: ") : QStringLiteral("Törlés: ")) +
                                 dataset_->objectName(),
                             e);
            return;
        }
        if (!deleteRefused(e))
            ui::showMessage(kDeleteRefused);
        return;
    }
    if (options_.deletes.refresh)
        ui::guarded([this] { dataset_->refresh(); });
    if (options_.deletes.reload)
        RefreshAndLocate(AppSettings().NoLimit);
    afterDelete();
}

void RecordRoutines::addOwnedRows(const OwnedRowsDecl &owned)
{
    // One handler, after the window's own (which may still refuse the delete).
    if (owned_.empty() && dataset_)
        dataset_->beforeDelete.addLast([this](db::Dataset &d) { deleteOwnedRows(d); }, this);
    owned_.push_back(owned);
}

void RecordRoutines::deleteOwnedRows(db::Dataset &d)
{
    // The child rows go with their parent or not at all: outside a
    // transaction a refused parent would stay without them.
    db::Connection *c = connection();
    if (!c || !c->inTransaction())
        throw db::DbError(QStringLiteral("A sor a hozzá tartozó adatokkal együtt csak egy tranzakcióban törölhető, a "
                                         "törlés nem hajtható végre!"));
    for (const OwnedRowsDecl &o : owned_) {
        const QString key = o.ownerKey.isEmpty() ? keyField_ : o.ownerKey;
        const QVariant value = d.fieldByName(key).value();
        if (value.isNull())
            continue;
        db::Query rows(connection());
        rows.sql = {QStringLiteral("delete from ") + o.table, QStringLiteral("where ") + o.linkColumn + QStringLiteral("=:kod")};
        rows.setParam(QStringLiteral("kod"), value);
        rows.execSql();
    }
}

void RecordRoutines::DoPrint()
{
    if (!dataset_ || !print_)
        return;
    // A window that prints the row as typed prints a first new row too.
    const bool typedRow = options_.saves.printsWhileEditing && dataset_->isEditing();
    if ((!options_.saves.printsWhileEditing && IsEditing()) || !dataset_->active() || (dataset_->isEmpty() && !typedRow))
        return;
    RunPrintStep(dataset_->objectName(), print_);
}

void RecordRoutines::RefreshAndLocate(bool ResetPage)
{
    if (!dataset_ || !dataset_->active())
        return;
    if (ResetPage && controls_.window)
        controls_.window->setCurrentPage(1);
    // A row still being edited keeps what was typed, also on an empty list
    // (where the new row stands at the end of the list); so does a row typed
    // in another list of the window (a detail the reload would close).
    if (dataset_->isEditing() || heldByOtherRow())
        return;
    const QVariant key = currentKey();
    ui::guarded([&] { reopenOnKey(key); });
    focusGrid();
}

void RecordRoutines::Refresh()
{
    if (!mayReload())
        return;
    const QVariant key = currentKey();
    ui::guarded([&] { reopenOnKey(key); });
}

void RecordRoutines::Page(PageMove move)
{
    TemplateWindow *w = controls_.window;
    if (!w || !mayReload())
        return;
    int page = w->currentPage();
    switch (move) {
    case PageMove::First:
        page = 1;
        break;
    case PageMove::Next:
        page = page + 1;
        break;
    case PageMove::Prior:
        if (page > 1)
            page = page - 1;
        break;
    case PageMove::Last:
        // An empty list has no last page; it stays on page 1.
        page = std::max(PageCount(w->TotalRows, AppSettings().LimitNum), 1);
        break;
    }
    w->setCurrentPage(page);
    RefreshAndLocate(false);
}

void RecordRoutines::Find(const QString &text)
{
    const QString t = capitalizeFind_ && controls_.find ? CapitalizeFindEdit(*controls_.find->EditFind) : text;
    // Moving would post a pending edit outside the save routine.
    if (searchField_.isEmpty() || !dataset_ || !dataset_->active() || dataset_->isEditing())
        return;
    ui::guarded([&] { dataset_->locate(searchField_, t, db::LocatePartialKey); });
}

void RecordRoutines::Open()
{
    ui::guarded([this] {
        if (dataset_->active())
            dataset_->close();
        dataset_->open();
    });
}

void RecordRoutines::LimitClicked()
{
    if (mayReload())
        RefreshAndLocate(AppSettings().NoLimit);
}

} // namespace zenka
