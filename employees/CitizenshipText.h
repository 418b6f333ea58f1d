#pragma once
// The printed citizenship of an employee from the register's stored code
// (`allampolgar`, the list index plus one).
#include <QString>

namespace zenka {

// "1" to "5" give their texts; an empty or another code gives "".
QString CitizenshipText(const QString &code);

} // namespace zenka
