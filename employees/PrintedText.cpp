/*
 * Turns a column of a current row into print text. PrintedEmployeeText asks HasCurrentEmployee
 * first, so CurrentEmployee is called only when there is one to read from.
 */
#include "employees/PrintedText.h"

#include "core/TextRoutines.h"
#include "employees/CurrentEmployee.h"
#include "platform/db/Dataset.h"

namespace zenka {

QString PrintedText(db::Dataset &d, const char *column)
{
    if (!d.active() || d.isEmpty())
        return {};
    const db::Field *f = d.findField(QString::fromLatin1(column));
    if (!f)
        return {};
    return f->dataType() == db::FieldType::Date ? DateToText(f->asDate()) : f->asString();
}

QString PrintedEmployeeText(const char *column)
{
    return HasCurrentEmployee() ? PrintedText(CurrentEmployee(), column) : QString();
}

} // namespace zenka
