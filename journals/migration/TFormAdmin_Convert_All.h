#pragma once
// The full migration window, the last page of the migration wizard: when
// shown it connects to the older edition's folder of ImportOptions and, from
// a one-shot timer, runs every step of the migration, showing the step's
// caption, its rows on the progress bar and one log line per finished step.
// At the end it shows "Rendben" and the number of employees left out; a run
// that stopped says where and why in its last log line, and only Esc closes it.
#include "core/templates/PlainWindow.h"
#include "journals/migration/OldDatabase.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace zenka {

class TFormAdmin_Convert_All : public PlainWindow {
    Q_OBJECT
public:
    explicit TFormAdmin_Convert_All(QWidget *parent = nullptr);

    QLabel *titleLabel;          // title
    QLabel *warningLabel;          // the red warning
    QLabel *stepLabel;          // caption of the current step
    QProgressBar *stepBar;
    QPlainTextEdit *MemoLog;
    QToolButton *SpeedButtonOk;
    QTimer *startTimer;
    OldDatabase DatabaseImport;

    void FormShow() override;
    void Timer1Timer();
    void SpeedButtonOkClick();
    bool running() const { return running_; }

private:
    void addLog(const QString &line);
    bool running_ = false;
};

} // namespace zenka
