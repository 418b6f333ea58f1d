#include "core/startup/TFormLoad.h"

#include "platform/ui/Colors.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QDeadlineTimer>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>

namespace zenka {

namespace {

constexpr int kWidth = 379;
constexpr int kExposeWaitMs = 2000;   // the longest wait for the window system to show the window
constexpr int kHeight = 503;
constexpr int kPanelColor = 0x0077D0FB;  // $00BBGGRR
constexpr int kLeft = 8;
constexpr int kInnerWidth = kWidth - 2 * kLeft;
constexpr int kCaptionWidth = 180;  // the right-aligned captions of the three status lines
constexpr int kStatusLeft = kLeft + kCaptionWidth + 6;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

QProgressBar *makeBar(QWidget *parent, const char *name, int top)
{
    auto *b = new QProgressBar(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(kLeft, top, kInnerWidth, 9);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

} // namespace

TFormLoad::TFormLoad(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FormLoad"));
    setFixedSize(kWidth, kHeight);

    PanelFrame = new QFrame(this);
    PanelFrame->setObjectName(QStringLiteral("PanelFrame"));
    PanelFrame->setGeometry(0, 0, kWidth, kHeight);
    PanelFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ui::setPanelColor(PanelFrame, ui::colorFromBgr(kPanelColor));

    programImage = new QLabel(PanelFrame);
    programImage->setObjectName(QStringLiteral("Image1"));
    programImage->setGeometry(7, 7, 364, 276);
    programImage->setPixmap(programPicture());

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    connectionCaption = makeLabel(PanelFrame, "Label2", QStringLiteral("Csatlakozás az adatbázishoz:"),
                       QRect(kLeft, 292, kCaptionWidth, 16), right);
    connectionStatus = makeLabel(PanelFrame, "Label3", QString(), QRect(kStatusLeft, 292, kWidth - kLeft - kStatusLeft, 16));
    printerCaption = makeLabel(PanelFrame, "Label6", QStringLiteral("Nyomtató ellenőrzése:"),
                       QRect(kLeft, 310, kCaptionWidth, 16), right);
    printerStatus = makeLabel(PanelFrame, "Label7", QString(), QRect(kStatusLeft, 310, kWidth - kLeft - kStatusLeft, 16));
    versionCaption = makeLabel(PanelFrame, "Label8", QStringLiteral("Új verzió ellenőrzése:"),
                       QRect(kLeft, 328, kCaptionWidth, 16), right);
    versionStatus = makeLabel(PanelFrame, "Label9", QStringLiteral("..."),
                       QRect(kStatusLeft, 328, kWidth - kLeft - kStatusLeft, 16));

    windowsCaption = makeLabel(PanelFrame, "Label1", QStringLiteral("Ablakrendszer felépítése:"), QRect(kLeft, 350, kInnerWidth, 15));
    ProgressBarWindow = makeBar(PanelFrame, "ProgressBarWindow", 366);
    printImagesCaption = makeLabel(PanelFrame, "Label4", QStringLiteral("Nyomtatási képek felépítése:"),
                       QRect(kLeft, 380, kInnerWidth, 15));
    ProgressBarPrint = makeBar(PanelFrame, "ProgressBarPrint", 396);
    databaseCaption = makeLabel(PanelFrame, "Label5", QStringLiteral("Adatbázis ellenőrzése és felépítése:"),
                       QRect(kLeft, 410, kInnerWidth, 15));
    ProgressBarDB = makeBar(PanelFrame, "ProgressBarDB", 426);
    updateScriptsCaption = makeLabel(PanelFrame, "Label10", QStringLiteral("Update script(ek) futtatása:"),
                        QRect(kLeft, 440, kInnerWidth, 15));
    ProgressBarUpdate = makeBar(PanelFrame, "ProgressBarUpdate", 456);
    updateScriptName = makeLabel(PanelFrame, "Label11", QStringLiteral("..."), QRect(kLeft, 468, kInnerWidth, 16));

    SplashSink::install(this);
}

TFormLoad::~TFormLoad()
{
    if (&SplashSink::current() == this)
        SplashSink::install(nullptr);
}

QPixmap TFormLoad::programPicture()
{
    QPixmap pm(364, 276);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, pm.height());
    sky.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
    sky.setColorAt(1, QColor(0xCF, 0xE4, 0xF7));
    p.fillRect(pm.rect(), sky);

    // The medical cross in a white disc.
    const QPointF centre(pm.width() / 2.0, 100);
    p.setPen(QPen(QColor(0xB0, 0x1C, 0x1C), 3));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 72, 72);
    const qreal arm = 22, reach = 54;
    QPainterPath cross;
    cross.addRect(centre.x() - arm, centre.y() - reach, 2 * arm, 2 * reach);
    cross.addRect(centre.x() - reach, centre.y() - arm, 2 * reach, 2 * arm);
    cross.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD3, 0x20, 0x20));
    p.drawPath(cross.simplified());

    QFont title = QApplication::font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0x1A, 0x3C, 0x6E));
    p.drawText(QRect(0, 182, pm.width(), 52), Qt::AlignCenter, QStringLiteral("ZenkaNet"));

    QFont sub = QApplication::font();
    sub.setPointSize(10);
    p.setFont(sub);
    p.drawText(QRect(0, 234, pm.width(), 24), Qt::AlignCenter,
               QStringLiteral("Foglalkozás-egészségügyi nyilvántartás"));

    p.setPen(QPen(QColor(0x1A, 0x3C, 0x6E), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

void TFormLoad::showAndPaint()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // The window system (and its window manager) maps the window in its own
    // time: the events are served until it is exposed, so that the explicit
    // repaints reach the screen from the first status text on. Nothing else
    // exists yet; a platform that never exposes it is waited for a moment only.
    QDeadlineTimer deadline(kExposeWaitMs);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!isExposed() && !deadline.hasExpired()) {
        QThread::msleep(2);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaintNow();
}

bool TFormLoad::isExposed() const { return windowHandle() && windowHandle()->isExposed(); }

void TFormLoad::keepShownFor(int ms)
{
    // The window manager's exposes and the window's own paints are served
    // through the wait; what the user types or clicks waits for the windows.
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 0, 10)));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormLoad::repaintNow()
{
    ++repaints_;
    repaint();
}

