/*
 * Builds the common frame of the export and import windows and drives its progress bars. The
 * constructor stacks title, labels, bars, an empty layout for the derived window's own controls
 * and the button bar; the derived class connects the buttons. During a run the derived window
 * passes its counts to setBar, and resetBars brings both bars back to the start before a run or
 * after a failure.
 */
#include "journals/exchange/WorkbookTransferWindow.h"

#include "journals/BoxedPage.h"
#include "platform/ui/Colors.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/NavigatorBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zenka {

namespace {
constexpr int kBarColor = 0x0005A2F5;
} // namespace

WorkbookTransferWindow::WorkbookTransferWindow(const QString &objectName, const QString &title, const QString &command,
                                               QWidget *parent)
    : PlainWindow(parent)
{
    setObjectName(objectName);
    QVBoxLayout *column = boxedColumn(this);
    QWidget *frame = column->parentWidget();

    LabelTitle = new QLabel(title, frame);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    QFont big = LabelTitle->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LabelTitle->setFont(big);
    LabelTitle->setAlignment(Qt::AlignCenter);
    column->addWidget(LabelTitle);
    LabelInfo = new QLabel(QStringLiteral("Az adatbázisban található táblák exportálása Excelbe."), frame);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setAlignment(Qt::AlignCenter);
    column->addWidget(LabelInfo);
    LabelData = new QLabel(QStringLiteral("Adatok:"), frame);
    LabelData->setObjectName(QStringLiteral("LabelData"));
    column->addWidget(LabelData);
    // The order of the two bars decides which one stands on top: tables first, then rows.
    for (QProgressBar **bar : {&tableBar, &rowBar}) {
        *bar = new QProgressBar(frame);
        (*bar)->setTextVisible(false);
        column->addWidget(*bar);
    }
    tableBar->setObjectName(QStringLiteral("ProgressBar1"));
    rowBar->setObjectName(QStringLiteral("ProgressBar2"));
    body_ = new QVBoxLayout;
    // The stretch gives spare height to the derived window's controls; without any, it keeps the
    // buttons at the bottom.
    column->addLayout(body_, 1);

    auto *buttons = new ui::NavigatorBar(frame);
    buttons->setObjectName(QStringLiteral("PanelButtons"));
    ui::setPanelColor(buttons, ui::colorFromBgr(kBarColor));
    SpeedButtonCancel = buttons->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Kilépés <Esc>"));
    buttons->addStretch();
    SpeedButtonCopy = buttons->addButton(QStringLiteral("SpeedButtonCopy"), command);
    column->addWidget(buttons);
    // Needs both bars to exist, so it comes after the loop that creates them.
    resetBars();
    resize(520, 220);
}

void WorkbookTransferWindow::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the window then stays where the user put it.
    if (!event->spontaneous())
        centreOnScreen(this);
    PlainWindow::showEvent(event);
}

// The value is held between 0 and the maximum: 7 of 5 shows as 5 of 5, and 0 of 0 as an empty bar
// with maximum 1. The maximum is narrowed to int, so it has to fit one.
void WorkbookTransferWindow::setBar(ui::JobProgress &job, QProgressBar *bar, qint64 value, qint64 maximum)
{
    const int top = int(qMax<qint64>(maximum, 1));   // 0 would make a busy bar
    if (bar->maximum() != top)
        bar->setMaximum(top);
    job.set(bar, int(std::clamp<qint64>(value, 0, top)));
}

void WorkbookTransferWindow::resetBars()
{
    for (QProgressBar *bar : {tableBar, rowBar}) {
        bar->setMaximum(1);
        bar->setValue(0);
    }
}

} // namespace zenka
