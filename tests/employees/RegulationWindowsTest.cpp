// The fixed-text windows of the examinations and the register, reached
// through the program's window table as their openers reach them.
#include "core/help/FixedTextWindow.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/Startup.h"
#include "employees/EmployeeWindows.h"
#include "employees/RegulationWindows.h"
#include "tests/employees/EmployeeFixture.h"

#include <QLabel>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// Checks the fixed-text windows for caption, text, scrolling and closing, and the note behind the
// register's status button. The tests register the employee windows and then have StartupWindows
// create them from the creation table; only after both steps does a lookup by class name find a
// window to work on. The lookup gives nullptr for a window of another type, so the first two tests
// assert on it before using it. The last test clicks the real button instead and reads the note in
// a queued modal handler.
FixedTextWindow *programWindow(const char *className)
{
    return qobject_cast<FixedTextWindow *>(findProgramWindow(QString::fromLatin1(className)));
}

} // namespace

TEST(RegulationWindows, EachOpensThroughTheTableAndEscClosesIt)
{
    registerEmployeeWindows();
    StartupWindows windows;
    windows.create(windowCreationTable());
    const struct {
        const char *className, *caption;
        bool scrolling;
    } expected[] = {
        {"TFormHelp1", "Fokozott pszichés terheléssel járó tevékenységek", false},
        {"TFormHelp2", "Pszichoszociális kóroki tényezők hatásának kitett munkavállalók", false},
        {"TFormHelp3", "Járványügyi érdekből kiemelt munkakörök, tevékenységek", false},
        {"TFormHelp4", "Fokozottan baleseti veszélyekkel járó munkakörök, tevékenységek", false},
        {"TFormHelp5", "33/1998. (VI. 24.) NM rendelet", false},
        {"TFormHelp9", "BMI (testtömeg-index)", false},
        {"TFormHelp16", "Státusz", true},
        {"TFormHelp17", "Fokozott pszichés terhelésnek kitett munkavállalók ", true},
        {"TFormHelp18", "Engedélyek típusa", true},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.className);
        FixedTextWindow *w = programWindow(e.className);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.caption));
        // A window without scrolling has no text box at all, so the null check alone tells the two
        // kinds apart.
        EXPECT_EQ(w->textBox() != nullptr, e.scrolling);
        EXPECT_FALSE(w->shownText().isEmpty());
        w->show();
        QApplication::setActiveWindow(w);
        // The window must be active before the key is sent, otherwise Esc might not act on it and
        // the visibility check would fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
    // The machine groups under the window's own heading, their section first in the text.
    EXPECT_EQ(programWindow("TFormHelp18")->headingLabel()->text(), "Engedélyek típusa");
    EXPECT_TRUE(programWindow("TFormHelp18")->shownText().startsWith("7.3. Gépcsoportok szakmairányonként"));
    // The body-mass index table as printed, under its heading.
    const QString bmi = programWindow("TFormHelp9")->shownText();
    EXPECT_TRUE(bmi.contains("Testtömeg-index (Body Mass Index) áttekintő táblázat:"));
    EXPECT_TRUE(bmi.contains("33 - 45 \n32 - 45 \nNagyon túlsúlyos ")) << bmi.toStdString();
    // The epidemic areas of the window are the check boxes' areas, in order.
    EXPECT_TRUE(programWindow("TFormHelp3")->shownText().contains("\n9. Nagy-, közép- és kisüzemű gyógyszergyártás"));
}

TEST(RegulationWindows, ARichTextWindowOpensAtTheTopOfItsTextAfterScrolling)
{
    registerEmployeeWindows();
    StartupWindows windows;
    windows.create(windowCreationTable());
    FixedTextWindow *w = programWindow("TFormHelp18");
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QScrollBar *bar = w->textBox()->verticalScrollBar();
    // The text has to be longer than the box. With a maximum of 0 the bar could not leave the top,
    // and the final checks would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    // Cursor and scroll bar are both moved off 0, because the reopened window has to reset the two
    // separately.
    w->textBox()->moveCursor(QTextCursor::End);
    bar->setValue(bar->maximum());
    QTest::keyClick(w, Qt::Key_Escape);
    w->show();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(w->textBox()->textCursor().position(), 0);
    w->hide();
}

namespace {
class RegisterStatusNote : public test::EmployeeFixture {};
} // namespace

TEST_F(RegisterStatusNote, TheStatusButtonShowsTheSevenLineNote)
{
    registerEmployeeWindows();
    StartupWindows windows;
    windows.create(windowCreationTable());
    TFormDolgozok &w = open();
    QString name;
    QStringList lines;
    // The handler must be queued before the click: it runs while the click is being handled and
    // fills name and lines by reference.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        name = d.objectName();
        if (auto *note = qobject_cast<FixedTextWindow *>(&d))
            lines = note->shownText().split('\n');
        return int(QDialog::Rejected);
    });
    w.statusHelpButton->click();
    EXPECT_EQ(name, "FormHelp16");
    // Stops the test before first() and last() touch an empty list, which is what a dialog of
    // another type would leave.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines.first(), "A beírt dátumoknak csak a program működése szempontjából van ");
    EXPECT_EQ(lines.last(), "évben történt vizsgálata, akkor csak a következő évben léptessük ki!");
}
