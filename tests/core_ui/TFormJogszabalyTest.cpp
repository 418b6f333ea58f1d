// The legislation window opens its start page in the desktop's browser; its
// help button, like any hand-built window's, shows its topic; the notice
// window's fixed text.
#include "core/AppSettings.h"
#include "core/help/TFormHelp10.h"
#include "core/help/TFormJogszabaly.h"
#include "platform/system/Desktop.h"
#include "tests/core_ui/HelpFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zenka;
using namespace zenka::test;

namespace {

// Checks what the legislation window hands to the desktop's browser and what it tells the user.
// The host comes from defaults.ini in the program folder, which the fixture points at a temporary
// directory, so a test writes that file before it builds the window. The recording desktop keeps
// the addresses instead of starting a browser, and its result decides whether opening counts as
// successful. The last test only reads the fixed text of the notice window.
class TFormJogszabalyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings() = {};
        AppSettings().ProgramDir = folder.path() + "/";
    }
    void TearDown() override { AppSettings() = {}; }

    void writeDefaults(const QByteArray &content)
    {
        // The file is closed when the helper returns, so its content is on disk before a window
        // reads it. A failed ASSERT leaves only this helper, not the calling test.
        QFile f(folder.path() + "/defaults.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QTemporaryDir folder;
    system::RecordingDesktop desktop;
};

TEST_F(TFormJogszabalyTest, ShowingAndTheHomeButtonOpenTheStartPageInTheBrowser)
{
    writeDefaults("[Defaults]\nLegislationServer=jogszabaly.example\n");
    TFormJogszabaly window;
    window.show();
    // The configured host supplies only the middle part; the scheme and the path are put around
    // it.
    const QUrl start("http://jogszabaly.example/elemek/netjogszabalyok/start.htm");
    ASSERT_EQ(desktop.opened, QList<QUrl>{start});
    EXPECT_TRUE(window.LabelInfo->text().contains(start.toString()));
    QTest::mouseClick(window.ButtonHome, Qt::LeftButton);
    // One opening came from showing the window, the second from the button.
    EXPECT_EQ(desktop.opened.size(), 2);
    QTest::mouseClick(window.ButtonClose, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());

    desktop.result = false;   // no browser
    window.show();
    EXPECT_TRUE(window.LabelInfo->text().contains("nem nyitotta meg"));
}

TEST_F(TFormJogszabalyTest, WithoutAHostNothingIsOpened)
{
    writeDefaults("[Defaults]\nLegislationServer=\n");
    TFormJogszabaly window;
    window.show();
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(window.LabelInfo->text().contains("nincs beállítva"));
}

TEST_F(TFormJogszabalyTest, TheHelpButtonShowsTopic50)
{
    HelpFixture help;
    // The handle has to stay alive during the test, since the button shows this very window.
    auto helpWindow = help.makeWindow();
    TFormJogszabaly window;
    window.show();
    QTest::mouseClick(window.SpeedButtonHelp, Qt::LeftButton);
    EXPECT_TRUE(helpWindow->isVisible());
    EXPECT_EQ(helpWindow->HelpContextNo, 50);
}

TEST(TFormHelp10Test, TheNoticeKeepsItsLinesAsWritten)
{
    TFormHelp10 notice;
    EXPECT_EQ(notice.windowTitle(), "Jogszabályváltozás");
    const QStringList lines = notice.LabelBody->text().split('\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[6], "soron kívül jelenteni. ");
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_TRUE(lines[11].isEmpty());
    EXPECT_EQ(lines[13], "munkavállalókat, továbbá tevékenysége megkezdését, megszüntetését, szünetelését.");
    EXPECT_TRUE(notice.LabelHeading->text().endsWith("351/2010. (XII.30.) Korm. rendelet) "));
}

} // namespace
