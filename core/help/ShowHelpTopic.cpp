#include "core/help/ShowHelpTopic.h"

#include "core/help/TFormHelpWin.h"
#include "core/startup/ProgramWindow.h"
#include "platform/system/ProgramLog.h"

#include <QApplication>
#include <QWindow>

namespace zenka {

void ShowHelpTopic(int topic)
{
    auto *help = programWindow<TFormHelpWin>();
    if (!help) {
        system::ProgramLog::write(QStringLiteral("ShowHelpTopic"),
                                  QStringLiteral("Nincs súgó ablak a(z) %1. témakörhöz.").arg(topic));
        return;
    }
    help->HelpContextNo = topic;
    if (QWidget *caller = QApplication::activeWindow(); caller && caller != help) {
        help->Caller = caller;
        help->CallerFocus = QApplication::focusWidget();
    }
    // A modal window blocks every window that is not its own; the help window
    // is made the modal window's own for this showing, so it can be used beside it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == help)
        modal = nullptr;
    help->winId();
    if (QWindow *w = help->windowHandle())
        w->setTransientParent(modal ? modal->windowHandle() : nullptr);
    if (help->isVisible())
        help->ShowTopic();
    else
        help->show();
    help->raise();
    help->activateWindow();
}

} // namespace zenka
