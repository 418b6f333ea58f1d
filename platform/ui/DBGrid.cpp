#include "platform/ui/DBGrid.h"

#include "platform/ui/UiErrors.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

namespace zenka::ui {

namespace {

constexpr int kMeasuredRows = 200;   // rows measured for the widths of cut columns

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

// A row of its own colour (a status) keeps it while selected in a grid
// without the focus: the highlight marks the current row only where the user
// works in the list.
class RowColorDelegate : public QStyledItemDelegate {
public:
    explicit RowColorDelegate(QAbstractItemView *view) : QStyledItemDelegate(view), view_(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if ((option->state & QStyle::State_Selected) && !view_->hasFocus() &&
            index.data(Qt::BackgroundRole).value<QColor>().isValid())
            option->state &= ~QStyle::State_Selected;
    }

private:
    QAbstractItemView *view_;
};

} // namespace

DBGrid::DBGrid(QWidget *parent) : QTableView(parent)
{
    setModel(&model_);
    setItemDelegate(new RowColorDelegate(this));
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
    // A column the user widens or narrows leaves the last one the rest.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (filling_ || lastColumnFits_)
            return;
        const int n = model_.columnCount();
        if (column == n - 1 && column < int(declaredWidths_.size()))
            declaredWidths_[size_t(column)] = std::max(size, headingWidth(column));
        else
            fillWidth();
    });
}

void DBGrid::setLastColumnFits(bool fits)
{
    if (lastColumnFits_ == fits)
        return;
    lastColumnFits_ = fits;
    setWordWrap(true);
    // The room of the scroll bar is kept for the rows (the last column ends at
    // it), and a row higher than the list scrolls by pixels into view.
    setVerticalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(fits ? QAbstractItemView::ScrollPerPixel : QAbstractItemView::ScrollPerItem);
    if (!fits) {
        for (int c = 0; c < int(declaredWidths_.size()) && c < model_.columnCount(); ++c)
            setColumnWidth(c, declaredWidths_[size_t(c)]);
        for (int r = 0; r < model_.rowCount(); ++r)
            verticalHeader()->resizeSection(r, verticalHeader()->defaultSectionSize());
        fillWidth();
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
    if (lastColumnFits_) {
        fitLastColumn();
    } else if (event->size().width() != event->oldSize().width()) {
        widenCutColumns();
        fillWidth();
    }
}

void DBGrid::widenCutColumns()
{
    const int n = model_.columnCount();
    if (lastColumnFits_ || n < 2 || int(declaredWidths_.size()) < n)
        return;
    int room = viewport()->width();
    for (int c = 0; c < n; ++c)
        if (!isColumnHidden(c))
            room -= declaredWidths_[size_t(c)];
    // The room beside the columns goes first to those whose texts it cuts, in
    // their order, each up to its longest text of the rows read (the first
    // ones of a long list); the last column takes what is left.
    const QFontMetrics fm(font());
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int rows = std::min(model_.rowCount(), kMeasuredRows);
    filling_ = true;
    for (int c = 0; c + 1 < n; ++c) {
        if (isColumnHidden(c))
            continue;
        int widest = 0;
        for (int r = 0; r < rows && room > 0; ++r)
            widest = std::max(widest, fm.horizontalAdvance(model_.index(r, c).data(Qt::DisplayRole).toString()) + margin);
        const int extra = std::clamp(widest - declaredWidths_[size_t(c)], 0, std::max(room, 0));
        setColumnWidth(c, declaredWidths_[size_t(c)] + extra);
        room -= extra;
    }
    filling_ = false;
}

void DBGrid::fillWidth()
{
    const int n = model_.columnCount();
    if (lastColumnFits_ || filling_ || n == 0 || int(declaredWidths_.size()) < n || isColumnHidden(n - 1))
        return;
    int others = 0;
    for (int c = 0; c + 1 < n; ++c)
        if (!isColumnHidden(c))
            others += columnWidth(c);
    const int w = std::max(declaredWidths_[size_t(n - 1)], viewport()->width() - others);
    if (columnWidth(n - 1) == w)
        return;
    filling_ = true;
    setColumnWidth(n - 1, w);
    filling_ = false;
}

bool DBGrid::cellCut(const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    const QRect cell = visualRect(index);
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const QFontMetrics fm(font());
    if (wordWrap() && lastColumnFits_ && index.column() == model_.columnCount() - 1)
        return wrappedHeight(text, cell.width()) > cell.height();
    return text.contains(QLatin1Char('\n')) || fm.horizontalAdvance(text) + margin > cell.width();
}

bool DBGrid::viewportEvent(QEvent *event)
{
    // A text cut in its cell shows whole in a tip over the cell.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && cellCut(index)) {
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), visualRect(index));
            return true;
        }
    }
    return QTableView::viewportEvent(event);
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

int DBGrid::wrappedHeight(const QString &text, int columnWidth) const
{
    // The style writes the text within its margins twice over (the item's
    // text rectangle and the text inside it): measured at that width, a row
    // never wraps into more lines than it was made high for, which would cut
    // the first line's accents and the last one's descenders.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QFontMetrics fm(font());
    return fm.boundingRect(QRect(0, 0, std::max(columnWidth - 4 * margin, 1), 1 << 20), Qt::TextWordWrap, text).height() + 4;
}

void DBGrid::fitRows(int first, int last)
{
    QHeaderView *rows = verticalHeader();
    const int least = rows->defaultSectionSize();
    const int column = model_.columnCount() - 1;
    for (int r = std::max(first, 0); r <= last && r < model_.rowCount(); ++r) {
        const QString text = model_.index(r, column).data(Qt::DisplayRole).toString();
        rows->resizeSection(r, std::max({least, sizeHintForRow(r), wrappedHeight(text, columnWidth(column))}));
    }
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
    if (lastColumnFits_) {
        fitLastColumn(true);
    } else {
        widenCutColumns();
        fillWidth();
    }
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
