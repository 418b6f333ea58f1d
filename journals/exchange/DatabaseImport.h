#pragma once
// Loads a whole-database workbook (layout in DatabaseWorkbook.h) back into
// the database. The workbook is checked against the catalogue first; then
// one transaction empties the base tables and every listed table, loads the
// rows parents first, sets the key sequences past the loaded keys and
// commits. Any refusal leaves the database as it was.
#include "platform/db/Connection.h"
#include "platform/files/WorkbookSheet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace zenka {

namespace files {
class Workbook;
}

// Why a workbook is not loaded: a Hungarian message naming the sheet and
// cell, or the table, sheet row and the server's message.
class WorkbookImportError : public std::runtime_error {
public:
    explicit WorkbookImportError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// One listed table's sheet as checked.
struct ImportSheet {
    QString table;
    files::WorkbookSheet sheet;
    QStringList columns;                // the sheet's names, from column B, all in the catalogue
    std::vector<bool> emptyAsText;      // per column: an empty cell loads as empty text, not null
    int rows = 0;                       // A2
};

struct ImportPlan {
    QStringList tables;                 // as "Táblák" lists them
    std::vector<ImportSheet> sheets;    // in the list's order
};

// Reads the index sheet down to its first empty cell and each listed
// table's sheet, and checks them: every sheet there, A1 and A2 whole
// numbers that agree with the sheet, every table and column name known to
// the catalogue. Throws WorkbookImportError; nothing is changed.
ImportPlan CheckWorkbook(db::Connection &connection, const files::Workbook &book);

struct ImportCounts {
    int tables = 0;      // tables that got rows
    qint64 rows = 0;
};

// Called with the table being loaded, the tables done before it and the
// rows of it loaded so far; at the end with an empty table name.
using ImportProgress = std::function<void(const QString &table, int tablesDone, int tables, int rowsDone, int rows)>;

// Empties and loads in one transaction (nested in an open one as a
// savepoint). Throws WorkbookImportError when the server refuses a step;
// then nothing has changed.
ImportCounts LoadWorkbook(db::Connection &connection, const ImportPlan &plan, const ImportProgress &progress = {});

} // namespace zenka
