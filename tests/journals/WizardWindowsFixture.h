/*
 * Each test starts with a startup window and the wizard's four windows already created over a
 * temporary folder, with the shared import options at their defaults. SetUp takes the wizard's
 * entries out of the global creation table, and TearDown takes the windows down before it resets
 * what they share. A test calls writeOld when it needs the old folder, queues folder choices
 * before the click that opens a dialog, and checks the imported rows with count.
 */
#pragma once
// The migration wizard's windows made from the program's window table, on
// the real schema, with the field maps in the program folder and an old
// folder that the fixture builder writes.
#include "app/ProgramWindows.h"
#include "core/controls/TFormDirectoryDialog.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "journals/migration/ImportOptions.h"
#include "platform/system/ProgramLog.h"
#include "tests/support/OldEditionFolder.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QPushButton>
#include <QStringList>

namespace zenka::test {

class WizardWindowsFixture : public ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
        QString error;
        ASSERT_TRUE(writeImportMaps(programDir, &error)) << error.toStdString();
        // Just the path is set here; the folder's content comes with writeOld.
        oldDir = dir.path() + "/regi";
        ImportOptions() = {};
        registerProgramWindows();
        const QStringList wizard = {"TFormAdmin_Convert", "TFormAdmin_Convert_2", "TFormAdmin_Convert_All",
                                    "TFormAdmin_Convert_Dolgozo"};
        for (const WindowFactoryEntry &e : windowCreationTable())
            if (wizard.contains(QLatin1String(e.className)))
                table.push_back(e);
        // One entry from the member's initialiser and four from the creation table make 5; a
        // wizard class that is missing or registered twice stops the set-up here.
        ASSERT_EQ(table.size(), 5u);
        windows = std::make_unique<StartupWindows>();
        windows->create(table);
    }
    void TearDown() override
    {
        // The windows go first, while the options, the log path and the base fixture they were
        // created under still stand.
        windows.reset();
        ImportOptions() = {};
        system::ProgramLog::setPath({});
        ProgramWindowsFixture::TearDown();
    }

    void writeOld()
    {
        QString error;
        ASSERT_TRUE(old.write(oldDir, &error)) << error.toStdString();
    }
    // The next folder dialog chooses `folder`.
    void chooseInFolderDialog(const QString &folder)
    {
        // The handler runs later, when the dialog opens, so it holds its own copy of the folder.
        // Another kind of dialog makes the cast throw std::bad_cast.
        dialogs.modalHandlers.push_back([folder](QDialog &d) {
            auto &form = dynamic_cast<TFormDirectoryDialog &>(d);
            form.setDirectory(folder);
            form.SpeedButtonOk->click();
            return form.result();
        });
    }
    QString count(const QString &table, const QString &where = "true")
    {
        // Both arguments go into the SQL as they are; the default condition counts all rows.
        return scalar("SELECT count(*) FROM " + table + " WHERE " + where);
    }

    OldEditionFolder old;
    QString oldDir;
    // The main window's entry stands first, and SetUp appends the wizard's entries behind it.
    std::vector<WindowFactoryEntry> table{{"TFormFomenu", nullptr}};
    std::unique_ptr<StartupWindows> windows;
};

} // namespace zenka::test
