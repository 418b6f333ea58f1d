/*
 * Ties window names to functions that construct them. Registration passes on only names and
 * function pointers, so a window's constructor runs when its factory is called, not here. The rest
 * of the program can then ask for a window by its text name, as the main window does with
 * window("TFormAbout").
 */
#include "core/mainwindow/CoreWindows.h"

#include "core/diary/TFormNaptar.h"
#include "core/help/TFormHelp10.h"
#include "core/help/TFormHelpWin.h"
#include "core/help/TFormJogszabaly.h"
#include "core/login/TFormConnect.h"
#include "core/mainwindow/TFormAbout.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormReadMe.h"
#include "core/mainwindow/TFormServerDown.h"
#include "core/mainwindow/TFormUpdate_Stop.h"
#include "core/options/TFormOptions.h"
#include "core/owner/TFormTulajdonos.h"
#include "core/startup/WindowTable.h"
#include "core/backup/TFormBackup.h"
#include "core/update/TFormUpdate_Cancel.h"
#include "core/update/TFormUpdate_Download.h"
#include "core/update/TFormUpdate_Ok.h"
#include "core/users/TFormAlairas.h"
#include "core/users/TFormCsere.h"
#include "core/users/TFormMainUser.h"
#include "core/users/TFormUser.h"
#include "core/users/TFormUser_Group.h"

namespace zenka {

namespace {
// Each instantiation is a plain function returning QWidget *, so unrelated window classes fit one
// table; W must derive from QWidget and be constructible without arguments.
template <class W>
QWidget *make()
{
    // No parent is passed, so ownership goes to the caller with the pointer.
    return new W;
}

// The shared preview of the printouts: each print opens a preview window of its
// own, so the start-up makes no window here; the table still steps the splash.
QWidget *previewSlot() { return nullptr; }
} // namespace

void registerCoreWindows()
{
    registerWindowFactory("TFormFomenu", &make<TFormFomenu>);
    registerWindowFactory("TFormConnect", &make<TFormConnect>);
    // This factory yields nullptr, so whoever calls it must accept a null window.
    registerWindowFactory("TfrmNetScapePreview", &previewSlot);
    registerWindowFactory("TFormAbout", &make<TFormAbout>);
    registerWindowFactory("TFormReadMe", &make<TFormReadMe>);
    registerWindowFactory("TFormServerDown", &make<TFormServerDown>);
    registerWindowFactory("TFormUpdate_Stop", &make<TFormUpdate_Stop>);
    registerWindowFactory("TFormUpdate_Cancel", &make<TFormUpdate_Cancel>);
    // ActionUpdateExecute() casts the window of this name to TFormUpdate_Download and returns
    // silently if that fails, so name and class must stay paired.
    registerWindowFactory("TFormUpdate_Download", &make<TFormUpdate_Download>);
    registerWindowFactory("TFormUpdate_Ok", &make<TFormUpdate_Ok>);
    // FormClose() looks this name up for the backup at closing; under another name or class that
    // backup would be skipped without a message.
    registerWindowFactory("TFormBackup", &make<TFormBackup>);
    registerWindowFactory("TFormNaptar", &make<TFormNaptar>);
    registerWindowFactory("TFormUser_Group", &make<TFormUser_Group>);
    registerWindowFactory("TFormUser", &make<TFormUser>);
    registerWindowFactory("TFormCsere", &make<TFormCsere>);
    registerWindowFactory("TFormOptions", &make<TFormOptions>);
    registerWindowFactory("TFormTulajdonos", &make<TFormTulajdonos>);
    registerWindowFactory("TFormAlairas", &make<TFormAlairas>);
    registerWindowFactory("TFormMainUser", &make<TFormMainUser>);
    registerWindowFactory("TFormHelpWin", &make<TFormHelpWin>);
    registerWindowFactory("TFormJogszabaly", &make<TFormJogszabaly>);
    registerWindowFactory("TFormHelp10", &make<TFormHelp10>);
}

} // namespace zenka
