#pragma once
// The visible side of a long job that runs on the user-interface thread: the
// wait cursor for the whole run (also between its statements), its steps on
// the window's own progress widgets, and the whole window painted again at
// most every 100 ms.
//
// No event loop runs inside a job: key presses, clicks, the close box,
// timers and queued calls stay in the queue until the job has ended and
// reach the window afterwards. A job may hold a transaction open, and
// nothing the user does can reach the window or the database inside it.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

namespace zenka::ui {

class JobProgress {
public:
    // `window`: the window the job runs in; its top-level window is painted.
    explicit JobProgress(QWidget *window);
    // Takes the wait cursor away.
    ~JobProgress();
    JobProgress(const JobProgress &) = delete;
    JobProgress &operator=(const JobProgress &) = delete;

    // A bar's run: 0 of `maximum` (a maximum of 0 still shows an empty bar).
    void start(QProgressBar *bar, int maximum);
    void set(QProgressBar *bar, int value);
    void advance(QProgressBar *bar);
    // A bar's run as a step callback for work below the window: (done, total).
    std::function<void(int, int)> steps(QProgressBar *bar);
    // A label's or a panel's text.
    void text(QLabel *label, const QString &text);
    // Shows or hides a progress panel, painted at once.
    void show(QWidget *panel, bool visible = true);
    // Paints the window now (a step's start or end that must be seen).
    void paintNow();
    // Paints when the last paint was at least 100 ms ago.
    void step();

    static constexpr int kPaintIntervalMs = 100;

private:
    QPointer<QWidget> window_;
    QElapsedTimer lastPaint_;
};

} // namespace zenka::ui
