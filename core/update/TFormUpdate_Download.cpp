/*
 * Showing the window resets the bar and starts a one-second timer, whose timeout runs the whole
 * download in one call, hides the window and runs the follow-up window for success or failure. The
 * address and the follow-up windows must be set before that timeout; a follow-up that is unset or
 * already destroyed is skipped. The dialog is accepted in both cases, so its result does not tell
 * whether the download worked.
 */
#include "core/update/TFormUpdate_Download.h"

#include "core/update/UpdateFiles.h"
#include "core/update/UpdateWindowFrame.h"
#include "platform/system/HttpDownload.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zenka {

TFormUpdate_Download::TFormUpdate_Download(QWidget *parent) : QDialog(parent)
{
    auto *content = new QWidget(this);
    downloadingLabel = new QLabel(QStringLiteral("A program frissítés letöltése folyamatban!"), content);
    downloadingLabel->setObjectName(QStringLiteral("Label1"));
    downloadBar = new QProgressBar(content);
    downloadBar->setObjectName(QStringLiteral("ProgressBar1"));
    downloadBar->setRange(0, 100);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(downloadingLabel);
    column->addWidget(downloadBar);
    frameUpdateWindow(*this, QStringLiteral("FormUpdate_Download"), QStyle::SP_ArrowDown, content, {});
    setMinimumWidth(420);

    Timer1.setSingleShot(true);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TFormUpdate_Download::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormUpdate_Download::FormShow()
{
    downloadBar->setValue(0);
    Timer1.start();
}

void TFormUpdate_Download::Timer1Timer()
{
    Timer1.stop();
    const QString target = installerPath();
    // An installer of an earlier download is not kept: only this one may follow.
    QFile::remove(target);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = system::downloadToFile(sourceUrl, target, [this](qint64 received, qint64 total) {
        downloadBar->setValue(system::downloadPercent(received, total));
    });
    // The override cursor covers the whole application, so it is taken back before the follow-up
    // window runs.
    QApplication::restoreOverrideCursor();
    hide();
    // The QPointer is null once its window has been destroyed, so no stale pointer is run here.
    if (QDialog *next = ok ? okWindow.data() : stopWindow.data())
        ui::Dialogs::current().exec(*next);
    accept();
}

} // namespace zenka
