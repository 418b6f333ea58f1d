#include "platform/ui/DBGrid.h"

#include "platform/ui/UiErrors.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace zenka::ui {

namespace {

// Whether the grid's current row or its highlight stands elsewhere than the
// dataset's row. A grid that marks several rows keeps its marks; only its
// current row counts.
bool strayedFromDataset(DBGrid &grid)
{
    const db::Dataset *d = grid.tableModel().dataset();
    if (!d || !d->active())
        return false;
    const int row = d->recNo() - 1;
    if (row < 0 || row >= grid.tableModel().rowCount())
        return false;
    if (grid.currentIndex().row() != row)
        return true;
    const bool marks = grid.selectionMode() == QAbstractItemView::MultiSelection
                       || grid.selectionMode() == QAbstractItemView::ExtendedSelection;
    const QModelIndexList selected = grid.selectionModel()->selectedRows();
    return !marks && !(selected.size() == 1 && selected.first().row() == row);
}

} // namespace

DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setTabKeyNavigation(true);
    setAlternatingRowColors(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClicked(section, model_.fieldNameAt(section)); });
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        followDataset();
    });
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
        if (lastColumnFits_ && from.isValid() && to.isValid())
            fitRows(from.row(), to.row());
    });
}

void DBGrid::setLastColumnFits(bool fits)
{
    if (lastColumnFits_ == fits)
        return;
    lastColumnFits_ = fits;
    setWordWrap(true);
    if (!fits) {
        for (int c = 0; c < int(declaredWidths_.size()) && c < model_.columnCount(); ++c)
            setColumnWidth(c, declaredWidths_[size_t(c)]);
        for (int r = 0; r < model_.rowCount(); ++r)
            verticalHeader()->resizeSection(r, verticalHeader()->defaultSectionSize());
    } else {
        fitLastColumn();
    }
    updateGeometry();
}

int DBGrid::chromeWidth() const
{
    const QHeaderView *rows = verticalHeader();
    // The indicator's fixed width holds also while there are no rows (its
    // size hint is then nothing).
    const int indicator = rows->isHidden() ? 0 : std::clamp(rows->sizeHint().width(), rows->minimumWidth(), rows->maximumWidth());
    return 2 * frameWidth() + indicator + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void DBGrid::setMinimumRows(int rows)
{
    minimumRows_ = rows;
    updateGeometry();
}

int DBGrid::rowsHeight() const
{
    const int titles = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return 2 * frameWidth() + titles + minimumRows_ * verticalHeader()->defaultSectionSize() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

QSize DBGrid::sizeHint() const
{
    QSize s = QTableView::sizeHint();
    if (minimumRows_ > 0)
        s.setHeight(rowsHeight());
    return s;
}

QSize DBGrid::minimumSizeHint() const
{
    QSize s = QTableView::minimumSizeHint();
    if (minimumRows_ > 0)
        s.setHeight(std::max(s.height(), rowsHeight()));
    const int n = model_.columnCount();
    if (!lastColumnFits_ || n == 0 || int(declaredWidths_.size()) < n)
        return s;
    int w = chromeWidth() + headingWidth(n - 1);
    for (int c = 0; c + 1 < n; ++c)
        w += declaredWidths_[size_t(c)];
    s.setWidth(std::max(s.width(), w));
    return s;
}

void DBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (lastColumnFits_)
        fitLastColumn();
}

void DBGrid::fitLastColumn(bool allRows)
{
    const int n = model_.columnCount();
    if (n == 0 || int(declaredWidths_.size()) < n)
        return;
    int others = 0;
    for (int c = 0; c + 1 < n; ++c) {
        setColumnWidth(c, declaredWidths_[size_t(c)]);
        others += declaredWidths_[size_t(c)];
    }
    // The room inside the frame, less the row indicator and a vertical scroll
    // bar (kept whether shown or not, so that showing it moves nothing).
    const int room = width() - chromeWidth() - others;
    const int w = std::max(room, headingWidth(n - 1));
    if (columnWidth(n - 1) != w || allRows) {
        setColumnWidth(n - 1, w);
        fitRows(0, model_.rowCount() - 1);
    }
}

void DBGrid::fitRows(int first, int last)
{
    QHeaderView *rows = verticalHeader();
    const int least = rows->defaultSectionSize();
    for (int r = std::max(first, 0); r <= last && r < model_.rowCount(); ++r)
        rows->resizeSection(r, std::max(least, sizeHintForRow(r)));
}

void DBGrid::setDataset(db::Dataset *dataset)
{
    if (model_.dataset())
        disconnect(model_.dataset(), &db::Dataset::rowChanged, this, &DBGrid::followDataset);
    model_.setDataset(dataset);
    if (dataset)
        connect(dataset, &db::Dataset::rowChanged, this, &DBGrid::followDataset);
    followDataset();
}

void DBGrid::setColumns(std::vector<GridColumn> columns) { model_.setColumns(std::move(columns)); }
void DBGrid::resetColumns() { model_.resetColumns(); }

void DBGrid::setColors(const QColor &background, const QColor &title)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, background);
    setPalette(p);
    titleColor_ = title;
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid #a0a0a0; padding: 1px 3px; }")
            .arg(title.name()));
}

