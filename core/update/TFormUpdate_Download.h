#pragma once
// Downloads the program's installer from the download server into the
// program's Download folder with a progress bar, then shows the window that
// offers to start it, or the one that reports the failure.
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QLabel;
class QProgressBar;

namespace zenka {

class TFormUpdate_Download : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpdate_Download(QWidget *parent = nullptr);

    // Set by the main window before it shows the window.
    QUrl sourceUrl;                // the installer on the download server
    QPointer<QDialog> okWindow;    // shown after a whole download
    QPointer<QDialog> stopWindow;  // shown after a failed one

    QLabel *downloadingLabel;
    QProgressBar *downloadBar;
    QTimer Timer1;   // one shot: the download starts once the window is up

    void FormShow();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace zenka
