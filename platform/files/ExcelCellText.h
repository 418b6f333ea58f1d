#pragma once
// The text Excel shows for a cell value, shared by the .xlsx and .xls readers.
#include <QDate>
#include <QString>

namespace zenka::files {

// A number as Excel's general format shows it with the Hungarian decimal
// comma: whole numbers without decimals ("1234"), others with up to 15
// significant digits ("12,5").
QString excelNumberText(double value);
// A date as the short date ("2024. 03. 15."); with a time of day also the time.
QString excelDateText(const QDateTime &value);
// Excel's serial day number (1900 system, or 1904) as a date and time; an
// invalid one outside Excel's dates (below 0, past 31 December 9999, not a
// number).
QDateTime excelSerialDate(double serial, bool date1904);
// A date-styled cell's text: its date, or the number it holds when that is
// no date Excel can show.
QString excelSerialText(double serial, bool date1904);
// A boolean as Hungarian Excel shows it.
QString excelBoolText(bool value);

} // namespace zenka::files
