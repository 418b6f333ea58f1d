#pragma once
// The print preview window: pages, zoom, the generation status in the caption,
// printing (one job, or one job per page) and export of the whole document to
// one PDF file. Every preview request opens a new window and waits for it.
#include "platform/report/Document.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;
class QFrame;

namespace zenka::report {

class CompositeReport;
class PrintTarget;
class Report;

// What a preview window shows, prints and exports: a composite (the normal
// case) or a single report. Printing and export prepare it again.
struct PreviewSource {
    CompositeReport *composite = nullptr;
    Report *report = nullptr;

    Document prepare(const std::function<void(int pages)> &pageMade = {}) const;
    QString title() const;
};

// Shows a composite or a single report in a new preview window through the
// dialogs seam; returns when the window closes. The window follows the print
// settings installed in SharedPreview. Preparation errors reach the caller.
int preview(CompositeReport &composite, QWidget *parent = nullptr);
int preview(Report &report, QWidget *parent = nullptr);

class TfrmNetScapePreview : public QDialog {
    Q_OBJECT
public:
    enum class Status { Ready, Busy, Finished };

    // `prepared` is the source prepared for showing.
    TfrmNetScapePreview(const PreviewSource &source, Document prepared, QWidget *parent = nullptr);
    ~TfrmNetScapePreview() override;

    const Document &document() const { return doc_; }
    int currentPage() const { return current_; }      // 1-based; 0 without pages
    int pageCount() const { return doc_.pageCount(); }
    int lastAvailablePage() const { return lastAvailable_; }
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // The texts of the page and zoom indicators.
    QString pageIndicator() const;
    QString zoomIndicator() const;
    // The current page as shown (at the current zoom).
    QImage pageImage() const;

    // One print job per page (the PrintPerPage setting); read from
    // SharedPreview when the window opens.
    void setPrintPerPage(bool perPage) { perPage_ = perPage; }
    bool printPerPage() const { return perPage_; }
    // The printer to print on (read from SharedPreview when the window
    // opens); empty: the program's current printer.
    void setPrinterName(const QString &name) { printerName_ = name; }
    const QString &printerName() const { return printerName_; }
    // Where print jobs go; nullptr (the default): the printer chosen in setup.
    void setPrintTarget(PrintTarget *target) { target_ = target; }

    // The report engine's page-available event: page n is ready.
    void pageAvailable(int n, Status status);

public slots:
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void zoomOut();
    void zoomIn();
    void print();
    void savePdf();
    void closePreview();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QToolButton *addButton(const QString &objectName, const QString &hint, const QString &text, int index);
    void updateButtons();
    void updateZoomIndicator();
    void showPage();
    int fitZoom() const;
    void printPages(Document &doc, int from, int to, PrintTarget &target);

    PreviewSource source_;
    Document doc_;
    int current_ = 0;
    int lastAvailable_ = 0;
    int zoom_ = 58;
    bool firstActivation_ = true;
    bool perPage_ = false;
    QString printerName_;
    PrintTarget *target_ = nullptr;

    QFrame *panel1_ = nullptr;
    QLabel *panel2_ = nullptr;   // zoom indicator
    QLabel *panel3_ = nullptr;   // page indicator
    QScrollArea *scroll_ = nullptr;
    QLabel *pageView_ = nullptr;
    QToolButton *prev_ = nullptr;
    QToolButton *next_ = nullptr;
};

} // namespace zenka::report
