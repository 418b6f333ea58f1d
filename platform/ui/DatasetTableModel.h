#pragma once
// A read-only table model over a dataset: one row per buffered row (the row
// being edited shows its edited values), one column per grid column. Without
// declared columns every visible field is a column titled with its display
// label. A row-colour hook paints whole rows. A value that cannot be read
// shows as an empty cell and goes to the program's log.
#include "platform/db/Dataset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QSet>
#include <functional>
#include <vector>

namespace zenka::ui {

struct GridColumn {
    QString field = {};
    QString title = {};    // empty: the field's display label
    int width = 0;    // pixels; 0: from the field's display width
};

class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetTableModel(QObject *parent = nullptr);

    void setDataset(db::Dataset *dataset);
    db::Dataset *dataset() const { return dataset_; }

    // Columns a window names; an empty list goes back to the default columns.
    void setColumns(std::vector<GridColumn> columns);
    void resetColumns() { setColumns({}); }
    bool hasDefaultColumns() const { return declared_.empty(); }
    const std::vector<GridColumn> &columns() const { return columns_; }
    QString fieldNameAt(int column) const;
    int columnOf(const QString &fieldName) const;   // -1 when not shown

    // The value of a field in any buffered row (0-based), for hooks.
    QVariant value(int row, const QString &fieldName) const;

    // Background of a whole row; an invalid colour keeps the grid's own.
    std::function<QColor(int row)> rowColor;
    // Text colour of a whole row; an invalid colour keeps the grid's own (a
    // selected row keeps the selection's colours).
    std::function<QColor(int row)> rowTextColor;

    void setTitleBold(int column, bool bold);
    bool titleBold(int column) const { return boldTitles_.contains(column); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant cellData(const QModelIndex &index, int role) const;
    void rebuild();
    void currentRowChanged();
    void valueChanged(db::Field *field);
    void stateChanged();

    QPointer<db::Dataset> dataset_;
    QList<QMetaObject::Connection> connections_;
    std::vector<GridColumn> declared_;
    std::vector<GridColumn> columns_;
    QSet<int> boldTitles_;
    bool wasActive_ = false;
    int lastRow_ = -1;
    mutable QSet<QString> loggedErrors_;   // read errors logged since the last reset
};

} // namespace zenka::ui
