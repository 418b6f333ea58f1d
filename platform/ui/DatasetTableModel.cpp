/*
 * Presents a dataset to Qt's views without copying its rows: rowCount, data and headerData ask the
 * dataset at each call. The dataset's signals decide how much is redrawn: rebuild resets the whole
 * model, stateChanged refreshes the current row, valueChanged a cell or a row, and
 * currentRowChanged only the row markers in the vertical header. wasActive_ and lastRow_ hold what
 * the views were last told, so the handlers can see what differs. Model rows count from 0 and
 * recNo from 1, hence the - 1 wherever one becomes the other.
 */
#include "platform/ui/DatasetTableModel.h"

#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/DisplayText.h"

#include <QFont>
#include <algorithm>

namespace zenka::ui {

DatasetTableModel::DatasetTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void DatasetTableModel::setDataset(db::Dataset *d)
{
    // Without this, setting the same dataset again would run each handler twice per signal.
    for (const auto &c : connections_)
        disconnect(c);
    connections_.clear();
    dataset_ = d;
    if (d) {
        // destroyed is watched too: the QPointer dataset_ already reads null by then, so rebuild()
        // leaves a model without rows.
        connections_ << connect(d, &db::Dataset::rowsReset, this, &DatasetTableModel::rebuild)
                     << connect(d, &db::Dataset::stateChanged, this, &DatasetTableModel::stateChanged)
                     << connect(d, &db::Dataset::rowChanged, this, &DatasetTableModel::currentRowChanged)
                     << connect(d, &db::Dataset::dataChanged, this, &DatasetTableModel::valueChanged)
                     << connect(d, &QObject::destroyed, this, &DatasetTableModel::rebuild);
    }
    rebuild();
}

void DatasetTableModel::setColumns(std::vector<GridColumn> columns)
{
    declared_ = std::move(columns);
    // Bold titles are kept by column number, which means nothing for another list. rebuild() alone
    // keeps them.
    boldTitles_.clear();
    rebuild();
}

void DatasetTableModel::rebuild()
{
    beginResetModel();
    loggedErrors_.clear();
    wasActive_ = dataset_ && dataset_->active();
    // Declared columns stay while the dataset is closed; the default ones come from its fields and
    // vanish when it closes.
    if (!declared_.empty()) {
        columns_ = declared_;
    } else {
        columns_.clear();
        if (wasActive_)
            for (int i = 0; i < dataset_->fieldCount(); ++i) {
                const db::Field &f = dataset_->fieldAt(i);
                if (f.visible)
                    columns_.push_back({f.fieldName(), {}, 0});
            }
    }
    lastRow_ = wasActive_ ? dataset_->recNo() - 1 : -1;
    endResetModel();
}

void DatasetTableModel::stateChanged()
{
    const bool active = dataset_ && dataset_->active();
    // Opening or closing changes the rows and perhaps the columns, which needs a full reset. If
    // rowsReset has already led to one, wasActive_ agrees and no second reset follows.
    if (active != wasActive_) {
        rebuild();
        return;
    }
    // Edit and browse show the same rows; the current one may show other values.
    currentRowChanged();
    const int row = active ? dataset_->recNo() - 1 : -1;
    if (row >= 0 && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void DatasetTableModel::currentRowChanged()
{
    const int row = dataset_ && dataset_->active() ? dataset_->recNo() - 1 : -1;
    const int old = lastRow_;
    lastRow_ = row;
    const int n = rowCount();
    // The row left loses its marker and the new one gains it: going from record 3 to 5 refreshes
    // header rows 2 and 4. The bounds are checked because there may be fewer rows than when
    // lastRow_ was set. An unmoved row is still announced, as its marker also shows the edit
    // state.
    if (old >= 0 && old < n)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < n)
        emit headerDataChanged(Qt::Vertical, row, row);
}

void DatasetTableModel::valueChanged(db::Field *field)
{
    if (!dataset_ || !dataset_->active())
        return;
    const int row = dataset_->recNo() - 1;
    if (row < 0 || row >= rowCount() || columns_.empty())
        return;
    // A calculated column follows every change of its row.
    const bool calculatedShown = std::any_of(columns_.begin(), columns_.end(), [this](const auto &col) {
        const db::Field *f = dataset_->findField(col.field);
        return f && f->calculated();
    });
    // Without a field nothing tells which cell changed, so the whole row is refreshed.
    if (!field || calculatedShown) {
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
        return;
    }
    const int c = columnOf(field->fieldName());
    if (c >= 0)
        emit dataChanged(index(row, c), index(row, c));
}

QString DatasetTableModel::fieldNameAt(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)].field : QString();
}

