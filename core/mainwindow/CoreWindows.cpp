#include "core/mainwindow/CoreWindows.h"

#include "core/SplashProgress.h"
#include "core/help/TFormHelp10.h"
#include "core/help/TFormHelpWin.h"
#include "core/help/TFormJogszabaly.h"
#include "core/login/TFormConnect.h"
#include "core/mainwindow/TFormAbout.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormReadMe.h"
#include "core/mainwindow/TFormServerDown.h"
#include "core/mainwindow/TFormUpdate_Stop.h"
#include "core/startup/WindowTable.h"

namespace zenka {

namespace {
template <class W>
QWidget *make()
{
    return new W;
}

// The shared preview of the printouts: each print opens a preview window of its
// own, so the start-up makes no window here; its creation is the splash step.
QWidget *previewSlot()
{
    StepSplashWindowProgress();
    return nullptr;
}
} // namespace

void registerCoreWindows()
{
    registerWindowFactory("TFormFomenu", &make<TFormFomenu>);
    registerWindowFactory("TFormConnect", &make<TFormConnect>);
    registerWindowFactory("TfrmNetScapePreview", &previewSlot);
    registerWindowFactory("TFormAbout", &make<TFormAbout>);
    registerWindowFactory("TFormReadMe", &make<TFormReadMe>);
    registerWindowFactory("TFormServerDown", &make<TFormServerDown>);
    registerWindowFactory("TFormUpdate_Stop", &make<TFormUpdate_Stop>);
    registerWindowFactory("TFormHelpWin", &make<TFormHelpWin>);
    registerWindowFactory("TFormJogszabaly", &make<TFormJogszabaly>);
    registerWindowFactory("TFormHelp10", &make<TFormHelp10>);
}

} // namespace zenka
