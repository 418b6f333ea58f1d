/*
 * Typed access to one column of the dataset's current row: the field holds no value itself, so
 * reads go through value() and writes through the owning dataset.
 */
#include "platform/db/Field.h"

#include "platform/db/Dataset.h"

namespace zenka::db {

Field::Field(Dataset &owner, const QString &name, FieldType type, int size)
    : owner_(&owner), name_(name), type_(type), size_(size)
{
}

void Field::setValue(const QVariant &v) { owner_->assign(*this, v); }
bool Field::isNull() const
{
    const QVariant v = value();
    return v.isNull() || !v.isValid();
}
QVariant Field::oldValue() const { return owner_->currentOldValue(*this); }

QString Field::asString() const { return displayText(value()); }

int Field::asInteger() const { return value().toInt(); }
qlonglong Field::asLargeInt() const { return value().toLongLong(); }
double Field::asFloat() const { return value().toDouble(); }
Decimal Field::asDecimal() const
{
    // A null ends up as the default Decimal, which is 0; only isNull() tells the two apart.
    const QVariant v = coerce(FieldType::Decimal, value());
    return v.isNull() ? Decimal() : v.value<Decimal>();
}
bool Field::asBoolean() const { return value().toBool(); }
QDate Field::asDate() const
{
    const QVariant v = value();
    // A timestamp keeps its date and loses the time: 2024-05-03 17:20 reads as 2024-05-03.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A plain date becomes midnight, local time.
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

} // namespace zenka::db
