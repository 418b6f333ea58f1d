#include "platform/report/Table.h"

#include <QHashFunctions>
#include <stdexcept>

namespace zenka::report {

int Table::addRow(double minHeight)
{
    Row row;
    row.minHeight = minHeight;
    for (size_t i = 0; i < columns.size(); ++i) {
        auto t = std::make_unique<Text>();
        t->font = font;
        row.cells.push_back(std::move(t));
    }
    rows_.push_back(std::move(row));
    return int(rows_.size()) - 1;
}

Text &Table::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= int(rows_[size_t(row)].cells.size()))
        throw std::out_of_range("no such table cell");
    return *rows_[size_t(row)].cells[size_t(column)];
}

double Table::layout(std::vector<DrawOp> &out) const
{
    double top = y;
    for (const Row &row : rows_) {
        // The texts first: the tallest decides the row's height.
        std::vector<DrawOp> texts;
        double bottom = top + row.minHeight;
        double left = x;
        for (size_t c = 0; c < row.cells.size(); ++c) {
            Text t = *row.cells[c];
            t.x = left + padding + row.cells[c]->x;
            t.y = top + padding + row.cells[c]->y;
            t.width = columns[c] - 2 * padding - row.cells[c]->x;
            t.height = 0;
            t.wordWrap = true;
            t.stretch = true;
            bottom = std::max(bottom, t.layout(texts) + padding);
            left += columns[c];
        }
        left = x;
        for (double w : columns) {
            DrawOp frame;
            frame.kind = DrawOp::Kind::Rect;
            frame.rect = QRectF(left, top, w, bottom - top);
            frame.penWidth = penWidth;
            out.push_back(std::move(frame));
            left += w;
        }
        out.insert(out.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
        top = bottom;
    }
    return top;
}

size_t Table::blankKey() const
{
    size_t key = qHashMulti(0, padding, columns.size());
    for (double w : columns)
        key = qHashMulti(key, w);
    for (const Row &row : rows_) {
        key = qHashMulti(key, row.minHeight, row.cells.size());
        for (const auto &cell : row.cells) {
            const Font &f = cell->font;
            key = qHashMulti(key, cell->x, cell->y, f.family, f.size, f.bold, f.italic);
            key = cell->value || cell->dataset ? qHashMulti(key, true) : qHashMulti(key, false, cell->text);
        }
    }
    return key;
}

double Table::ownBottom() const
{
    const size_t key = blankKey();
    if (blank_.known && blank_.key == key)
        return y + blank_.height;
    Table blank;
    blank.x = x;
    blank.y = 0;
    blank.columns = columns;
    blank.padding = padding;
    blank.penWidth = penWidth;
    for (const Row &row : rows_) {
        Row copy;
        copy.minHeight = row.minHeight;
        for (const auto &cell : row.cells) {
            auto t = std::make_unique<Text>(*cell);
            if (t->value || t->dataset) {
                t->value = {};
                t->dataset = nullptr;
                t->text.clear();
            }
            copy.cells.push_back(std::move(t));
        }
        blank.rows_.push_back(std::move(copy));
    }
    std::vector<DrawOp> ops;
    blank_ = {true, key, blank.layout(ops)};
    return y + blank_.height;
}

} // namespace zenka::report
