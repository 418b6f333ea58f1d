/*
 * Passes a dataset's signals on to a control as the one signal changed, and carries the control's
 * edits back to the field. busy_ is raised while the link itself starts an edit or assigns a
 * value, so that the dataset signals this sets off do not make the control show the field halfway
 * through. write sends a single changed at the end instead.
 */
#include "platform/ui/FieldLink.h"

#include "platform/db/Query.h"
#include "platform/ui/UiErrors.h"

namespace zenka::ui {

FieldLink::FieldLink(QObject *parent) : QObject(parent) {}

void FieldLink::bind(db::Dataset *dataset, const QString &fieldName)
{
    fieldName_ = fieldName;
    setDataset(dataset);
}

void FieldLink::setDataset(db::Dataset *dataset)
{
    // The connections stand, but bind may have set another field name just before.
    if (dataset_ == dataset) {
        emit changed();
        return;
    }
    for (const auto &c : connections_)
        disconnect(c);
    connections_.clear();
    dataset_ = dataset;
    attach();
    emit changed();
}

void FieldLink::setFieldName(const QString &fieldName)
{
    fieldName_ = fieldName;
    emit changed();
}

void FieldLink::attach()
{
    if (!dataset_)
        return;
    db::Dataset *d = dataset_;
    // The QPointer is already cleared when destroyed is emitted, so field() gives null by the time
    // changed arrives.
    connections_ << connect(d, &db::Dataset::stateChanged, this, &FieldLink::datasetSignal)
                 << connect(d, &db::Dataset::rowChanged, this, &FieldLink::datasetSignal)
                 << connect(d, &db::Dataset::rowsReset, this, &FieldLink::datasetSignal)
                 << connect(d, &db::Dataset::dataChanged, this, &FieldLink::fieldSignal)
                 << connect(d, &QObject::destroyed, this, &FieldLink::changed);
}

void FieldLink::datasetSignal()
{
    if (!busy_)
        emit changed();
}

void FieldLink::fieldSignal(db::Field *f)
{
    if (busy_)
        return;
    // A signal without a field counts for whichever field is linked.
    if (!f || f == field())
        emit changed();
}

db::Field *FieldLink::field() const
{
    if (!dataset_ || !dataset_->active() || fieldName_.isEmpty())
        return nullptr;
    return dataset_->findField(fieldName_);
}

bool FieldLink::canModify() const
{
    db::Field *f = field();
    if (!f || f->readOnly || f->calculated())
        return false;
    if (auto *q = qobject_cast<db::Query *>(dataset_.data()))
        return !q->readOnly;
    return true;
}

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    if (dataset_->isEditing())
        return true;
    ++busy_;
    // The window's guard first: a refused edit leaves the row as it was.
    const bool ok = guarded([this] {
        if (dataset_->mayStartEdit())
            dataset_->edit();
    });
    --busy_;
    // The guarded call may have run other code, so the pointer and the state are both checked
    // again.
    if (!ok || !dataset_ || !dataset_->isEditing()) {
        emit changed();
        return false;
    }
    return true;
}

bool FieldLink::write(const QVariant &value)
{
    if (!edit())
        return false;
    // edit() has lowered busy_ again, so it is raised anew for the assignment.
    ++busy_;
    const bool ok = guarded([this, &value] {
        if (db::Field *f = field()) {
            f->setValue(value);
            dataset_->noteTyped();
        }
    });
    --busy_;
    emit changed();
    return ok;
}

} // namespace zenka::ui
