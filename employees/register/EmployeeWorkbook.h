#pragma once
// The employee import's workbook: the active sheet, data from row 2 (row 1
// holds the headings), one employee a row until the first row whose column A
// is empty; columns A name, B birth name, C mother's name, D place of birth,
// E date of birth (as a spreadsheet shows a date, dotted or ISO), F postcode,
// G town, H address, I telephone, J TAJ number, K tax identifier.
#include <QString>
#include <stdexcept>

namespace zenka {

namespace db {
class MemTable;
}

// A workbook that cannot be taken over; the message is Hungarian.
class EmployeeWorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Defines the buffer's fields (once) and fills it with the workbook's rows,
// numbered from 1 in _kod. Throws EmployeeWorkbookError for an unreadable
// file or a date cell that is no date (the rows before it stay buffered).
void ReadEmployeeWorkbook(const QString &path, db::MemTable &buffer);

// The buffer fields and the employee columns they are copied into.
struct EmployeeImportColumn {
    const char *buffer;
    const char *employee;
};
extern const EmployeeImportColumn kEmployeeImportColumns[11];

} // namespace zenka
