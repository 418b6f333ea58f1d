#pragma once
// Conversion between the server's text form of a value and QVariant, by type.
#include "platform/db/Decimal.h"

#include <QVariant>
#include <libpq-fe.h>

namespace zenka::db {

// `numeric` columns are Decimal: held exactly, as the server gives them.
enum class FieldType { Unknown, String, Memo, SmallInt, Integer, LargeInt, Boolean, Float, Decimal, Date, Time, DateTime, Blob };

// The field type of a server type (by type OID).
FieldType fieldTypeOf(Oid type);
// The character width of a text column from its type modifier, 0 when unbounded.
int fieldSizeOf(Oid type, int typmod);

// A value of the server's text output as the QVariant of its field type.
QVariant fromServerText(FieldType type, const char *text, int length);
// The server's UTF-8 text of a text value as a QString (empty, not null, for
// an empty text).
QString serverString(const char *text, int length);
// Whether the field type holds text (String, Memo, Unknown).
inline bool isTextType(FieldType type)
{
    return type == FieldType::String || type == FieldType::Memo || type == FieldType::Unknown;
}
// The text that a bound parameter carries for a value; a null variant is SQL NULL.
QByteArray toServerText(const QVariant &value);
// A variant converted to the storage type of a field (for typed assignment).
QVariant coerce(FieldType type, const QVariant &value);
// The text a value shows as (Field::asString, grids, labels): dates as
// "yyyy. MM. dd.", times as "H:mm:ss", decimals with a comma (a Decimal
// without trailing zero places), True/False.
QString displayText(const QVariant &value);
// The QMetaType the field type stores.
QMetaType metaTypeOf(FieldType type);

} // namespace zenka::db
