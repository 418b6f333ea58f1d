#pragma once
// The whole-database workbook: its layout and what the export and the
// import ask of the catalogue. The index sheet "Táblák" lists the tables in
// column A from row 1; each table has a sheet of its name with the column
// names in row 1 and the rows from row 2, both from column B on; A1 holds
// the column count, A2 the row count, as text.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace zenka {

namespace workbook {
inline constexpr int kMaxColumns = 207;        // B to GZ
inline constexpr int kMaxCellText = 32767;     // the most a cell holds
inline constexpr int kMaxRows = 1048575;       // below the names' row
inline constexpr int kFirstDataRow = 1;        // Excel's row 2
inline constexpr int kFirstDataColumn = 1;     // column B
QString indexSheet();                          // "Táblák"
} // namespace workbook

// Column letters of a sheet column from 0 (0 "A", 26 "AA", 207 "GZ").
QString ExcelColumnLetters(int index);

// The tables the export writes, by name: every table of the catalogue except
// those matching 'pg_%' or 'sql_%' (the underscore matches any character).
QStringList WorkbookTableNames(db::Connection &connection);

struct CatalogueColumn {
    QString name;
    bool notNull = false;
    bool text = false;   // a character type: an empty cell loads as empty text where null is refused
};

// The table's columns in column order; empty when the catalogue has no
// table of exactly that name.
std::vector<CatalogueColumn> CatalogueColumns(db::Connection &connection, const QString &table);

// The tables in an order where each follows the tables its foreign keys
// refer to; otherwise in the given order (also for the rest of a cycle).
QStringList ParentsFirst(db::Connection &connection, const QStringList &tables);

} // namespace zenka
