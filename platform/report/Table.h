#pragma once
// A table of framed cells. The cells of a row stand side by side, one per
// column; each cell's text wraps within its cell, and a row is as tall as its
// tallest cell (at least its own minimum height), so no text is cut. The
// table grows the band it stands in; a table taller than the page continues
// on the next page, cut between text lines. On a form page, the rows that
// would pass the page's printable foot continue on the continuation page,
// under the table's caption.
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
    // Heads the rows a form page cannot hold on its continuation page.
    QString caption;

    // Adds a row of empty cells, one per column, at least `minHeight` mm tall
    // (a line of text and the padding in any case); returns its index.
    int addRow(double minHeight = 0);
    int rowCount() const { return int(rows_.size()); }
    // The height the rows take at their minimum heights: what the table
    // needs beyond it pushes down what stands below it in a flowing band.
    double minimumHeight() const;
    // The text of a cell: give it a text, a bound field or a computed value,
    // a font, an alignment. Its x and y are offsets within the cell (an
    // indent); its width and height are the cell's. Cells always wrap and grow.
    Text &cell(int row, int column) const;

    double layout(std::vector<DrawOp> &out) const override;
    // The rows down to `bottom` (mm, the band's); the texts of the rows
    // below it are handed back in `rest`, one list of cell texts per row.
    double layoutIn(std::vector<DrawOp> &out, double bottom, std::vector<QStringList> &rest) const;

private:
    struct Row {
        double minHeight = 0;
        std::vector<std::unique_ptr<Text>> cells;
    };
    std::vector<Row> rows_;
};

} // namespace zenka::report
