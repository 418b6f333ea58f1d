#include "core/templates/TargetRow.h"

#include "core/templates/TypedRows.h"
#include "platform/db/Dataset.h"

namespace zenka {

db::Dataset *TargetRow::row() const
{
    db::Dataset *d = dataset_.data();
    if (!d || !d->active())
        return nullptr;
    // An empty list has no row to write into unless one is being inserted.
    if (d->isEmpty() && !d->isEditing())
        return nullptr;
    return d;
}

QString TargetRow::text(const QString &field) const
{
    db::Dataset *d = row();
    return d ? d->fieldByName(field).asString() : QString();
}

int TargetRow::width(const QString &field) const
{
    db::Dataset *d = row();
    return d ? d->fieldByName(field).size() : 0;
}

bool TargetRow::write(const std::vector<std::pair<QString, QVariant>> &values) const
{
    db::Dataset *d = dataset_.data();
    if (!d || (!row() && !insertsIntoEmptyList))
        return false;
    // A pick starts an edit as typing does: the caller's window may refuse it.
    return ChangeCurrentRow(*d, [&] {
        for (const auto &[field, value] : values)
            d->fieldByName(field).setValue(value);
    }, insertsIntoEmptyList ? NewRow::WhenEmpty : NewRow::Never);
}

} // namespace zenka
