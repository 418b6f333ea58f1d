/*
 * Switches a register window between picking and editing by hiding or showing its editor panel and
 * navigator bar. No flag is kept for this: the hidden state of PanelAlap is the state, and the
 * canEdit condition reads it afresh at each question. FormShow sets the starting state from the
 * mode, and the two buttons then swap the panels and each other.
 */
#include "core/templates/SelectModeBar.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/templates/RecordWindow.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/UiErrors.h"

#include <QToolButton>

namespace zenka {

SelectModeBar::SelectModeBar(RecordWindow &window, const bool &selectMode, const QString &rightField)
    : QObject(&window), PanelSelect(window.topBar()),
      SpeedButtonUpRoll(window.declaredButton(QStringLiteral("SpeedButtonUpRoll"))),
      SpeedButtonDownroll(window.declaredButton(QStringLiteral("SpeedButtonDownroll"))), window_(window),
      selectMode_(selectMode), rightField_(rightField)
{
    connect(SpeedButtonUpRoll, &QToolButton::clicked, this, &SelectModeBar::SpeedButtonUpRollClick);
    connect(SpeedButtonDownroll, &QToolButton::clicked, this, &SelectModeBar::SpeedButtonDownrollClick);
    // Outside select mode the user's right is not asked here, only that the editors are shown.
    // Passing `this` as owner removes the entry together with the bar, so the lambda never
    // outlives what it captures.
    window.routines().canEdit.add([this] { return editorsShown() && (!selectMode_ || userHasRight()); }, this);
}

void SelectModeBar::FormShow()
{
    PanelSelect->setVisible(selectMode_);
    window_.PanelAlap->setVisible(!selectMode_);
    window_.DBNavPanel->setVisible(!selectMode_);
    SpeedButtonUpRoll->show();
    SpeedButtonDownroll->hide();
}

void SelectModeBar::SpeedButtonUpRollClick()
{
    if (!userHasRight()) {
        ui::showMessage(kNoRightText);
        return;
    }
    window_.PanelAlap->show();
    window_.DBNavPanel->show();
    SpeedButtonUpRoll->hide();
    SpeedButtonDownroll->show();
}

void SelectModeBar::SpeedButtonDownrollClick()
{
    window_.PanelAlap->hide();
    window_.DBNavPanel->hide();
    SpeedButtonDownroll->hide();
    SpeedButtonUpRoll->show();
}

// isHidden() tells only whether the panel itself was hidden, so the answer does not depend on the
// window being on screen; isVisible() would be false before the first showing.
bool SelectModeBar::editorsShown() const { return !window_.PanelAlap->isHidden(); }

bool SelectModeBar::userHasRight() const
{
    if (!hasDM())
        return false;
    // Starts at false, so a lookup that throws is reported by guarded and counts as no right.
    bool allowed = false;
    ui::guarded([&] { allowed = CurrentUserHasRight(rightField_); });
    return allowed;
}

} // namespace zenka
