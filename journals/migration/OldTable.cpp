/*
 * Loads a whole Paradox file into memory and answers selections from hash indexes. Rows and
 * searched values both pass through keyOf(), which turns them into comparable text; select() joins
 * these parts into one key and returns row numbers, which value() and copyRows() take.
 */
#include "journals/migration/OldTable.h"

#include "journals/migration/CopyStopped.h"
#include "platform/files/ParadoxTable.h"

namespace zenka {

OldTable::OldTable(const QString &path) : path_(path)
{
    files::ParadoxTable file;
    if (!file.open(path) || !file.read(rows_))
        throw CopyStopped(file.error());
}

int OldTable::fieldIndex(const QString &name) const
{
    const db::Field *f = rows_.findField(name);
    return f ? f->index() : -1;
}

// The prefix keeps numbers and texts apart: the integer 5 and the double 5.0 both give "#5", the
// text "5" gives "=5". Only null gives an empty result; an empty text gives "=" and can be
// matched.
QString OldTable::keyOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return QStringLiteral("#") + QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (d == double(qint64(d)))
            return QStringLiteral("#") + QString::number(qint64(d));
        // Seventeen significant digits tell any two different doubles apart.
        return QStringLiteral("#") + QString::number(d, 'g', 17);
    }
    default:
        return QStringLiteral("=") + value.toString();
    }
}

const std::vector<int> &OldTable::select(const QStringList &fields, const QVariantList &values)
{
    // The order of the fields is part of the name, and the values must come in that same order.
    const QString name = fields.join(QLatin1Char(';')).toUpper();
    auto it = indexes_.find(name);
    if (it == indexes_.end()) {
        std::vector<int> columns;
        for (const QString &f : fields) {
            const int i = fieldIndex(f);
            if (i < 0)
                throw CopyStopped(QStringLiteral("A(z) %1 táblában nincs %2 mező!").arg(path_, f));
            columns.push_back(i);
        }
        Index index;
        const int n = rowCount();
        for (int r = 0; r < n; ++r) {
            QString key;
            bool hasNull = false;
            for (int c : columns) {
                const QString part = keyOf(value(r, c));
                hasNull = hasNull || part.isEmpty();
                // The separator keeps neighbouring parts from running together: without it the
                // pairs "a=b", "c" and "a", "b=c" would both give "=a=b=c".
                key += part + QLatin1Char('\x1f');
            }
            if (!hasNull)
                index[key].push_back(r);
        }
        // Stored only when complete, so a missing field leaves no partial index behind.
        it = indexes_.insert(name, std::move(index));
    }
    QString key;
    for (const QVariant &v : values) {
        const QString part = keyOf(v);
        if (part.isEmpty())
            return none_;
        key += part + QLatin1Char('\x1f');
    }
    const auto found = it->constFind(key);
    return found == it->constEnd() ? none_ : *found;
}

void OldTable::copyRows(const std::vector<int> &rows, db::MemTable &into) const
{
    into.close();
    into.clearFields();
    const int n = rows_.fieldCount();
    for (int f = 0; f < n; ++f) {
        const db::Field &field = rows_.fieldAt(f);
        into.addField(field.fieldName(), field.dataType(), field.size());
    }
    // One flat list, row after row, in the order the fields were added: with three fields, the
    // second row starts at index 3.
    std::vector<QVariant> values;
    values.reserve(rows.size() * size_t(n));
    for (int r : rows)
        for (int f = 0; f < n; ++f)
            values.push_back(value(r, f));
    into.loadRows(std::move(values));
}

} // namespace zenka
