// The options dialog: a round trip through the settings file, the refused
// page sizes that leave everything as it was, and the switches that apply
// at once.
#include "core/options/TFormOptions.h"
#include "platform/ui/DBCheckBox.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

using namespace zenka;

namespace {

// Fixture that gives each test a saved settings file, one owner row with forgalminaplo false, two
// printer names and a dialog already on screen. The tests work the controls through win, a plain
// pointer to the dialog that made owns, and then compare three places: AppSettings() in memory,
// the settings file and the database.
class TFormOptionsTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        addUser("tesztelek", true);
        database.exec("INSERT INTO tulajdonos (nev, naploszam, forgalminaplo) VALUES ('Praxis', 1, false)");
        printers.names = {"PDF", "Iroda"};
        MainTableType &s = AppSettings();
        s.Password = "titkos";
        s.PrintPerPage = "Igen";
        s.Printer = "PDF";
        s.Picture = "0";
        s.FormColor = 0x00112233;
        // Saved before the dialog is built, so the file already holds these values when a test
        // starts. A failed save ends SetUp here, and gtest then skips the test body.
        ASSERT_TRUE(SaveSettings());
        made = std::make_unique<TFormOptions>();
        win = made.get();
        showWindow(*win);
    }
    void TearDown() override
    {
        // The dialog goes before the base fixture is torn down, so it does not outlive what the
        // base provides.
        made.reset();
        UserWindowsFixture::TearDown();
    }
    QByteArray settingsFile()
    {
        QFile f(settingsFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void typeLimit(const QString &text)
    {
        // Selecting everything makes the typed text replace the old limit. With 50 in the edit,
        // typing 75 would otherwise add to it.
        win->EditLimit->setFocus();
        win->EditLimit->selectAll();
        test::typeText(win->EditLimit, text);
    }
    std::unique_ptr<TFormOptions> made;
    TFormOptions *win = nullptr;
};

TEST_F(TFormOptionsTest, SavedValuesComeBackFromTheSettingsFile)
{
    EXPECT_TRUE(win->EditPassword->text().isEmpty());   // the database password is never loaded
    EXPECT_FALSE(win->SpeedButtonSave->isEnabled());
    typeLimit("75");
    win->ComboBoxPrinter->setCurrentText("Iroda");
    win->SpeedButtonDefaultColors->click();
    // The scripted answer for the colour dialog that the double click opens. The default colours
    // were applied before it, so this one sample differs from them on saving.
    dialogs.nextColor = "#102030";
    QTest::mouseDClick(win->ColorSamples[2], Qt::LeftButton);
    win->DBCheckBoxForgalmi->click();
    key(win->EditLimit, Qt::Key_F2);
    EXPECT_TRUE(dialogs.shown.size() == 1 && dialogs.shown[0].kind == "color") << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(win->SpeedButtonSave->isEnabled());
    EXPECT_EQ(scalar("select forgalminaplo::text from tulajdonos"), "true");

    // Memory is wiped so that the values checked below can only come from the file. The reset
    // clears ProgramDir too, so it is put back before loading.
    AppSettings() = {};
    AppSettings().ProgramDir = programDir;
    ASSERT_TRUE(LoadSettings());
    const MainTableType &s = AppSettings();
    EXPECT_EQ(s.LimitNum, 75);
    EXPECT_EQ(s.Printer, "Iroda");
    EXPECT_EQ(s.PrintPerPage, "Igen");   // kept, though no control shows it
    EXPECT_EQ(s.Picture, "0");
    EXPECT_EQ(s.FormColor, TFormOptions::DefaultColors()[0]);
    // Colours are stored with blue in the high byte: #102030 has red 10, green 20 and blue 30,
    // which gives 0x00302010.
    EXPECT_EQ(s.GridColor, 0x00302010);
    EXPECT_EQ(s.Password, "titkos");   // not overwritten by the empty edit
}

// Each bad limit is entered together with a valid change of printer, colour and switch, to show
// that a refusal takes none of them. 0 and 10001 lie just outside the range, and "abc" is no
// number at all.
TEST_F(TFormOptionsTest, APageSizeOutsideOneToTenThousandIsRefusedWithNothingTaken)
{
    const QByteArray before = settingsFile();
    for (const char *typed : {"0", "abc", "10001", "-5"}) {
        SCOPED_TRACE(typed);
        // Emptied each round, so the message found below belongs to this value and not to an
        // earlier one.
        dialogs.shown.clear();
        typeLimit(typed);
        win->ComboBoxPrinter->setCurrentText("Iroda");
        dialogs.nextColor = "#102030";
        QTest::mouseDClick(win->ColorSamples[0], Qt::LeftButton);
        win->DBCheckBoxForgalmi->click();
        key(win->EditLimit, Qt::Key_F2);
        EXPECT_TRUE(dialogs.sawText("A sorlimit 1 és 10000 közötti egész szám lehet!"));
        EXPECT_EQ(settingsFile(), before);
        EXPECT_EQ(AppSettings().LimitNum, 50);
        EXPECT_EQ(AppSettings().Printer, "PDF");
        EXPECT_EQ(AppSettings().FormColor, 0x00112233);
        EXPECT_EQ(scalar("select forgalminaplo::text from tulajdonos"), "false");
        // The click left an edit pending on the shared owner row. Cancelling it lets the next
        // round's click start again from the stored false.
        DM().ZQueryTulajdonos.cancel();
    }
}

TEST_F(TFormOptionsTest, LeavingWithoutSavingDropsTheOwnerSwitchsPendingEdit)
{
    db::Query &owner = DM().ZQueryTulajdonos;
    for (const char *how : {"Esc", "Kilépés"}) {
        SCOPED_TRACE(how);
        // The previous round's exit hid the window, so it has to be shown again.
        showWindow(*win);
        win->DBCheckBoxForgalmi->click();
        // Without an open edit here, the checks below would pass without showing that leaving
        // drops it.
        ASSERT_TRUE(owner.isEditing());
        if (QLatin1String(how) == QLatin1String("Esc"))
            key(win->EditLimit, Qt::Key_Escape);
        else
            win->SpeedButtonExit->click();
        EXPECT_FALSE(win->isVisible());
        EXPECT_FALSE(owner.isEditing());
        EXPECT_FALSE(owner.fieldByName("forgalminaplo").asBoolean());
        // Another save of the shared row writes nothing of it.
        owner.edit();
        owner.fieldByName("telefon").setAsString("06-1-111-2222");
        owner.post();
        EXPECT_EQ(scalar("select forgalminaplo::text from tulajdonos"), "false");
    }
}

TEST_F(TFormOptionsTest, TheLimitSwitchAndTheDefaultColoursApplyAtOnceEvenWhenLeftWithEsc)
{
    ASSERT_TRUE(win->CheckBoxLimit->isChecked());
    // The box is the reverse of NoLimit: checked means the limit holds, so unchecking it turns
    // NoLimit on.
    win->CheckBoxLimit->click();
    EXPECT_TRUE(AppSettings().NoLimit);
    win->SpeedButtonDefaultColors->click();
    EXPECT_EQ(AppSettings().FormColor, TFormOptions::DefaultColors()[0]);
    key(win->EditLimit, Qt::Key_Escape);
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(AppSettings().FormColor, TFormOptions::DefaultColors()[0]);
    // The file holds colours as decimal numbers, so 0x00112233 is looked for as 1122867. Finding
    // it shows that Esc kept the new colours in memory without writing them to the file.
    EXPECT_TRUE(settingsFile().contains(QByteArray::number(0x00112233)));
}

} // namespace
