/*
 * Checks the folder chooser: the TDirectoryDialog component and the TFormDirectoryDialog window
 * that its Execute() shows. A test first queues a handler with whenShown, then calls Execute();
 * the handler drives the window and returns the dialog's result. On acceptance Execute() returns
 * true and Directory holds the chosen folder, otherwise Directory stays as it was. The last choice
 * is also kept for the whole program, so the fixture clears it and sets the current folder before
 * each test.
 */
#include "core/controls/TFormDirectoryDialog.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// Runs each test in a folder tree of its own: <tmp>/Adat/Mentes and <tmp>/Adat/Masik.
class DirectoryDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(tmp.path()).mkpath("Adat/Mentes"));
        ASSERT_TRUE(QDir(tmp.path()).mkpath("Adat/Masik"));
        // Must be read before setCurrent below, as TearDown goes back to it.
        previous = QDir::currentPath();
        // The temporary path may lead through a symbolic link while the current folder is reported
        // resolved, so the expected paths are built from the resolved form.
        adat = QDir(tmp.path()).canonicalPath() + "/Adat";
        QDir::setCurrent(adat + "/Mentes");
        TDirectoryDialog::programLastFolder().clear();   // each test starts as the program does
    }
    // Leaves the temporary tree before the tmp member deletes it; otherwise the process would
    // stand in a folder that is gone.
    void TearDown() override { QDir::setCurrent(previous); }

    // Drives the window shown by the next Execute.
    void whenShown(std::function<int(TFormDirectoryDialog &)> handler)
    {
        // The handler is copied into the queue because it runs only later, inside Execute(). If
        // another kind of dialog turns up, the test fails and the dialog is answered as rejected,
        // so nothing hangs.
        dialogs.modalHandlers.push_back([handler](QDialog &d) {
            auto *form = dynamic_cast<TFormDirectoryDialog *>(&d);
            EXPECT_NE(form, nullptr);
            return form ? handler(*form) : int(QDialog::Rejected);
        });
    }

    QTemporaryDir tmp;
    QString previous;
    QString adat;
    ui::ScriptedDialogs dialogs;
    TDirectoryDialog component;
};

} // namespace

TEST_F(DirectoryDialog, OpensOnTheCurrentFolderAndGivesBackTheChoice)
{
    whenShown([&](TFormDirectoryDialog &form) {
        EXPECT_EQ(form.windowTitle(), "Könyvtár választás");
        EXPECT_EQ(form.directory(), adat + "/Mentes");
        EXPECT_EQ(form.pathLabel->text(), adat + "/Mentes");
        form.SpeedButtonUp->click();
        EXPECT_EQ(form.pathLabel->text(), adat);
        form.SpeedButtonOk->click();
        // The click on the button has already set the result; the handler only passes it on to
        // Execute().
        return form.result();
    });
    EXPECT_TRUE(component.Execute());
    EXPECT_EQ(component.Directory, adat);
}

