#pragma once
// The whole-database export: "Exportálás" asks where to save, writes every
// table into one .xlsx workbook, says "Az exportálásnak vége!", closes and
// opens the workbook with the desktop's spreadsheet program.
#include "journals/exchange/WorkbookTransferWindow.h"

namespace zenka {

class TFormPostgresToExcel : public WorkbookTransferWindow {
    Q_OBJECT
public:
    explicit TFormPostgresToExcel(QWidget *parent = nullptr);

    void FormShow() override;
    void SpeedButtonCopyClick();
};


} // namespace zenka
