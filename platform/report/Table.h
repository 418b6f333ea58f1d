#pragma once
// A table of framed cells. The cells of a row stand side by side, one per
// column; each cell's text wraps within its cell, and a row is as tall as its
// tallest cell (at least its own minimum height), so no text is cut. The
// table grows the band it stands in; a table taller than the page continues
// on the next page, cut between text lines.
#include "platform/report/Items.h"

#include <memory>
#include <vector>

namespace zenka::report {

class Table : public Item {
public:
    std::vector<double> columns;   // widths (mm), left to right
    double padding = 1;            // mm between a cell's frame and its text
    double penWidth = px(1);       // of the frames
    Font font;                     // of the cells that addRow makes

    // Adds a row of empty cells, one per column, at least `minHeight` mm tall
    // (a line of text and the padding in any case); returns its index.
    int addRow(double minHeight = 0);
    int rowCount() const { return int(rows_.size()); }
    // The text of a cell: give it a text, a bound field or a computed value,
    // a font, an alignment. Its x and y are offsets within the cell (an
    // indent); its width and height are the cell's. Cells always wrap and grow.
    Text &cell(int row, int column) const;

    double layout(std::vector<DrawOp> &out) const override;
    // The bottom the table reaches with its bound and computed cells empty:
    // the room its layout gave it. Reaching further (a value that wraps) in a
    // flowing band moves the items below it down.
    double ownBottom() const;

private:
    struct Row {
        double minHeight = 0;
        std::vector<std::unique_ptr<Text>> cells;
    };
    // What the blank layout depends on: the columns, the rows' minimum
    // heights, the fixed cells' texts, fonts and indents.
    size_t blankKey() const;
    std::vector<Row> rows_;
    // The blank layout's height, remembered with the key it was laid out
    // for: a band printed row after row lays its table out blank once.
    mutable struct {
        bool known = false;
        size_t key = 0;
        double height = 0;
    } blank_;
};

} // namespace zenka::report
