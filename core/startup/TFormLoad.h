#pragma once
// The splash window of the start-up. It reports each start-up step: the
// connection, the printer check, the version check and the four progress bars
// (windows, report layouts, table creation, upgrade scripts). The message loop
// does not run while the program starts, so the window repaints itself
// explicitly after each status text and at every tenth step of a bar; it is
// shown and exposed before the first of them.
#include "core/SplashProgress.h"

#include <QFrame>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace zenka {

class TFormLoad : public QWidget, public SplashSink {
    Q_OBJECT
public:
    explicit TFormLoad(QWidget *parent = nullptr);
    ~TFormLoad() override;

    // SplashSink: what the data module and the windows report.
    void stepWindowProgress() override;
    void stepPrintProgress(int count) override;
    void setConnectionStatus(const QString &text) override;
    void setDatabaseProgressMax(int max) override;
    void stepDatabaseProgress() override;
    void setUpdateRange(int max) override;
    void setUpdateProgress(int position) override;
    void setUpdateScript(const QString &name) override;

    // The printer check's line (printerStatus) and the version check's line (versionStatus).
    void setPrinterStatus(const QString &text);
    void setVersionStatus(const QString &text);

    // Centres the window on the screen, shows it, waits until the window
    // system exposes it and paints it.
    void showAndPaint();
    bool isExposed() const;
    // Keeps the window shown and painted for `ms` milliseconds, serving the
    // window system's events (not the user's) meanwhile.
    void keepShownFor(int ms);
    // Paints the whole window now, without the message loop.
    void repaintNow();
    // How many explicit repaints were made (the start-up's progress rules decide).
    int repaintCount() const { return repaints_; }

    // The program picture at the top.
    static QPixmap programPicture();

    QFrame *PanelFrame;
    QLabel *programImage;
    QLabel *windowsCaption, *connectionCaption, *connectionStatus, *printImagesCaption, *databaseCaption, *printerCaption, *printerStatus, *versionCaption, *versionStatus, *updateScriptsCaption, *updateScriptName;
    QProgressBar *ProgressBarWindow;
    QProgressBar *ProgressBarPrint;
    QProgressBar *ProgressBarDB;
    QProgressBar *ProgressBarUpdate;

private:
    // Advances a bar (it stays full at its maximum) and repaints the window when
    // the position read back is a multiple of 10.
    void advance(QProgressBar *bar, int by);
    int repaints_ = 0;
};

} // namespace zenka
