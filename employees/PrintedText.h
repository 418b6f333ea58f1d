#pragma once
// A column of a dataset's current row as the printouts write it: a date by
// DateToText, anything else as its text; empty when the dataset is closed or
// empty or has no such column.
#include <QString>

namespace zenka {

namespace db {
class Dataset;
}

QString PrintedText(db::Dataset &d, const char *column);
// The same column of the register's current employee ("" without one).
QString PrintedEmployeeText(const char *column);

} // namespace zenka
