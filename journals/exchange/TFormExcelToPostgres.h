#pragma once
// The whole-database import: "Importálás" asks for a workbook written by the
// export, checks it against the catalogue, then in one transaction empties
// the base tables and the listed tables and loads the listed tables' rows.
// It tells how it ended; afterwards the shared datasets are read again.
// "Kilépés <Esc>" makes sure the default administrator exists before it
// closes; the Esc key only closes.
#include "journals/exchange/WorkbookTransferWindow.h"
#include "platform/db/MemTable.h"

namespace zenka {

namespace ui {
class DBGrid;
}

class TFormExcelToPostgres : public WorkbookTransferWindow {
    Q_OBJECT
public:
    explicit TFormExcelToPostgres(QWidget *parent = nullptr);

    db::MemTable MemoryTableName;     // _TableName: the tables "Táblák" lists
    db::MemTable MemoryTableColumn;   // _ColumnName: the columns of the table being loaded
    ui::DBGrid *tableGrid;

    void FormShow() override;
    void SpeedButtonCopyClick();
    void SpeedButtonCancelClick();

private:
    void fillList(db::MemTable &list, const QStringList &texts);
    void rereadSharedData();
};


} // namespace zenka
