#pragma once
// Loads the rows of one Paradox table into one table of the database: the
// administrator chooses the file and the target (by the data module's
// dataset), pairs target columns with source fields by hand and starts the
// load, optionally emptying the target table first. The load is one
// transaction: a refused row leaves the table as it was. It runs without the
// message loop (only the bar is drawn), so nothing closes the window or acts
// on the connection in its middle.
#include "core/templates/PlainWindow.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/files/ParadoxTable.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QToolButton;

namespace zenka {

namespace ui {
class DBGrid;
}

class TFormAdminImport : public PlainWindow {
    Q_OBJECT
public:
    explicit TFormAdminImport(QWidget *parent = nullptr);

    files::ParadoxTable TableImport;
    db::Query StorageZQuery;            // the target's columns with their widths (no rows)
    db::Query DeleteZQuery;             // empties the target table
    db::MemTable MemoryTableDest;       // Field, Req, Move: the target's columns
    db::MemTable MemoryTableSour;       // Field, Move: the source's fields
    db::MemTable FieldMemoryTable;      // DestinationField, SourceField, Req: the pairs
    db::MemTable MemoryTableComboBox;   // Kod, TableName: the data module's datasets

    QWidget *PanelClient;
    QLabel *PanelPath;
    QToolButton *fileButton;
    ui::DBGrid *DBGridDest;
    ui::DBGrid *DBGridSour;
    ui::DBGrid *DBGridField;
    QComboBox *ComboBoxTable;
    QToolButton *SpeedButtonDeleteAllField;
    QToolButton *SpeedButtonDeleteField;
    QToolButton *SpeedButtonAddField;
    QProgressBar *loadBar;
    QToolButton *SpeedButtonClose;
    QToolButton *SpeedButtonCopy;

    void FormShow() override;
    void FormClose() override;

    // The open-file dialog, then OpenSource.
    void SpeedButton2Click();
    // Opens the Paradox file and lists its fields; a file that cannot be
    // opened shows the connection warning and changes nothing.
    bool OpenSource(const QString &path);
    // Chooses the target by the dataset's name (ComboBoxTable's text).
    void ComboBoxTableChange();
    void SpeedButtonAddFieldClick();
    void SpeedButtonDeleteFieldClick();
    void SpeedButtonDeleteAllFieldClick();
    // The load.
    void SpeedButtonCopyClick();

    // The table of a query text: the text after "from " of its last line that
    // begins with FROM (after trimming, in any letter case); empty when none.
    static QString TableOfQuery(const QStringList &sql);
    // The target table now chosen (empty when none).
    const QString &targetTable() const { return targetTable_; }

private:
    void setMove(db::MemTable &list, const QString &field, bool paired);
    QString targetTable_;
};


} // namespace zenka
