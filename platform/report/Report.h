#pragma once
// A report layout: page setup, bands, groups and the dataset it walks; and the
// composite report that renders several reports as one document.
#include "platform/report/Band.h"
#include "platform/report/Document.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace zenka::db {
class Dataset;
}

namespace zenka::report {

enum class PaperSize { A4, Letter };
enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;   // mm
};

// A group: its header prints before the first row of each run of rows with
// the same key, its footer after the last one (the dataset on that last row).
struct Group {
    std::function<QVariant()> key;
    std::unique_ptr<Band> header;
    std::unique_ptr<Band> footer;
};

class Report {
public:
    using Handler = std::function<void(Report &)>;

    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    QString name;
    QString title;                 // shown in the preview's caption
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    // One detail print per row; without a dataset the detail prints once, over
    // whatever rows the bound items are on.
    db::Dataset *dataset = nullptr;
    bool enabled = true;           // a disabled report prints no pages
    bool firstPageHeader = true;   // the page header also on the first page
    bool lastPageFooter = true;    // the page footer also on the last page
    // In a composite: continues below the previous report on its last page
    // (same paper), instead of starting a page of its own. Meant for reports
    // without page header and footer: the page keeps the first one's.
    bool followsOnPage = false;

    // Each time the report is prepared: onStart first (reset whatever the
    // handlers accumulate), then beforePrint (may set texts, bands, enabled).
    Handler onStart;
    Handler beforePrint;
    Handler afterPrint;            // when its last page is done

    // Adds a band of a kind that belongs to the report itself (not Child,
    // SubDetail, GroupHeader or GroupFooter). Detail bands print in the order added.
    Band &addBand(BandKind kind, double height);
    // A detail band that is one page of a form (see Band::fixedPage): one page
    // per row of `dataset` (once without one).
    Band &addPageBand();
    // The first band of that kind, or nullptr.
    Band *band(BandKind kind) const;
    const std::vector<std::unique_ptr<Band>> &bands() const { return bands_; }
    // Groups nest in the order added (the first is the outermost).
    Group &addGroup(std::function<QVariant()> key, double headerHeight, double footerHeight = -1);
    const std::vector<std::unique_ptr<Group>> &groups() const { return groups_; }

    // Width and height (mm) between the margins.
    double pageWidth() const;
    double pageHeight() const;
    double bandWidth() const { return pageWidth() - margins.left - margins.right; }

    // While preparing: the page being filled (from 1) and the row (from 1) of the dataset walk.
    int pageNumber() const { return pageNumber_; }
    int rowNumber() const { return rowNumber_; }

    // `pageMade` as for Preparation (a long preparation's steps).
    Document prepare(const std::function<void(int pages)> &pageMade = {});
    // Prepares the report and shows it in a new preview window; returns when it closes.
    int preview(QWidget *parent = nullptr);

    QPageSize pageSize() const;

private:
    friend class Preparation;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<std::unique_ptr<Group>> groups_;
    int pageNumber_ = 0;
    int rowNumber_ = 0;
};

class CompositeReport {
public:
    QString name;
    QString title;    // the preview's caption; empty: the first report's title

    void add(Report &report) { reports_.push_back(&report); }
    void clear() { reports_.clear(); }
    const std::vector<Report *> &reports() const { return reports_; }
    QString effectiveTitle() const;

    // Every report in order, each starting on a new page, as one document.
    // `pageMade` as for Preparation (a long preparation's steps).
    Document prepare(const std::function<void(int pages)> &pageMade = {});
    // Prepares the composite and shows it in a new preview window; returns
    // when the window closes.
    int preview(QWidget *parent = nullptr);

private:
    std::vector<Report *> reports_;
};

} // namespace zenka::report
