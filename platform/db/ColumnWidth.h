#pragma once
// The width a text column has on the server now. Another workstation may
// widen a column (an upgrade script) while this one runs, and a dataset
// keeps the widths it read with its rows: an assignment asks before it cuts
// a text at that width, and an edit before it refuses a character past it.
#include <QString>

namespace zenka::db {

class Connection;
class Field;

// The width of `table`.`column` as the server has it now (0: unbounded, -1:
// no such column). Throws DbError when the server cannot be asked.
int ColumnWidthOnServer(Connection &connection, const QString &table, const QString &column);

// The width of the field's column in its dataset's update table as the
// server has it now (0: unbounded). The field's own size when its dataset
// is no query of that table or the server cannot be asked.
int ColumnWidthOnServer(const Field &field);

} // namespace zenka::db
