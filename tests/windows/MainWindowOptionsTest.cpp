// The options the main window sets on the windows it opens reach the
// windows' own fields.
#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/WindowOptions.h"
#include "employers/codes/TFormFixdata_Vegyianyagok.h"
#include "platform/system/ProgramLog.h"
#include "tests/support/OwnWindowTable.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QApplication>
#include <QTest>

using namespace zenka;

namespace {

class MainWindowOptionsTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        system::ProgramLog::setPath(dir.filePath("zenkanet.log"));
    }
    void TearDown() override
    {
        system::ProgramLog::setPath({});
        ProgramWindowsFixture::TearDown();
    }
    QString log()
    {
        QFile f(dir.filePath("zenkanet.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

TEST_F(MainWindowOptionsTest, TheChemicalsCommandOpensTheRegisterForEditingAfterAPickerShowing)
{
    // The windows come from a window table, as in the program; the street
    // table's entry is a window without the option.
    test::OwnWindowTable windows{{test::windowEntry<TFormFixdata_Vegyianyagok>(),
                                  {"TFormUtcanevek", []() -> QWidget * {
                                       auto *d = new QDialog;
                                       d->setObjectName("FormUtcanevek");
                                       return d;
                                   }}}};
    TFormFixdata_Vegyianyagok &chemicals = windows.window<TFormFixdata_Vegyianyagok>();
    QWidget &other = *windows.windows().window("TFormUtcanevek");
    TFormFomenu m;
    m.TimerServerDown.stop();

    // The workplace survey showed it as its picker.
    chemicals.SelectMode = true;
    chemicals.show();
    ASSERT_TRUE(chemicals.PanelSelect->isVisible());
    chemicals.hide();

    bool editorsShown = false;
    bool selectBarShown = true;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        EXPECT_EQ(&d, &chemicals);
        d.show();
        editorsShown = chemicals.PanelAlap->isVisible() && chemicals.DBNavPanel->isVisible();
        selectBarShown = chemicals.PanelSelect->isVisible();
        d.hide();
        return int(QDialog::Rejected);
    });
    m.setCommandEnabled("ActionVegyi", true);
    m.runCommand("ActionVegyi");
    EXPECT_EQ(dialogs.modalCount, 1);
    EXPECT_FALSE(chemicals.SelectMode);
    EXPECT_TRUE(editorsShown);
    EXPECT_FALSE(selectBarShown);

    // A window that lacks an option gets no stray property; the log says so.
    m.setCommandEnabled("ActionUtca", true);
    m.runCommand("ActionUtca");
    EXPECT_EQ(dialogs.modalCount, 2);
    EXPECT_FALSE(other.property("SelectMode").isValid());
    EXPECT_TRUE(log().contains("A(z) FormUtcanevek ablaknak nincs SelectMode beállítása.")) << log().toStdString();
    EXPECT_FALSE(setHelpContextNo(&chemicals, 4));
    EXPECT_FALSE(chemicals.property("HelpContextNo").isValid());
}
