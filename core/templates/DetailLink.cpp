#include "core/templates/DetailLink.h"

#include "core/templates/TemplateTexts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

DetailLink::DetailLink(RecordList &master, RecordList &detail, DetailLinkDecl decl, QObject *owner)
    : QObject(owner), master_(master), detail_(detail), decl_(std::move(decl))
{
    if (decl_.masterKey.isEmpty())
        decl_.masterKey = master.decl().key;
    db::Query &m = master.dataset();
    db::Query &d = detail.dataset();
    connect(&m, &db::Dataset::rowChanged, this, &DetailLink::follow);
    connect(&m, &db::Dataset::stateChanged, this, &DetailLink::follow);
    connect(&d, &db::Dataset::stateChanged, this, &DetailLink::linkNewRow);

    // The typed detail row holds the master; the master's save and cancel reach it.
    master.routines().pendingElsewhere.add([this] { return detailEditing(); }, this);
    master.routines().addDetail(detail.routines());
    m.beforeScroll.add(
        [this](db::Dataset &) {
            if (!detailEditing())
                return;
            ui::showWarning(kEditGuardText, kUserWarningTitleBang);
            db::abortOperation();
        },
        this);

    // A detail is edited only where its master may be.
    detail.routines().canEdit.add([&master] { return master.routines().editAllowed(); }, this);
    if (decl_.noMasterText.isEmpty()) {
        // Only a master row is needed here: while it is typed, the detail's
        // commands and controls meet the editing guard (its message), not a
        // silent refusal.
        detail.routines().canEdit.add([&m] { return m.active() && !m.isEmpty(); }, this);
    } else {
        detail.routines().canEdit.add([&m] { return m.active(); }, this);
        d.beforeInsert.add(
            [this](db::Dataset &) {
                if (masterHasSavedRow())
                    return;
                if (decl_.noMasterTitle.isEmpty())
                    ui::showMessage(decl_.noMasterText);
                else
                    ui::showWarning(decl_.noMasterText, decl_.noMasterTitle);
                db::abortOperation();
            },
            this);
    }
}

DetailLink::~DetailLink()
{
    // The lists may be closing: nothing reaches back into them.
    disconnect(&master_.dataset(), nullptr, this, nullptr);
    disconnect(&detail_.dataset(), nullptr, this, nullptr);
}

QVariant DetailLink::masterKey() const
{
    const db::Query &m = master_.dataset();
    if (!m.active() || m.isEmpty())
        return {};
    const db::Field *f = m.findField(decl_.masterKey);
    return f ? f->value() : QVariant();
}

bool DetailLink::detailEditing() const { return detail_.dataset().isEditing(); }

bool DetailLink::masterHasSavedRow() const
{
    const db::Query &m = master_.dataset();
    return m.active() && !m.isEmpty() && m.state() != db::DatasetState::Insert;
}

void DetailLink::follow()
{
    db::Query &m = master_.dataset();
    db::Query &d = detail_.dataset();
    if (!m.active()) {
        d.close();
        loadedKey_ = {};
        return;
    }
    const QVariant key = masterKey();
    if (d.active() && key == loadedKey_)
        return;
    // A typed detail row is never dropped by a reopen.
    if (d.isEditing())
        return;
    loadedKey_ = key;
    ui::guarded([&] {
        d.close();
        if (!decl_.linkParam.isEmpty())
            d.setParam(decl_.linkParam, key.isNull() ? QVariant(0) : key);
    });
    detail_.routines().Open();
}

void DetailLink::reopen()
{
    if (detailEditing())
        return;
    loadedKey_ = {};
    detail_.dataset().close();
    follow();
}

void DetailLink::linkNewRow()
{
    db::Query &d = detail_.dataset();
    if (d.state() != db::DatasetState::Insert || decl_.linkField.isEmpty())
        return;
    const QVariant key = masterKey();
    if (key.isNull())
        return;
    if (db::Field *f = d.findField(decl_.linkField); f && f->isNull())
        f->setValue(key);
}

} // namespace zenka
