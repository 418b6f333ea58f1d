// The program's application object: an exception that escapes an event
// handler is logged and shown, and the message loop goes on.
#include "core/startup/Application.h"
#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// A widget whose painting fails every time.
class FailingPaint : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        throw std::runtime_error("A rajzolás nem sikerült");
    }

public:
    int paints = 0;
};

} // namespace

TEST(Application, AnExceptionEscapingAnEventHandlerIsReportedAndTheLoopGoesOn)
{
    ASSERT_TRUE(qobject_cast<Application *>(qApp)) << "the tests run on the program's application object";
    ui::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    system::ProgramLog::setPath(dir.path() + "/zenkanet.log");

    // A button's handler, and a timer's handler run by the message loop.
    QPushButton button("Mentés");
    QObject::connect(&button, &QPushButton::clicked, [] { throw db::DbError("A mentés nem sikerült"); });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTimer::singleShot(0, [] { throw std::runtime_error("Az időzítő hibája"); });
    QTimer::singleShot(0, [] { db::abortOperation(); });
    bool ranAfter = false;
    QTimer::singleShot(0, [&] { ranAfter = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranAfter; })) << "the loop went on";
    EXPECT_EQ(dialogs.texts(), QStringList({"A mentés nem sikerült", "Az időzítő hibája"}))
        << "the deliberate abort shows nothing";

    // Painting that fails is only logged: a box would be followed by the next paint.
    FailingPaint widget;
    widget.resize(50, 50);
    widget.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.paints > 0; }));
    widget.repaint();
    EXPECT_EQ(dialogs.shown.size(), 2u);

    QFile log(system::ProgramLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    for (const char *line : {"A mentés nem sikerült", "Az időzítő hibája", "A művelet megszakítva", "A rajzolás nem sikerült"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    system::ProgramLog::setPath({});
}
