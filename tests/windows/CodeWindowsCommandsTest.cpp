// The main window opens the street table, the BNO codes and the surgeries
// from their commands to edit or browse, whatever a caller set before, and
// its e-mail icon opens the composer with an empty recipient; the pickers'
// trees hold the installed code lists.
#include "core/mainwindow/TFormFomenu.h"
#include "employers/codes/TFormFixdata_BNO.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "employers/codes/TFormTeaor.h"
#include "employers/codes/TFormUtcanevek.h"
#include "employers/mail/TFormEmail.h"
#include "core/templates/SelectModeBar.h"
#include "tests/support/OwnWindowTable.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace zenka;

namespace {
class CodeWindowsCommandsTest : public test::ProgramWindowsFixture {};
} // namespace

TEST_F(CodeWindowsCommandsTest, CommandsOpenTheCodeWindowsToEditAndTheMailIconWithAnEmptyRecipient)
{
    // The windows come from a window table, as in the program.
    test::OwnWindowTable windows{{test::windowEntry<TFormUtcanevek>(), test::windowEntry<TFormFixdata_BNO>(),
                                  test::windowEntry<TFormFixdata_Rendelok>(), test::windowEntry<TFormEmail>()}};
    TFormUtcanevek &streets = windows.window<TFormUtcanevek>();
    TFormFixdata_BNO &bno = windows.window<TFormFixdata_BNO>();
    TFormFixdata_Rendelok &surgeries = windows.window<TFormFixdata_Rendelok>();
    TFormEmail &mail = windows.window<TFormEmail>();
    TFormFomenu m;
    m.TimerServerDown.stop();
    // Callers used them as pickers before.
    streets.SelectMode = bno.SelectMode = surgeries.SelectMode = true;

    struct Opened {
        QDialog *window = nullptr;
        bool editorsOrBrowse = false;
    };
    std::vector<Opened> opened;
    auto record = [&](QDialog &d) {
        d.show();
        bool shown = false;
        if (&d == &streets)
            shown = streets.PanelAlap->isVisible() && !streets.selectBar->PanelSelect->isVisible();
        else if (&d == &surgeries)
            shown = surgeries.PanelAlap->isVisible() && !surgeries.selectBar->PanelSelect->isVisible();
        else if (&d == &bno)
            shown = !bno.SpeedButtonPost->isVisible();
        opened.push_back({&d, shown});
        d.hide();
        return int(QDialog::Rejected);
    };
    for (const char *action : {"ActionUtca", "ActionBNO", "ActionRendelok"}) {
        SCOPED_TRACE(action);
        dialogs.modalHandlers.push_back(record);
        m.setCommandEnabled(action, true);
        m.runCommand(action);
    }
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].window, &streets);
    EXPECT_EQ(opened[1].window, &bno);
    EXPECT_EQ(opened[2].window, &surgeries);
    for (const Opened &o : opened)
        EXPECT_TRUE(o.editorsOrBrowse) << o.window->objectName().toStdString();
    EXPECT_FALSE(streets.SelectMode || bno.SelectMode || surgeries.SelectMode);

    // The partner register kept its partner's address the last time.
    mail.toEdit->setText("partner@ceg.hu");
    mail.KeepRecipient = true;
    QString recipient = "?";
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        EXPECT_EQ(&d, &mail);
        d.show();
        recipient = mail.toEdit->text();
        d.hide();
        return int(QDialog::Rejected);
    });
    m.emailIcon->click();
    EXPECT_TRUE(recipient.isEmpty());
}

TEST_F(CodeWindowsCommandsTest, ThePickersTreesHoldTheInstalledLists)
{
    // BNO: the list has no 3-character categories, so its 4-character codes
    // hang under one node per 3-character group, which shows the code alone.
    TFormFixdata_BNO bno;
    const int codes = scalar("select count(*) from fixdata_bno where length(bno) = 4").toInt();
    const int groups = scalar("select count(distinct left(bno, 3)) from fixdata_bno where length(bno) = 4").toInt();
    EXPECT_EQ(int(bno.nodes().size()), codes + groups);
    EXPECT_EQ(bno.codeTree->topLevelItemCount(), groups);
    ASSERT_GT(bno.codeTree->topLevelItemCount(), 0);
    const QTreeWidgetItem *first = bno.codeTree->topLevelItem(0);
    EXPECT_EQ(first->text(0), "A00");
    ASSERT_GT(first->childCount(), 0);
    EXPECT_EQ(first->child(0)->text(0), "A000 Cholera (Vibrio cholerae 01, cholera biovariáns okozta)");
    // TEÁOR: 88 divisions with their 272 groups and 615 classes.
    TFormTeaor teaor;
    EXPECT_EQ(teaor.codeTree->topLevelItemCount(), 88);
    EXPECT_EQ(teaor.nodes().size(), 88u + 272u + 615u);
}
