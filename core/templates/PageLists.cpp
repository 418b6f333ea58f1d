/*
 * Puts a child list on each declared editor page of a record window and ties its state to the
 * parent row. The constructor builds the lists and hooks guards into their datasets: a child can't
 * be inserted or edited while the parent is being edited, and a saved child returns the focus to
 * the parent's grid. State changes of parent and children alike lead to updatePrintButton. The
 * window calls show() after its own show, which makes the lists follow the current row.
 */
#include "core/templates/PageLists.h"

#include "core/templates/EditorPanel.h"
#include "core/templates/RecordWindow.h"
#include "core/templates/TemplateTexts.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QToolButton>
#include <stdexcept>

namespace zenka {

PageLists::PageLists(RecordWindow &window, std::vector<PageListDecl> decls) : window_(window)
{
    ui::PageControl *pages = window.editorPages();
    for (PageListDecl &p : decls) {
        // A window without editor pages ends in the same exception as a misspelled page name.
        QWidget *page = pages ? pages->findChild<QWidget *>(p.page) : nullptr;
        if (!page)
            throw std::logic_error("the child list's page is not declared: " + p.page.toStdString());
        // Both settings go into the declaration before the DetailList is built from it. Cancelling
        // a child entry must leave the window with its parent open.
        p.list.link.noMasterText = p.noParentText;
        p.list.list.routines.moves.cancelClosesWindow = false;
        auto child = std::make_unique<DetailList>(window, window.list(), p.list, page);
        AddPanelWidget(page, child->widget(), true);
        if (!p.list.link.linkParam.isEmpty())
            child->list().requiredParams << p.list.link.linkParam;

        db::Query &master = window.dataset();
        db::Query &d = child->dataset();
        // A pending parent row comes first: it is saved before a child is typed.
        const auto parentPending = [&master](db::Dataset &) {
            if (!master.isEditing())
                return;
            ui::showWarning(kEditGuardText, kUserWarningTitleBang);
            db::abortOperation();
        };
        // Placed ahead of the handlers already registered, so a parent that is still being typed
        // gives the editing warning and not the one for a missing parent.
        d.beforeInsert.addFirst(parentPending, this);
        d.beforeEdit.addFirst(parentPending, this);
        // A saved child row hands the focus to the parent's list.
        child->routines().afterSave.add([&window] { window.DBGrid->setFocus(Qt::OtherFocusReason); }, this);
        connect(&d, &db::Dataset::stateChanged, this, &PageLists::updatePrintButton);
        connect(&master, &db::Dataset::stateChanged, this, &PageLists::updatePrintButton);

        if (p.deletedWithParent)
            window.list().routines().addOwnedRows({p.list.list.table, p.list.link.linkField, p.list.link.masterKey});
        lists_.push_back(std::move(child));
    }
}

PageLists::~PageLists()
{
    // The lists may be closing: nothing reaches back into the window.
    disconnect();
    lists_.clear();
}

// Works the state out afresh from the parent and the child lists, so the button comes back only
// when none of them is being edited, whichever one changed last.
void PageLists::updatePrintButton()
{
    bool typing = window_.dataset().isEditing();
    for (const auto &c : lists_)
        typing = typing || c->dataset().isEditing();
    if (window_.SpeedButtonPrint)
        window_.SpeedButtonPrint->setEnabled(!typing);
}

void PageLists::show()
{
    std::vector<RecordList *> lists;
    // The lists follow the parent row even if its query is not open; only the step after the loop
    // needs an open one.
    for (const auto &c : lists_) {
        c->link().follow();
        lists.push_back(&c->list());
    }
    if (window_.dataset().active())
        ShowDeclaredLists(window_, lists, {});
}

// Replaces the four button declarations whole. The object names are the same for any list set up
// here, so with several lists look a button up from its own page and not from the window.
void SetPageListButtons(DetailListDecl &decl, const QString &insertCaption)
{
    decl.insertButton = {.name = QStringLiteral("SpeedButtonNyInsert"), .caption = insertCaption};
    decl.postButton = {.name = QStringLiteral("SpeedButtonNyPost"), .caption = QStringLiteral("Rögzítés")};
    decl.cancelButton = {.name = QStringLiteral("SpeedButtonNyCancel"), .caption = QStringLiteral("Mégsem")};
    decl.deleteButton = {.name = QStringLiteral("SpeedButtonNyDelete"), .caption = QStringLiteral("Töröl")};
}

} // namespace zenka
