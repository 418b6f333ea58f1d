#pragma once
// A page of a printed per-employee document (the boat-crew, employability
// and accident forms): labels, texts taken at print time, crossed boxes and
// wrapped memos, placed in millimetres from the paper's top left corner on
// one form page of its report. Every computed text and box is read again at
// each print, so nothing of a previous print remains.
//
//     PrintedForm p(RecordPage);
//     p.label(20, 30, "Név:");
//     p.value(45, 30, 100, [this] { return employeeText("nev"); });
//     p.box(20, 40, [this] { return flag("_1_szem"); }, [this] { return answersShown(); });
#include "core/TextRoutines.h"
#include "platform/report/Report.h"

#include <functional>
#include <vector>

namespace zenka {

namespace db {
class Dataset;
}

class PrintedForm {
public:
    explicit PrintedForm(report::Report &report);
    PrintedForm(const PrintedForm &) = delete;
    PrintedForm &operator=(const PrintedForm &) = delete;

    report::Band &page() { return *page_; }

    report::Text &label(double x, double y, const QString &text, double size = 10, bool bold = false);
    // A value within its width (AddFormValue): one line, the rest continued.
    report::Text &value(double x, double y, double width, std::function<QString()> text, double size = 10,
                        bool bold = true);
    // Wrapped text within its box.
    report::Text &memo(double x, double y, double width, double height, std::function<QString()> text,
                       double size = 10);
    // A box crossed while `checked` gives true; printed only while `shown`
    // gives true (always without it).
    report::CrossBox &box(double x, double y, std::function<bool()> checked, std::function<bool()> shown = {});
    report::Line &line(double x, double y, double width) { return page_->addHLine(x, y, width); }

    // The printed text of a column of the dataset's current row: a date in the
    // short form, empty without a row.
    static QString text(db::Dataset &d, const QString &field);
    static bool flag(db::Dataset &d, const QString &field);
    // Parts joined by ", ", an empty one left out (the address lines).
    static QString joined(const QStringList &parts) { return JoinedParts(parts); }
    // The practice owner's column, and its address (postcode, town, street
    // joined), empty without a postcode unless `always`.
    static QString owner(const char *column);
    static QString ownerAddress(bool always);
    // The logged-in user's stamp number: always, or only while the user's
    // `pecsetszam_van` says so.
    static QString stampNumber(bool always);

private:
    struct Box {
        report::CrossBox *item;
        std::function<bool()> checked, shown;
    };
    report::Band *page_;
    std::vector<Box> boxes_;
};

} // namespace zenka