TEST_F(DirectoryDialog, ClosingWithoutChoiceKeepsThePreviousFolder)
{
    component.Directory = "/elozo";
    whenShown([](TFormDirectoryDialog &form) {
        // Moves away from the starting folder first, so that closing has a changed path to throw
        // away.
        form.SpeedButtonUp->click();
        form.reject();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(component.Execute());
    EXPECT_EQ(component.Directory, "/elozo");
}

TEST_F(DirectoryDialog, RootKeepsItsSeparatorAndUpStaysThere)
{
    whenShown([](TFormDirectoryDialog &form) {
        // Elsewhere a folder has no separator at its end, but for the root the separator is the
        // whole path and must not be cut off.
        form.SpeedButtonRoot->click();
        EXPECT_EQ(form.directory(), "/");
        form.SpeedButtonUp->click();
        EXPECT_EQ(form.directory(), "/");
        form.SpeedButtonOk->click();
        return form.result();
    });
    EXPECT_TRUE(component.Execute());
    EXPECT_EQ(component.Directory, "/");
}

TEST_F(DirectoryDialog, ListShowsTheChainAndOpensASubfolder)
{
    whenShown([&](TFormDirectoryDialog &form) {
        form.SpeedButtonUp->click();  // on Adat
        QListWidget *list = form.folderList;
        QStringList paths;
        for (int i = 0; i < list->count(); ++i)
            paths << list->item(i)->data(Qt::UserRole).toString();
        // the chain from the root to Adat, then its subfolders in name order
        EXPECT_EQ(paths.first(), "/");
        // The current row marks the open folder within the chain, here the row just above its two
        // subfolders.
        EXPECT_EQ(paths.at(list->currentRow()), adat);
        EXPECT_EQ(paths.mid(paths.size() - 2), (QStringList{adat + "/Masik", adat + "/Mentes"}));
        // The signal is sent directly, without a mouse or key event. The last two rows are Masik
        // and Mentes, so the row at count - 2 is Masik.
        emit list->itemActivated(list->item(list->count() - 2));
        EXPECT_EQ(form.directory(), adat + "/Masik");
        form.SpeedButtonOk->click();
        return form.result();
    });
    EXPECT_TRUE(component.Execute());
    EXPECT_EQ(component.Directory, adat + "/Masik");
}

TEST_F(DirectoryDialog, AppliesTheComponentsColoursAndHints)
{
    EXPECT_EQ(component.Color, QColor(0xF7, 0xF0, 0xBB));
    EXPECT_EQ(component.DirColor, QColor(0xF3, 0xF3, 0xE0));
    // The colours and the hint switch are set before Execute(), and the handler then finds them on
    // the window.
    component.Color = Qt::red;
    component.DirColor = Qt::blue;
    component.ShowHint = true;
    whenShown([](TFormDirectoryDialog &form) {
        EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::red));
        EXPECT_EQ(form.folderList->palette().color(QPalette::Base), QColor(Qt::blue));
        EXPECT_EQ(form.driveCombo->palette().color(QPalette::Base), QColor(Qt::blue));
        EXPECT_EQ(form.SpeedButtonUp->toolTip(), "Egy szintel fentebb");
        EXPECT_EQ(form.SpeedButtonRoot->toolTip(), "Gyökér könyvtárba ugrás");
        EXPECT_TRUE(form.SpeedButtonOk->font().bold());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(component.Execute());
}

// The dialog opens on the folder chosen last and takes a typed path: Enter
// opens it, "Kiválasztás" takes it; a folder that does not exist is refused.
TEST_F(DirectoryDialog, OpensOnTheLastChoiceAndTakesATypedPath)
{
    // Differs from the current folder, which is Mentes, so opening on Masik shows that the
    // component's own Directory goes first.
    component.Directory = adat + "/Masik";
    whenShown([&](TFormDirectoryDialog &form) {
        EXPECT_EQ(form.directory(), adat + "/Masik");
        form.pathLabel->setText(adat + "/nincs");
        QTest::keyClick(form.pathLabel, Qt::Key_Return);
        // Enter on a missing folder changes nothing: the window stays on Masik and the typed text
        // is replaced by that path. The message is checked after Execute().
        EXPECT_EQ(form.directory(), adat + "/Masik");
        EXPECT_EQ(form.pathLabel->text(), adat + "/Masik");
        form.pathLabel->setText(adat);
        QTest::keyClick(form.pathLabel, Qt::Key_Return);
        EXPECT_EQ(form.directory(), adat);
        // No Enter this time: the button itself must take over the typed path, or the result would
        // be Adat.
        form.pathLabel->setText(adat + "/Mentes");
        form.SpeedButtonOk->click();
        return form.result();
    });
    EXPECT_TRUE(component.Execute());
    EXPECT_EQ(component.Directory, adat + "/Mentes");
    EXPECT_TRUE(dialogs.sawText("A megadott könyvtár nem létezik!"));

    component.Directory = adat + "/torolt";   // gone since: the current folder
    whenShown([&](TFormDirectoryDialog &form) {
        EXPECT_EQ(form.directory(), adat + "/Mentes");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(component.Execute());
}

// A fresh dialog (the imports make one per click) opens on the folder chosen
// last in any folder dialog of the program.
TEST_F(DirectoryDialog, AFreshDialogOpensOnTheProgramsLastChoice)
{
    whenShown([&](TFormDirectoryDialog &form) {
        form.pathLabel->setText(adat + "/Masik");
        QTest::keyClick(form.pathLabel, Qt::Key_Return);
        form.SpeedButtonOk->click();
        return form.result();
    });
    ASSERT_TRUE(component.Execute());
    // Its Directory is empty and the current folder is Mentes, so opening on Masik can only come
    // from the choice kept for the whole program.
    TDirectoryDialog fresh;
    whenShown([&](TFormDirectoryDialog &form) {
        EXPECT_EQ(form.directory(), adat + "/Masik");
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(fresh.Execute());
    EXPECT_TRUE(fresh.Directory.isEmpty()) << "closed without a choice: its own folder stays unset";
}
