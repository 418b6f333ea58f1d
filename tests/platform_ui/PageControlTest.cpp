// The page control's change of page while a control of the old page has the
// focus: the focus goes to the new page without passing through the other
// controls of the window.
#include "platform/ui/PageControl.h"
#include "tests/platform_ui/UiTestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zenka::ui;

namespace {

// Counts the focus-ins it receives, by reason.
class FocusCounter : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            reasons.push_back(static_cast<QFocusEvent *>(event)->reason());
        return false;
    }
    std::vector<Qt::FocusReason> reasons;
};

} // namespace

TEST(PageControlTest, ThePageChangeHandsTheFocusToTheNewPageNotToTheNextControlOfTheWindow)
{
    QWidget w;
    auto *column = new QVBoxLayout(&w);
    auto *pages = new PageControl(&w);
    auto *first = new QLineEdit;
    auto *second = new QLineEdit;
    pages->addTab(first, "Első");
    pages->addTab(second, "Második");
    column->addWidget(pages);
    // The control after the pages in the focus chain (a list whose entry drops edits, say).
    auto *list = new QListWidget(&w);
    column->addWidget(list);
    FocusCounter counter;
    list->installEventFilter(&counter);
    zenka::uitest::showActive(w);

    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);
    pages->setCurrentIndex(1);
    EXPECT_TRUE(counter.reasons.empty()) << "the list got the focus on the way, reason " << int(counter.reasons.front());
    EXPECT_EQ(QApplication::focusWidget(), second);

    // A Tab still reaches the list; hiding the whole window leaves the focus alone.
    QTest::keyClick(second, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(counter.reasons, std::vector<Qt::FocusReason>{Qt::TabFocusReason});
    second->setFocus();
    w.hide();
    EXPECT_EQ(w.focusWidget(), second);
}
