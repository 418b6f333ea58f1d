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
// Every grid gives the room beside its declared columns first to the columns
// whose texts it cuts, and its last column takes the width the others leave
// (never less than it was declared), so a list never leaves a blank band
// beside a cut text; a cell whose text still does not fit shows it whole in a
// tip on hover.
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

    // A list of long texts in a narrow place: the last column takes the width
    // the others leave (never less than its heading), its texts wrap, and each
    // row is as high as its text (a row higher than the list scrolls by
    // pixels). The grid then asks its layout for the other columns whole and
    // the last one's heading, so it never scrolls sideways.
    void setLastColumnFits(bool fits);
    bool lastColumnFits() const { return lastColumnFits_; }
    // The list keeps room for `rows` rows under its titles (with room for a
    // sideways scroll bar): its layout squeezes its neighbours before it, and
    // gives it what they leave. 0: the view's own sizes.
    void setMinimumRows(int rows);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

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
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void followDataset();
    void applyWidths();
    int headingWidth(int column) const;
    // Width of the grid around its columns: frame, row indicator, vertical scroll bar.
    int chromeWidth() const;
    // The height of the titles, `minimumRows_` rows and a sideways scroll bar.
    int rowsHeight() const;
    // The rows are fitted again when the width changed, or always with allRows.
    void fitLastColumn(bool allRows = false);
    void fitRows(int first, int last);
    // The height a wrapped text of the last column needs at that column width.
    int wrappedHeight(const QString &text, int columnWidth) const;
    // Without fitting: the columns before the last widened, from the room
    // beside them, to their texts' widths; then the last one widened to the
    // room the others leave.
    void widenCutColumns();
    void fillWidth();
    // Whether the cell's text is cut in its cell.
    bool cellCut(const QModelIndex &index) const;

    DatasetTableModel model_;
    QColor titleColor_;
    bool following_ = false;
    bool lastColumnFits_ = false;
    int minimumRows_ = 0;
    bool filling_ = false;
    std::vector<int> declaredWidths_;   // the widths applyWidths gave, before fitting
};

} // namespace zenka::ui
