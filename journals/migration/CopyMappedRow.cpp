/*
 * Resolves the name pairs of a field map to field positions once, then copies values of old rows
 * through those positions into a target dataset. A pair that can't be resolved, or a value the
 * target refuses, either ends the copy with CopyStopped or is collected as text, as PairFailure
 * says. Values are only set here; saving the row is left to the caller.
 */
#include "journals/migration/CopyMappedRow.h"

#include "journals/migration/CopyStopped.h"
#include "platform/db/Query.h"

namespace zenka {

namespace {

QString lineText(const FieldMap &map, const FieldMap::Pair &p)
{
    return QStringLiteral("%1, %2. sor").arg(map.name()).arg(p.line);
}

// The target column of a new name: a field of the dataset that its table has.
int targetField(db::Dataset &target, const QString &name)
{
    db::Field *f = target.findField(name);
    if (!f || f->calculated())
        return -1;
    // A query's field must also belong to the table the query updates.
    if (qobject_cast<db::Query *>(&target) && !f->inUpdateTable)
        return -1;
    return f->index();
}

} // namespace

MapBinding::MapBinding(const FieldMap &map, const OldTable &old, db::Dataset &target, PairFailure onFailure,
                       const QStringList &withheld)
    : onFailure_(onFailure)
{
    for (const FieldMap::Pair &p : map.pairs()) {
        // Withheld names are dropped before the checks, so they are neither bound nor reported as
        // skipped.
        if (p.separated && withheld.contains(p.newName, Qt::CaseInsensitive))
            continue;
        QString reason;
        const int from = p.separated ? old.fieldIndex(p.oldName) : -1;
        const int to = p.separated ? targetField(target, p.newName) : -1;
        if (!p.separated)
            reason = QStringLiteral("nincs \" - \" elválasztó");
        else if (from < 0)
            reason = QStringLiteral("a régi táblában nincs %1 mező").arg(p.oldName);
        else if (to < 0)
            reason = QStringLiteral("a céltáblában nincs %1 oszlop").arg(p.newName);
        if (reason.isEmpty()) {
            bound_.push_back({lineText(map, p), from, to});
            continue;
        }
        const QString text = QStringLiteral("%1: %2").arg(lineText(map, p), reason);
        // Thrown from the constructor, so under Stop a bad pair is found before any value is
        // copied.
        if (onFailure_ == PairFailure::Stop)
            throw CopyStopped(QStringLiteral("A mező nem másolható (%1)!").arg(text));
        skipped_ << text;
    }
}

QStringList MapBinding::copy(const OldTable &old, int row, db::Dataset &target) const
{
    // One refused value doesn't hold back the remaining fields unless Stop is set.
    QStringList refused;
    for (const Bound &b : bound_) {
        const QVariant v = old.value(row, b.oldField);
        if (v.isNull() || !v.isValid())
            continue;   // the column keeps its default
        try {
            target.fieldAt(b.newField).setValue(v);
        } catch (const std::exception &e) {
            const QString text = QStringLiteral("%1: %2").arg(b.text, db::errorText(e));
            if (onFailure_ == PairFailure::Stop)
                throw CopyStopped(QStringLiteral("A mező nem másolható (%1)!").arg(text));
            refused << text;
        }
    }
    return refused;
}

QStringList CopyMappedRow(const OldTable &old, int row, const FieldMap &map, db::Dataset &target,
                          PairFailure onFailure)
{
    // Binds anew on each call; for many rows, one MapBinding can be kept and its copy called per
    // row.
    const MapBinding binding(map, old, target, onFailure);
    return binding.skipped() + binding.copy(old, row, target);
}

} // namespace zenka
