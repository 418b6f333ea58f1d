// The signatories' window on the real schema: a signatory saved without a
// certificate number, and the row-limit bar counting the saved rows.
#include "core/users/TFormAlairas.h"
#include "platform/ui/RowLimitBar.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QLabel>
#include <QTest>

using namespace zenka;

namespace {

// Enters signatories as a user does, with Insert on the grid, typing in the row's edit and F2 to
// save, then checks the stored rows by SQL and the count on the row-limit bar. The rows stay in
// the table for the whole test, so the count of four comes from the names in the loop.
class TFormAlairasTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        addUser("tesztelek", true);
    }
};

TEST_F(TFormAlairasTest, ASignatoryWithoutCertificateNumberIsSavedAndCounted)
{
    TFormAlairas w;
    showWindow(w);
    // Nothing below can work on a closed list, so the test stops here and prints the dialogs shown
    // so far as the reason.
    ASSERT_TRUE(w.dataset().active()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "0");
    const char *names[] = {"Dr. Kiss Anna", "Dr. Nagy Béla", "Dr. Tóth Csilla", "Dr. Varga Dénes"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        w.DBGrid->setFocus();
        QTest::keyClick(w.DBGrid, Qt::Key_Insert);
        ASSERT_TRUE(w.dataset().isEditing());
        test::typeText(w.editor("nev"), QString::fromUtf8(name));
        QTest::keyClick(w.editor("nev"), Qt::Key_F2);
        EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join('|').toStdString();
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join('|').toStdString();
    // Asks for null, not for an empty text: an edit that was never touched must store no value.
    EXPECT_EQ(scalar("select count(*) from alairas where beosztas is null"), "4");
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "4");
    EXPECT_EQ(w.Panel_SzuresSav->Label_Of_Max->text(), "/ 1");

    // A number without a name is stored too: neither is required.
    QTest::keyClick(w.DBGrid, Qt::Key_Insert);
    test::typeText(w.editor("beosztas"), "12345");
    QTest::keyClick(w.editor("beosztas"), Qt::Key_F2);
    EXPECT_EQ(scalar("select count(*) from alairas where beosztas = '12345' and nev is null"), "1")
        << dialogs.texts().join('|').toStdString();
}

} // namespace
