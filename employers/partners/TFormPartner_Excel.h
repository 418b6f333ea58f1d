#pragma once
// The selection window of the workbook imports: the rows read from the
// workbook, several of which the user marks and has copied into the register
// that read them. The partner import "Partnerek Excel táblából importálása"
// uses it as it is; the employee import's window (TFormDolgozo_Excel) is this
// window with its own texts and columns.
#include "platform/ui/DatasetTableModel.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QToolButton;

namespace zenka {

namespace db {
class Dataset;
}
namespace ui {
class DBGrid;
}

// Adds the calculated "_sor" to a workbook import's buffer: the sheet row a
// buffer row was read from (the running number "_kod" + 1, as row 1 holds the
// headings). The grid's "Sor" shows it, and the import's messages name the
// same rows.
void AddWorkbookRowField(db::Dataset &buffer);

// What tells the imports' windows apart.
struct ImportSelectionDecl {
    QString name;                          // object name ("FormPartner_Excel")
    QString caption;                       // window caption
    QString title;                         // the title panel Panel2
    std::vector<ui::GridColumn> columns;   // the buffer's columns in the grid
};

class TFormPartner_Excel : public QDialog {
    Q_OBJECT
public:
    explicit TFormPartner_Excel(QWidget *parent = nullptr);

    // The buffer the grid shows.
    void setBuffer(db::Dataset *buffer);
    // Copies the marked rows (0-based, in buffer order).
    std::function<void(const QList<int> &rows)> copyRows;

    QLabel *titleLabel;
    ui::DBGrid *DBGrid;
    QToolButton *SpeedButtonInsert;   // "Kijelölt tételek másolása"
    QToolButton *selectAllButton;        // "Mind kijelöl"
    QToolButton *selectNoneButton;        // "Kijelölés visszavonása"
    QToolButton *SpeedButtonCancel;   // "Bezárás <Esc>"
    QWidget *PanelMasol;              // hidden; shown while copying
    QProgressBar *copyBar;

    void SpeedButtonInsertClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    QList<int> selectedRows() const;

protected:
    TFormPartner_Excel(ImportSelectionDecl decl, QWidget *parent);

private:
    ImportSelectionDecl decl_;
};

} // namespace zenka