void DBGrid::applyWidths()
{
    const db::Dataset *d = model_.dataset();
    const QFontMetrics fm(font());
    declaredWidths_.clear();
    for (int c = 0; c < model_.columnCount(); ++c) {
        const GridColumn &col = model_.columns()[size_t(c)];
        int w = col.width;
        if (w <= 0 && d && d->active()) {
            if (const db::Field *f = d->findField(col.field)) {
                int chars = f->displayWidth > 0 ? f->displayWidth : f->size();
                if (chars <= 0)
                    chars = f->dataType() == db::FieldType::Date ? 12 : 10;
                w = fm.averageCharWidth() * std::min(chars, 40) + 8;
            }
        }
        declaredWidths_.push_back(std::max(w > 0 ? w : 80, headingWidth(c)));
        setColumnWidth(c, declaredWidths_.back());
    }
    if (lastColumnFits_)
        fitLastColumn(true);
    updateGeometry();
}

// The heading whole, in the heading's own font and margins.
int DBGrid::headingWidth(int column) const
{
    const QString title = model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return std::max({fontMetrics().horizontalAdvance(title) + 12,
                     horizontalHeader()->fontMetrics().horizontalAdvance(title) + 14,
                     horizontalHeader()->sectionSizeHint(column)});
}

void DBGrid::followDataset()
{
    const db::Dataset *d = model_.dataset();
    following_ = true;
    const int row = d && d->active() ? d->recNo() - 1 : -1;
    if (row >= 0 && row < model_.rowCount()) {
        const int column = std::max(currentIndex().column(), 0);
        const QModelIndex idx = model_.index(row, std::min(column, std::max(model_.columnCount() - 1, 0)));
        if (idx.isValid()) {
            // A grid that marks several rows keeps its marks: only its current row moves.
            const bool marks = selectionMode() == QAbstractItemView::MultiSelection
                               || selectionMode() == QAbstractItemView::ExtendedSelection;
            selectionModel()->setCurrentIndex(idx, marks ? QItemSelectionModel::NoUpdate
                                                         : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(idx);
        }
    } else {
        selectionModel()->clear();
    }
    following_ = false;
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid())
        return;
    db::Dataset *d = model_.dataset();
    if (!d || !d->active() || current.row() == d->recNo() - 1)
        return;
    const int row = current.row();
    if (!guarded([&] { d->setRecNo(row + 1); }))
        followDataset();
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        event->accept();
        return;
    case Qt::Key_Insert:
        emit insertPressed();
        event->accept();
        return;
    case Qt::Key_Delete:
        emit deletePressed();
        event->accept();
        return;
    default:
        break;
    }
    const QString t = event->text();
    if (!t.isEmpty() && t[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        emit keyTyped(t);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    if (strayedFromDataset(*this))
        followDataset();
}

void DBGrid::wheelEvent(QWheelEvent *event)
{
    db::Dataset *d = model_.dataset();
    if (!wheelMovesRows || !d || !d->active()) {
        QTableView::wheelEvent(event);
        return;
    }
    event->accept();
    const int delta = event->angleDelta().y();
    guarded([&] {
        if (delta > 0)
            d->prior();
        else
            d->next();
    });
}

void DBGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex idx = indexAt(event->position().toPoint());
    if (idx.isValid())
        emit cellPressed(idx.row(), idx.column());
    QTableView::mousePressEvent(event);
    // A move the dataset refused (a typed row held, a save refused): the
    // current row and the highlight go back to the dataset's row, which the
    // press would otherwise have left on the clicked one.
    if (strayedFromDataset(*this))
        followDataset();
}

} // namespace zenka::ui
