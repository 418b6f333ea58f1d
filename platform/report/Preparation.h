#pragma once
// Lays a report's bands out on pages: the one place that decides what prints
// where. Used by Report::prepare and CompositeReport::prepare.
#include "platform/report/Document.h"
#include "platform/report/Font.h"

#include <QStringList>

#include <functional>

#include <vector>

namespace zenka::report {

class Band;
class Report;
class Text;
struct TextRoom;

// Writes the page numbers into the pages [first, end) of the document: "%1"
// of a page-number text is its position from `first` (counted from 1), "%2"
// the number of those pages.
void NumberPages(Document &doc, size_t first, size_t end);

class Preparation {
public:
    // `pageMade`, when given, hears the document's page count at each new page.
    Preparation(Report &report, Document &doc, int reportIndex, const std::function<void(int pages)> &pageMade = {});
    // Runs the report's start handlers and appends its pages to the document.
    void run();

private:
    // The rest of a form page's text that the page could not hold.
    struct Continued {
        QString caption;
        Font font;
        QStringList lines;
        // A table's rows: their cells' texts, in columns of these widths.
        std::vector<double> columns;
        std::vector<QStringList> rows;
        bool memo = false;   // a memo's rest (any other is a value the page could not hold)
    };
    struct Laid {
        std::vector<DrawOp> ops;   // band-relative, mm
        double height = 0;
        double ownBottom = 0;   // the lowest item bottom before any text grew
        std::vector<Continued> continued;
    };

    bool layoutBand(Band &band, Laid &out);
    // A form page: its values wrap in place (set smaller where the page has
    // no room left), its memos' rests are handed back to continue.
    void layoutFormPage(Band &band, Laid &out);
    // Lays the band's items out in `room`; a text that is no memo takes
    // `inPlace` when given, and, when it grew there, is listed in `grownValues`.
    void layoutItems(Band &band, const TextRoom &room, const TextRoom *inPlace, Laid &out,
                     std::vector<Text *> *grownValues);
    bool printBand(Band &band);
    void printTree(Band &band);
    void walkSubDetail(Band &sub);
    void walkRows();
    void printGroupFooters(size_t fromLevel);
    std::vector<QVariant> groupKeys() const;

    void newPage();
    // Reopens the document's last page below its body for a report that
    // follows on it; false when it starts a page of its own.
    bool continuePage();
    void finishPage(bool last);
    void placeFixed(Band &band);
    void printContinuation(const std::vector<Continued> &continued);
    // Adds the line that tells a form page's reader a continuation follows.
    void noteContinuation(std::vector<DrawOp> &ops) const;
    // Places a flowing band at the page's current position, breaking it
    // between text lines where the pages end.
    void place(Laid &laid, bool keepTogether = true, double left = -1);
    void emitAt(std::vector<DrawOp> &&ops, double top);   // from the left margin
    void emitAt(std::vector<DrawOp> &&ops, double left, double top);
    double freshBodyHeight() const;
    double footerHeight() const;
    Page &page() { return doc_.pages.back(); }

    Report &r_;
    Document &doc_;
    std::function<void(int pages)> pageMade_;
    int reportIndex_;
    size_t firstPage_ = 0;
    bool pageOpen_ = false;
    double y_ = 0;
    double bodyBottom_ = 0;
    bool bodyEmpty_ = true;
};

} // namespace zenka::report
