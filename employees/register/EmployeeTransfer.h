#pragma once
// The employee register's import and transfers: employees read from a
// workbook and copied here, all or none ("Dolgozók importálása Excelből",
// "Minta Excel tábla"); an employee's personal data copied to another
// partner and site ("Dolgozó másolása"); an employee moved there with all
// his records ("Dolgozó áthelyezése"). Its buttons stand on the register's
// first page.
#include "platform/db/MemTable.h"

#include <QList>
#include <QObject>
#include <memory>

class QToolButton;

namespace zenka {

class EmployeeCopyWindow;
class EmployeeMoveWindow;
class TFormDolgozok;
class TransferNotice;

namespace db {
class Dataset;
}

class EmployeeTransfer : public QObject {
    Q_OBJECT
public:
    // Adds the buttons to the register's first page.
    explicit EmployeeTransfer(TFormDolgozok &window);
    ~EmployeeTransfer() override;

    QToolButton *importButton;             // "Dolgozók importálása Excelből"
    QToolButton *templateWorkbookButton;   // the template workbook
    QToolButton *copyEmployeeButton;       // "Dolgozó másolása"
    QToolButton *moveEmployeeButton;       // "Dolgozó áthelyezése"
    db::MemTable ExcelMemoryTable;         // the workbook's rows (employees/register/EmployeeWorkbook.h)

    // Asks for a workbook, reads it into the buffer and shows the selection window.
    void ImportWorkbook();
    // Reads a workbook into the buffer; false after telling why.
    bool ReadWorkbook(const QString &path);
    // Copies buffer rows (0-based) as new employees, all or none; tells the counts.
    void CopyImportRows(const QList<int> &rows);
    void OpenTemplateWorkbook();
    // "Dolgozó másolása": the explanation, then the copy window.
    void CopyClick();
    // Copies the chosen employee's personal data into a new row here; false
    // when the save was refused (the row stays in insert state).
    bool CopyEmployee(db::Dataset &chosen);
    // "Dolgozó áthelyezése": the warning, then the move window.
    void MoveClick();
    // Moves the current employee with his records; false when nothing moved.
    bool MoveEmployeeTo(int partnerKod, int siteKod);

    EmployeeCopyWindow &copyWindow();
    EmployeeMoveWindow &moveWindow();
    TransferNotice &copyNotice();
    TransferNotice &moveNotice();

private:
    TFormDolgozok &window_;
    std::unique_ptr<EmployeeCopyWindow> copyWindow_;
    std::unique_ptr<EmployeeMoveWindow> moveWindow_;
    std::unique_ptr<TransferNotice> copyNotice_;
    std::unique_ptr<TransferNotice> moveNotice_;
};

} // namespace zenka
