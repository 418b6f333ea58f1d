#include "core/templates/DetailList.h"

#include "core/templates/RecordSave.h"
#include "core/templates/TemplateWindow.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

QToolButton *makeButton(QWidget *parent, const ButtonDecl &b, QHBoxLayout *row)
{
    if (b.name.isEmpty())
        return nullptr;
    QToolButton *button = ui::textButton(parent, b.name, b.caption, b.hint);
    button->setHidden(b.hidden);
    row->addWidget(button);
    return button;
}

} // namespace

DetailList::DetailList(TemplateWindow &window, RecordList &master, DetailListDecl decl, QWidget *parent)
    : decl_(std::move(decl))
{
    box_ = new QWidget(parent);
    auto *column = new QVBoxLayout(box_);
    column->setContentsMargins(0, 0, 0, 0);
    grid_ = new ui::DBGrid(box_);
    grid_->setObjectName(decl_.gridName);
    column->addWidget(grid_, 1);
    panel_ = new QWidget(box_);
    if (!decl_.panelName.isEmpty())
        panel_->setObjectName(decl_.panelName);
    column->addWidget(panel_);
    auto *buttons = buttonRow_ = new QHBoxLayout;
    insert_ = makeButton(box_, decl_.insertButton, buttons);
    post_ = makeButton(box_, decl_.postButton, buttons);
    cancel_ = makeButton(box_, decl_.cancelButton, buttons);
    remove_ = makeButton(box_, decl_.deleteButton, buttons);
    buttons->addStretch();
    column->addLayout(buttons);

    // Its own routine set: the window's keys stay with the window's list.
    ListDecl l = decl_.list;
    l.routines.keys.bindKeys = false;
    l.routines.keys.pagingButtons = false;
    // A save moves the focus to the list's own save button, not into the grid:
    // a window may drop a pending row when its grid is entered.
    RecordControls controls{.window = &window, .grid = grid_, .navigatorFocus = post_ ? static_cast<QWidget *>(post_) : grid_, .insert = insert_,
                            .post = post_, .remove = remove_, .cancel = cancel_, .paging = false};
    list_ = std::make_unique<RecordList>(l, controls, panel_);
    link_ = std::make_unique<DetailLink>(master, *list_, decl_.link, nullptr);

    if (!decl_.masterTypedText.isEmpty())
        routines().deleteAction.add(
            [this, &master](const auto &next) {
                if (!master.dataset().isEditing())
                    return next();
                ui::showWarning(decl_.masterTypedText, decl_.masterTypedTitle);
            },
            box_);
    if (!decl_.deleteAsks)
        routines().deleteAction.add(
            [this](const auto &) {
                db::Query &d = dataset();
                if (!d.active() || d.isEmpty() || routines().IsEditing())
                    return;
                DeleteNow(d);   // in a transaction; a refusal logged and told
                grid_->setFocus(Qt::OtherFocusReason);
            },
            box_);
}

bool DetailList::addPickedRow(const std::function<void()> &set)
{
    db::Query &d = dataset();
    const bool added = ui::guarded([&d] { d.append(); }) && PostNow(d, set);
    if (!added && d.isEditing())
        ui::guarded([&d] { d.cancel(); });
    link_->reopen();
    return added;
}

QToolButton *DetailList::takeButton(QToolButton *button)
{
    if (button)
        buttonRow_->removeWidget(button);
    return button;
}

DetailList::~DetailList()
{
    // The link goes first: the closing list must not reach back into the window.
    link_.reset();
    list_.reset();
}

} // namespace zenka
