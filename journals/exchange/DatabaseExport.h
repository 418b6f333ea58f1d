#pragma once
// Writes every table of the database into one .xlsx workbook in the layout
// of DatabaseWorkbook.h: the index sheet, then a sheet per table with its
// column names and rows. Values are the server's own text; a null is an
// empty cell. The tables are read in one transaction (one moment's data).
#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace zenka {

struct ExportProgress {
    std::function<void(int done, int total)> tables;   // before each table and at the end
    std::function<void(int done, int total)> rows;     // rows of the current table
};

struct ExportCounts {
    int tables = 0;
    qint64 rows = 0;
};

// Throws files::WorkbookError with a Hungarian message when a table does not
// fit a sheet (more than 207 columns, more rows than a sheet holds, a value
// longer than a cell holds, a name that cannot be a sheet's) or the file
// cannot be written; then no file is left at `path` (an earlier one stays).
// A server error passes on as db::DbError.
ExportCounts ExportDatabaseToWorkbook(db::Connection &connection, const QString &path,
                                      const ExportProgress &progress = {});

} // namespace zenka
