// A long job's progress: its steps reach the window's widgets and are
// painted while it runs, the wait cursor stays up between its statements,
// and nothing queued for the window (Esc, the close box, a queued call)
// reaches it before the job has ended.
#include "platform/ui/JobProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// A window that counts the keys and close requests it is given.
class JobWindow : public QWidget {
public:
    JobWindow()
    {
        auto *l = new QVBoxLayout(this);
        bar = new QProgressBar(this);
        label = new QLabel(this);
        panel = new QLabel(QStringLiteral("Törlés folyamatban"), this);
        panel->hide();
        l->addWidget(bar);
        l->addWidget(label);
        l->addWidget(panel);
        resize(300, 150);
    }
    QProgressBar *bar;
    QLabel *label;
    QLabel *panel;
    int keys = 0;
    int closes = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void closeEvent(QCloseEvent *e) override
    {
        ++closes;
        e->accept();
    }
};

// What a widget showed when it was painted.
class PaintLog : public QObject {
public:
    std::vector<QString> painted;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            if (auto *bar = qobject_cast<QProgressBar *>(o))
                painted.push_back(QString::number(bar->value()) + QLatin1Char('/') + QString::number(bar->maximum()));
            else if (auto *label = qobject_cast<QLabel *>(o))
                painted.push_back(label->text());
        }
        return false;
    }
};

} // namespace

TEST(JobProgressTest, StepsArePaintedWhileNothingQueuedReachesTheWindowUntilTheEnd)
{
    JobWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    PaintLog log;
    w.bar->installEventFilter(&log);
    w.label->installEventFilter(&log);
    w.panel->installEventFilter(&log);
    bool queuedCallRan = false;
    {
        ui::JobProgress job(w.bar);
        // The user presses Esc, clicks the close box, and a queued call waits.
        QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QCoreApplication::postEvent(&w, new QCloseEvent);
        QMetaObject::invokeMethod(&w, [&] { queuedCallRan = true; }, Qt::QueuedConnection);

        job.show(w.panel);
        job.start(w.bar, 3);
        for (int i = 1; i <= 3; ++i) {
            job.advance(w.bar);
            QTest::qSleep(ui::JobProgress::kPaintIntervalMs + 5);
            job.step();
        }
        const auto report = job.steps(w.bar);
        report(5, 10);
        job.text(w.label, QStringLiteral("Kész: 5 sor"));
        job.paintNow();

        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(w.keys, 0);
        EXPECT_EQ(w.closes, 0);
        EXPECT_FALSE(queuedCallRan);
        EXPECT_TRUE(w.isVisible());
        EXPECT_GT(w.panel->height(), 0);   // the panel shown mid-job has its place
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const auto &p = log.painted;
    EXPECT_NE(std::find(p.begin(), p.end(), QStringLiteral("Törlés folyamatban")), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), QStringLiteral("3/3")), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), QStringLiteral("5/10")), p.end());
    EXPECT_NE(std::find(p.begin(), p.end(), QStringLiteral("Kész: 5 sor")), p.end());

    // After the job nothing was lost: the waiting input arrives.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.keys, 1);
    EXPECT_EQ(w.closes, 1);
    EXPECT_TRUE(queuedCallRan);
}

TEST(JobProgressTest, StepsWithinTheIntervalAreNotEachPainted)
{
    JobWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    PaintLog log;
    w.bar->installEventFilter(&log);
    ui::JobProgress job(&w);
    job.start(w.bar, 100000);
    for (int i = 0; i < 100000; ++i)
        job.advance(w.bar);
    // A row-by-row job paints a few times, not once a row.
    EXPECT_LT(log.painted.size(), 1000u);
    EXPECT_EQ(w.bar->value(), 100000);
}