void TFormLoad::advance(QProgressBar *bar, int by)
{
    // A bar never goes past its maximum: further steps leave it full, and since
    // the maximum of the default range is 100, each of them repaints. A bar
    // repaints itself at once for every value that changes what it shows;
    // here only the window's repaint at every tenth step paints it (the table
    // check steps once per table, some seventy times).
    bar->setUpdatesEnabled(false);
    bar->setValue(std::clamp(bar->value() + by, bar->minimum(), bar->maximum()));
    bar->setUpdatesEnabled(true);
    if (bar->value() % 10 == 0)
        repaintNow();
}

void TFormLoad::stepWindowProgress() { advance(ProgressBarWindow, 1); }

void TFormLoad::stepPrintProgress(int count) { advance(ProgressBarPrint, count); }

void TFormLoad::setConnectionStatus(const QString &text)
{
    connectionStatus->setText(text);
    repaintNow();
}

void TFormLoad::setDatabaseProgressMax(int max) { ProgressBarDB->setMaximum(max); }

void TFormLoad::stepDatabaseProgress() { advance(ProgressBarDB, 1); }

void TFormLoad::setUpdateRange(int max) { ProgressBarUpdate->setRange(0, max); }

void TFormLoad::setUpdateProgress(int position)
{
    ProgressBarUpdate->setValue(std::clamp(position, ProgressBarUpdate->minimum(), ProgressBarUpdate->maximum()));
    ProgressBarUpdate->repaint();
}

void TFormLoad::setUpdateScript(const QString &name)
{
    updateScriptName->setText(name);
    repaintNow();
}

void TFormLoad::setPrinterStatus(const QString &text)
{
    printerStatus->setText(text);
    repaintNow();
}

void TFormLoad::setVersionStatus(const QString &text)
{
    versionStatus->setText(text);
    repaintNow();
}

} // namespace zenka
