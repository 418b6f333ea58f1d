#pragma once
// The frame the whole-database export and import windows share: a title, an
// information line, the label "Adatok:", two progress bars (tables, rows of
// the current table) and the bar with "Kilépés <Esc>" and the window's own
// command. The bars follow a run without letting other events through.
#include "core/templates/PlainWindow.h"

class QLabel;
class QProgressBar;
class QVBoxLayout;

namespace zenka::ui {
class JobProgress;
}

namespace zenka {

class WorkbookTransferWindow : public PlainWindow {
    Q_OBJECT
public:
    WorkbookTransferWindow(const QString &objectName, const QString &title, const QString &command,
                           QWidget *parent = nullptr);

    QLabel *LabelTitle;
    QLabel *LabelInfo;
    QLabel *LabelData;
    QProgressBar *tableBar;   // tables
    QProgressBar *rowBar;   // rows of the current table
    QToolButton *SpeedButtonCancel;
    QToolButton *SpeedButtonCopy;

protected:
    void showEvent(QShowEvent *event) override;
    // Where a window adds its own controls, above the buttons.
    QVBoxLayout *body() const { return body_; }
    // Sets a bar; repaints it now and then while a run holds the event loop.
    // A bar's step, painted through the running job.
    void setBar(ui::JobProgress &job, QProgressBar *bar, qint64 value, qint64 maximum);
    void resetBars();

private:
    QVBoxLayout *body_;
};

} // namespace zenka
