#pragma once
// The data grid: a read-only table over a dataset with whole-row selection,
// titles, a row indicator, resizable columns and grid lines. Its current row
// follows the dataset's and moving in the grid moves the dataset; a grid that
// marks several rows (multi or extended selection) keeps its marks when it
// follows, only its current row moves. The mouse
// wheel moves the dataset one row per notch (up: back, down: forward). The
// keys a record window gives meaning to are reported as signals instead of
// being handled: Enter, Insert, Delete, and printable characters (which do
// not search the grid).
#include "platform/ui/DatasetTableModel.h"

#include <QTableView>

namespace zenka::ui {

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const { return model_.dataset(); }
    DatasetTableModel &tableModel() { return model_; }

    // Columns a window names ({field, title, width}); empty: the defaults.
    void setColumns(std::vector<GridColumn> columns);
    void resetColumns();

    void setColors(const QColor &background, const QColor &title);
    QColor titleColor() const { return titleColor_; }

    // The wheel moves the dataset (the record windows' rule); else it scrolls.
    bool wheelMovesRows = true;

signals:
    void titleClicked(int column, const QString &fieldName);
    void enterPressed();
    void insertPressed();
    void deletePressed();
    // A printable character typed while the grid has the focus.
    void keyTyped(const QString &text);
    // A mouse press on a cell, before the current row moves.
    void cellPressed(int row, int column);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void followDataset();
    void applyWidths();

    DatasetTableModel model_;
    QColor titleColor_;
    bool following_ = false;
};

} // namespace zenka::ui