int DatasetTableModel::columnOf(const QString &name) const
{
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[size_t(i)].field.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DatasetTableModel::value(int row, const QString &name) const
{
    if (!dataset_ || !dataset_->active())
        return {};
    const db::Field *f = dataset_->findField(name);
    return f ? dataset_->valueAt(row, f->index()) : QVariant();
}

void DatasetTableModel::setTitleBold(int column, bool bold)
{
    if (bold == boldTitles_.contains(column))
        return;
    if (bold)
        boldTitles_.insert(column);
    else
        boldTitles_.remove(column);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children: for a valid parent Qt expects 0 from both counts.
    if (parent.isValid() || !dataset_ || !dataset_->active())
        return 0;
    return dataset_->recordCount();
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    // Qt's views are not made for exceptions passing through them, so cellData does the work and
    // its errors stop here.
    try {
        return cellData(index, role);
    } catch (const std::exception &e) {
        // Painting asks again and again: the cell stays empty, and the log
        // gets each error once until the rows are read anew; no message box.
        const QString text = db::logText(e);
        if (!loggedErrors_.contains(text)) {
            loggedErrors_.insert(text);
            system::ProgramLog::write(QStringLiteral("Táblázat"), text);
        }
        return {};
    }
}

QVariant DatasetTableModel::cellData(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !dataset_ || !dataset_->active())
        return {};
    // A declared column may name a field the dataset lacks; f is then null and the cell shows an
    // empty, left-aligned text.
    const db::Field *f = dataset_->findField(fieldNameAt(index.column()));
    switch (role) {
    case Qt::DisplayRole: {
        if (!f)
            return QString();
        // A null yes/no value skips the two words and goes to displayText, since toBool() would
        // turn it into false and show it as a no.
        const QVariant v = dataset_->valueAt(index.row(), f->index());
        // A yes/no column reads in the program's language.
        if (f->dataType() == db::FieldType::Boolean && !v.isNull() && v.isValid())
            return v.toBool() ? QStringLiteral("Igen") : QStringLiteral("Nem");
        return displayText(v);
    }
    case Qt::TextAlignmentRole:
        if (f) {
            switch (f->dataType()) {
            case db::FieldType::SmallInt:
            case db::FieldType::Integer:
            case db::FieldType::LargeInt:
            case db::FieldType::Float:
            case db::FieldType::Decimal:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            default:
                break;
            }
        }
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // The colour hooks run inside data()'s try as well, so a std::exception from one is logged
        // and the row keeps the view's colour.
        if (rowColor) {
            const QColor c = rowColor(index.row());
            if (c.isValid())
                return c;
        }
        return {};
    case Qt::ForegroundRole:
        if (rowTextColor) {
            const QColor c = rowTextColor(index.row());
            if (c.isValid())
                return c;
        }
        return {};
    default:
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row indicator: the current row, marked while it is edited.
        if (role != Qt::DisplayRole || !dataset_ || !dataset_->active() || section != dataset_->recNo() - 1)
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        // Only the current row comes this far; the others got an empty text in place of a row
        // number.
        switch (dataset_->state()) {
        case db::DatasetState::Insert: return QStringLiteral("*");
        case db::DatasetState::Edit: return QStringLiteral("I");
        default: return QStringLiteral("\u25B6");
        }
    }
    if (section < 0 || section >= int(columns_.size()))
        return {};
    const GridColumn &c = columns_[size_t(section)];
    if (role == Qt::DisplayRole) {
        if (!c.title.isEmpty())
            return c.title;
        // With a closed dataset or an unknown field, the bare field name serves as the title.
        const db::Field *f = dataset_ && dataset_->active() ? dataset_->findField(c.field) : nullptr;
        return f ? f->displayLabel() : c.field;
    }
    if (role == Qt::FontRole && boldTitles_.contains(section)) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &index) const
{
    // Without ItemIsEditable the views open no editor on a cell.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace zenka::ui
