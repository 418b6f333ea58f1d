#include "platform/report/TfrmNetScapePreview.h"

#include "platform/report/PrintTarget.h"
#include "platform/report/Renderer.h"
#include "platform/report/Report.h"
#include "platform/report/SharedPreview.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/LastFolder.h"
#include "platform/ui/UiErrors.h"
#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace zenka::report {

namespace {

const QString kCaption = QStringLiteral("Nyomtatási kép");

// The caption with the report's title after a blank ("Nyomtatási kép ALAPSTÁTUSZ").
QString captionWith(const QString &title) { return title.isEmpty() ? kCaption : kCaption + QLatin1Char(' ') + title; }

// Colours of the layout ($00BBGGRR with red and blue swapped).
const QColor kToolbarColour(0xFA, 0xB7, 0x2C);
const QColor kIndicatorColour(0xF7, 0xF0, 0xBB);
const QColor kPreviewColour(0xF3, 0xF3, 0xE0);

void paintBackground(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// --- source and entry points

Document PreviewSource::prepare(const std::function<void(int pages)> &pageMade) const
{
    if (composite)
        return composite->prepare(pageMade);
    if (report)
        return report->prepare(pageMade);
    return {};
}

QString PreviewSource::title() const
{
    if (composite)
        return composite->effectiveTitle();
    return report ? report->title : QString();
}

namespace {
// The pages made under the wait cursor, the calling window painted first
// and again as the pages come (at most every 100 ms).
Document preparedPages(const PreviewSource &source, QWidget *parent)
{
    ui::JobProgress job(parent);
    job.paintNow();
    return source.prepare([&job](int) { job.step(); });
}
} // namespace

int preview(CompositeReport &composite, QWidget *parent)
{
    PreviewSource source{&composite, nullptr};
    TfrmNetScapePreview window(source, preparedPages(source, parent), parent);
    return ui::Dialogs::current().exec(window);
}

int preview(Report &report, QWidget *parent)
{
    PreviewSource source{nullptr, &report};
    TfrmNetScapePreview window(source, preparedPages(source, parent), parent);
    return ui::Dialogs::current().exec(window);
}

int Report::preview(QWidget *parent) { return report::preview(*this, parent); }
int CompositeReport::preview(QWidget *parent) { return report::preview(*this, parent); }

// --- window

TfrmNetScapePreview::TfrmNetScapePreview(const PreviewSource &source, Document prepared, QWidget *parent)
    : QDialog(parent), source_(source), doc_(std::move(prepared))
{
    setObjectName(QStringLiteral("frmNetScapePreview"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(795, 400);
    const QString title = source_.title();
    setWindowTitle(captionWith(title));
    perPage_ = printsPerPage(SharedPreview::printPerPageSetting());
    printerName_ = SharedPreview::printerSetting();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFixedHeight(51);
    paintBackground(panel1_, kToolbarColour);
    layout->addWidget(panel1_);

    auto *home = addButton("SpeedButtonHomePage", "Első oldalra ugrás", {}, 0);
    home->setIcon(ui::standardIcon(QStyle::SP_MediaSkipBackward));
    prev_ = addButton("SpeedButtonPrev", "Elöző oldal", {}, 1);
    prev_->setIcon(ui::standardIcon(QStyle::SP_ArrowLeft));
    next_ = addButton("SpeedButtonNext", "Következő oldal", {}, 2);
    next_->setIcon(ui::standardIcon(QStyle::SP_ArrowRight));
    auto *end = addButton("SpeedButtonEndPage", "Utolsó oldalra ugrás", {}, 3);
    end->setIcon(ui::standardIcon(QStyle::SP_MediaSkipForward));
    auto *out = addButton("SpeedButtonZoomOut", "Kicsinyítés", QStringLiteral("−"), 4);
    auto *in = addButton("SpeedButtonZoomIn", "Nagyítás", QStringLiteral("+"), 5);
    auto *prn = addButton("SpeedButtonPrint", "Nyomtatás", QStringLiteral("Nyomt."), 6);
    auto *pdf = addButton("SpeedButtonPdf", "PDF-be nyomtatás", QStringLiteral("PDF"), 7);
    auto *close = addButton("SpeedButtonClose", "Kilépés a nyomtatási képből", {}, 8);
    close->setIcon(ui::standardIcon(QStyle::SP_DialogCloseButton));
    connect(home, &QToolButton::clicked, this, &TfrmNetScapePreview::firstPage);
    connect(prev_, &QToolButton::clicked, this, &TfrmNetScapePreview::priorPage);
    connect(next_, &QToolButton::clicked, this, &TfrmNetScapePreview::nextPage);
    connect(end, &QToolButton::clicked, this, &TfrmNetScapePreview::lastPage);
    connect(out, &QToolButton::clicked, this, &TfrmNetScapePreview::zoomOut);
    connect(in, &QToolButton::clicked, this, &TfrmNetScapePreview::zoomIn);
    connect(prn, &QToolButton::clicked, this, &TfrmNetScapePreview::print);
    connect(pdf, &QToolButton::clicked, this, &TfrmNetScapePreview::savePdf);
    connect(close, &QToolButton::clicked, this, &TfrmNetScapePreview::closePreview);

    panel3_ = new QLabel(panel1_);
    panel3_->setObjectName(QStringLiteral("Panel3"));
    panel3_->setAlignment(Qt::AlignCenter);
    panel3_->setGeometry(0, 4, 89, 43);
    paintBackground(panel3_, kIndicatorColour);
    panel2_ = new QLabel(panel1_);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setAlignment(Qt::AlignCenter);
    panel2_->setGeometry(0, 4, 60, 43);
    paintBackground(panel2_, kIndicatorColour);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("QRPreview1"));
    scroll_->setAlignment(Qt::AlignCenter);
    paintBackground(scroll_->viewport(), kPreviewColour);
    pageView_ = new QLabel;
    pageView_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(pageView_);
    scroll_->setWidgetResizable(false);
    layout->addWidget(scroll_, 1);

    // Opens maximized: the size it will have decides the fitted zoom.
    if (QScreen *screen = QApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);
    updateZoomIndicator();
    updateButtons();

    // The document is prepared in full before the window opens: its pages
    // become available one after the other, the last one finishing it.
    for (int n = 1; n <= doc_.pageCount(); ++n)
        pageAvailable(n, n == doc_.pageCount() ? Status::Finished : Status::Busy);
}

TfrmNetScapePreview::~TfrmNetScapePreview() = default;

QToolButton *TfrmNetScapePreview::addButton(const QString &objectName, const QString &hint, const QString &text,
                                            int index)
{
    auto *b = new QToolButton(panel1_);
    b->setObjectName(objectName);
    b->setToolTip(hint);
    b->setText(text);
    b->setAutoRaise(true);
    b->setIconSize(QSize(32, 32));
    b->setGeometry(1 + index * 48, 1, 48, 48);
    return b;
}

void TfrmNetScapePreview::pageAvailable(int n, Status status)
{
    if (firstActivation_ && n >= 1) {
        firstActivation_ = false;
        current_ = 1;
        setZoom(fitZoom());
        updateButtons();
    }
    lastAvailable_ = n;
    const QString title = source_.title();
    QString caption = captionWith(title) + (n == 1 ? QStringLiteral(" - 1 oldal : ")
                                                 : QStringLiteral(" - %1 oldal : ").arg(n));
    switch (status) {
    case Status::Ready:
        caption += QStringLiteral(" Folyamatban");
        break;
    case Status::Busy:
        caption += QStringLiteral(" Elfoglalt");
        break;
    case Status::Finished:
        caption += QStringLiteral(" Befejezve");
        break;
    }
    setWindowTitle(caption);
    updateButtons();
}

int TfrmNetScapePreview::fitZoom() const
{
    if (doc_.pages.empty())
        return zoom_;
    QSize area = scroll_->viewport()->size();
    if (!isVisible()) {
        // Not laid out yet: the window's size less the tool bar.
        area = size() - QSize(4, panel1_->height() + 4);
    }
    const QSizeF mm = doc_.pages.front().sizeMm();
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const double w = mm.width() / 25.4 * dpi, h = mm.height() / 25.4 * dpi;
    const int fit = int(std::floor(std::min(area.width() / w, area.height() / h) * 100));
    return std::max(1, fit);
}

void TfrmNetScapePreview::updateButtons()
{
    prev_->setEnabled(current_ > 1);
    next_->setEnabled(doc_.pageCount() > current_);
    panel3_->setText(pageIndicator());
}

QString TfrmNetScapePreview::pageIndicator() const
{
    return QString::number(current_) + QLatin1Char('/') + QString::number(lastAvailable_);
}

QString TfrmNetScapePreview::zoomIndicator() const { return QString::number(zoom_) + QLatin1Char('%'); }

void TfrmNetScapePreview::updateZoomIndicator() { panel2_->setText(zoomIndicator()); }

void TfrmNetScapePreview::setZoom(int percent)
{
    zoom_ = percent;
    updateZoomIndicator();
    showPage();
}

QImage TfrmNetScapePreview::pageImage() const
{
    if (current_ < 1 || current_ > doc_.pageCount())
        return {};
    const double dpi = (logicalDpiX() > 0 ? logicalDpiX() : 96) * zoom_ / 100.0;
    return report::pageImage(doc_.pages[size_t(current_ - 1)], dpi);
}

void TfrmNetScapePreview::showPage()
{
    const QImage img = pageImage();
    pageView_->setPixmap(QPixmap::fromImage(img));
    pageView_->resize(img.size());
}

void TfrmNetScapePreview::firstPage()
{
    QCoreApplication::processEvents();
    if (current_ > 1) {
        current_ = 1;
        showPage();
    }
    updateButtons();
}

void TfrmNetScapePreview::priorPage()
{
    QCoreApplication::processEvents();
    if (current_ > 1) {
        --current_;
        showPage();
    }
    updateButtons();
}

void TfrmNetScapePreview::nextPage()
{
    QCoreApplication::processEvents();
    if (current_ < doc_.pageCount()) {
        ++current_;
        showPage();
    }
    updateButtons();
}

void TfrmNetScapePreview::lastPage()
{
    QCoreApplication::processEvents();
    if (doc_.pageCount() > current_) {
        current_ = doc_.pageCount();
        showPage();
    }
    updateButtons();
}

void TfrmNetScapePreview::zoomOut()
{
    if (zoom_ > 10)
        setZoom(zoom_ - 10);
}

void TfrmNetScapePreview::zoomIn()
{
    if (zoom_ < 200)
        setZoom(zoom_ + 10);
}

void TfrmNetScapePreview::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    panel2_->move(width() - 70, panel2_->y());
    panel3_->move(width() - 157, panel3_->y());
}

void TfrmNetScapePreview::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        updateZoomIndicator();
}

void TfrmNetScapePreview::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Laid out now: fit the first page into the real viewport.
    if (doc_.pageCount() > 0 && current_ == 1)
        setZoom(fitZoom());
}

