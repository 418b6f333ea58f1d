/*
 * Drives a window's keyboard rules with simulated key presses: Enter that moves the focus, keys
 * bound to actions with an optional condition, exceptions thrown by those actions, and F9 that
 * turns pages. The first three tests share a small window of five controls with a KeyRules object
 * on it, and read the result from the focus widget, from counters captured by reference, or from
 * the dialog texts and the log. The F9 test builds its own window around a PageControl.
 */
#include <QPlainTextEdit>
#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/PageControl.h"
#include "tests/platform_ui/UiTestSupport.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::ui;

namespace {

// Member order matters: w comes first so that the controls and keys can take it as their parent or
// window, and it is destroyed last, after keys. The controls are children of w, which deletes
// them.
struct Window {
    QWidget w;
    // Qt's default tab order is the order of creation, not that of the layout, so these
    // initialisers decide that second follows first.
    QLineEdit *first = new QLineEdit(&w);
    QLineEdit *second = new QLineEdit(&w);
    QPlainTextEdit *memo = new QPlainTextEdit(&w);
    QTableView *grid = new QTableView(&w);
    QLineEdit *last = new QLineEdit(&w);
    KeyRules keys{&w};
    Window()
    {
        auto *l = new QVBoxLayout(&w);
        for (QWidget *c : {static_cast<QWidget *>(first), static_cast<QWidget *>(second), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(grid), static_cast<QWidget *>(last)})
            l->addWidget(c);
        uitest::showActive(w);
    }
};

} // namespace

TEST(KeyRulesTest, EnterMovesToTheNextControlExceptInMemosAndGrids)
{
    Window win;
    win.first->setFocus();
    QTest::keyClick(win.first, Qt::Key_Return);
    EXPECT_EQ(win.w.focusWidget(), win.second);

    win.memo->setFocus();
    uitest::typeText(win.memo, "a");
    QTest::keyClick(win.memo, Qt::Key_Return);
    uitest::typeText(win.memo, "b");
    EXPECT_EQ(win.memo->toPlainText(), "a\nb") << "Enter in a memo makes a new line";
    EXPECT_EQ(win.w.focusWidget(), win.memo);

    win.grid->setFocus();
    QTest::keyClick(win.grid, Qt::Key_Return);
    EXPECT_EQ(win.w.focusWidget(), win.grid);

    // The flag is switched on a window already in use and has to count from the next Enter on.
    win.keys.enterAsTab = false;
    win.first->setFocus();
    QTest::keyClick(win.first, Qt::Key_Return);
    EXPECT_EQ(win.w.focusWidget(), win.first);
}

TEST(KeyRulesTest, BoundKeysRunAnywhereInTheWindowWhileTheirConditionHolds)
{
    Window win;
    int saves = 0;
    bool allowed = true;
    // Both lambdas capture by reference, so changing allowed later opens or blocks the key without
    // binding it again.
    win.keys.bind(Qt::Key_F2, [&] { ++saves; }, [&] { return allowed; });
    win.second->setFocus();
    QTest::keyClick(win.second, Qt::Key_F2);
    QTest::keyClick(win.memo, Qt::Key_F2);
    EXPECT_EQ(saves, 2);
    allowed = false;
    QTest::keyClick(win.second, Qt::Key_F2);
    EXPECT_EQ(saves, 2);
    win.keys.unbind(Qt::Key_F2);
    // With the condition true again, a count that stays at 2 can only come from the unbinding.
    allowed = true;
    QTest::keyClick(win.second, Qt::Key_F2);
    EXPECT_EQ(saves, 2);

    // Keys of another window are not this window's.
    QLineEdit elsewhere;
    int other = 0;
    win.keys.bind(Qt::Key_F5, [&] { ++other; });
    QTest::keyClick(&elsewhere, Qt::Key_F5);
    EXPECT_EQ(other, 0);
}

TEST(KeyRulesTest, AnErrorOfAKeyActionIsReportedAndTheWindowGoesOn)
{
    Window win;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // The log path is static, shared beyond this test, so it is set before any key can cause an
    // entry and cleared again at the end.
    system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
    int runs = 0;
    win.keys.bind(Qt::Key_F5, [&] {
        ++runs;
        throw db::DbError("A művelet nem sikerült");
    });
    win.keys.bind(Qt::Key_F6, [&] { ++runs; }, []() -> bool { throw std::runtime_error("Hibás feltétel"); });
    win.keys.bind(Qt::Key_F7, [] { db::abortOperation(); });
    win.first->setFocus();
    // F5 counts and throws twice, F6 throws in its condition before its action could count, and F7
    // aborts: four presses give 2 runs and three dialog texts.
    for (int key : {Qt::Key_F5, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
        QTest::keyClick(win.first, Qt::Key(key));
    EXPECT_EQ(runs, 2) << "an action whose condition fails does not run";
    EXPECT_EQ(dialogs.texts(), QStringList({"A művelet nem sikerült", "A művelet nem sikerült", "Hibás feltétel"}))
        << "the deliberate abort shows nothing";
    QFile log(system::ProgramLog::path());
    EXPECT_TRUE(log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains("A művelet megszakítva"))
        << "but it is logged, in Hungarian";
    // The temporary folder goes away with dir, so the path must not keep pointing into it.
    system::ProgramLog::setPath({});

    QTest::keyClick(win.first, Qt::Key_Return);
    EXPECT_EQ(win.w.focusWidget(), win.second) << "the window's keys go on working";
}

TEST(KeyRulesTest, F9MovesToTheNextPageAndWraps)
{
    QWidget w;
    KeyRules keys(&w);
    auto *pages = new PageControl(&w);
    auto *edit = new QLineEdit;
    pages->addTab(edit, "Első <F9>");
    pages->addTab(new QWidget, "Második <F9>");
    keys.setPageControl(pages);
    uitest::showActive(w);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F9);
    EXPECT_EQ(pages->currentIndex(), 1);
    QTest::keyClick(pages, Qt::Key_F9);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(pages->pageTabBar()->captionOffset(0), QPoint(4, 3)) << "the selected tab's caption sits lower";
    EXPECT_EQ(pages->pageTabBar()->captionOffset(1), QPoint(2, 2));

    // Hidden and disabled pages are stepped over, also when wrapping.
    pages->addTab(new QWidget, "Harmadik");
    pages->addTab(new QWidget, "Negyedik");
    pages->setTabVisible(1, false);
    pages->setTabEnabled(2, false);
    // Of the pages 0 to 3, page 1 is hidden and page 2 disabled, so F9 goes from 0 straight to 3,
    // and from there round to 0.
    QTest::keyClick(pages, Qt::Key_F9);
    EXPECT_EQ(pages->currentIndex(), 3);
    QTest::keyClick(pages, Qt::Key_F9);
    EXPECT_EQ(pages->currentIndex(), 0);
}