void TfrmNetScapePreview::closePreview() { reject(); }

void TfrmNetScapePreview::printPages(Document &doc, int from, int to, PrintTarget &target)
{
    const QString job = source_.title().isEmpty() ? kCaption : source_.title();
    WaitCursor wait;
    if (!perPage_ || !source_.composite) {
        printJob(doc, target, job, from, to);
        return;
    }
    for (int p = from; p <= to; ++p)
        printJob(doc, target, job, p, p);
}

void TfrmNetScapePreview::print()
{
    QCoreApplication::processEvents();
    QPrinter printer(QPrinter::HighResolution);
    const QString name = printerName_.isEmpty() ? system::printerService().current() : printerName_;
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setFullPage(true);
    if (!doc_.pages.empty())
        printer.setPageLayout(doc_.pages.front().pageLayout());
    printer.setDocName(source_.title());

    bool accepted = false;
    try {
        accepted = ui::Dialogs::current().printSetup(printer, this);
    } catch (const std::exception &) {
        ui::showMessage(QStringLiteral("Hiba a nyomtatás során!"));
        return;
    }
    if (!accepted)
        return;

    try {
        // Printed as prepared anew, like every print of a report.
        Document doc = source_.prepare();
        int from = 1;
        int to = source_.composite ? lastAvailable_ : doc.pageCount();
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            from = printer.fromPage();
            to = std::max(from, printer.toPage());
        }
        to = std::min(to, doc.pageCount());
        if (from > to)
            return;
        PrinterTarget printerTarget(printer);
        printPages(doc, from, to, target_ ? *target_ : printerTarget);
    } catch (const std::exception &e) {
        ui::reportFailure(QStringLiteral("A nyomtatás nem sikerült!"), e, QStringLiteral("Nyomtatás"));
    }
}

void TfrmNetScapePreview::savePdf()
{
    const QString chosen = ui::Dialogs::current().saveFileName(this, QStringLiteral("PDF-be nyomtatás"),
                                                               ui::fileDialogFolder(),
                                                               QStringLiteral("Pdf (*.pdf)"));
    if (chosen.isEmpty())
        return;   // cancelled
    if (QFileInfo(chosen).fileName().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Nincsen megadva a mentés neve!"));
        return;
    }
    const QString file = pdfFileName(chosen);
    try {
        Document doc = source_.prepare();
        WaitCursor wait;
        if (!writePdf(doc, file))
            throw std::runtime_error(("A fájl nem írható: " + file).toStdString());
    } catch (const std::exception &e) {
        ui::reportFailure(QStringLiteral("A PDF mentése nem sikerült!"), e, QStringLiteral("PDF-be nyomtatás"));
        return;
    }
    ui::rememberFileFolder(file);
    ui::showMessage(QStringLiteral("PDF állomány mentése befejezve!"));
}

} // namespace zenka::report
