/*
 * Builds a panel that starts hidden, appears through openWith and hides itself when its edit loses
 * the focus or the button is clicked. The panel watches the edit through an event filter and
 * passes its text changes on as its own signal.
 */
#include "platform/ui/FindPanel.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace zenka::ui {

FindPanel::FindPanel(const QString &closeCaption, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelFind"));
    setFixedHeight(30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setFixedWidth(281);
    SpeedButtonPanelSearchClose = new QToolButton(this);
    SpeedButtonPanelSearchClose->setObjectName(QStringLiteral("SpeedButtonPanelSearchClose"));
    SpeedButtonPanelSearchClose->setText(closeCaption);
    SpeedButtonPanelSearchClose->setToolTip(closeCaption);
    SpeedButtonPanelSearchClose->setAutoRaise(true);
    // Without focus of its own, the button leaves the focus in the edit when clicked, so the panel
    // is not hidden by FocusOut before the click is complete.
    SpeedButtonPanelSearchClose->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(EditFind);
    layout->addWidget(SpeedButtonPanelSearchClose);
    layout->addStretch(1);
    EditFind->installEventFilter(this);
    connect(EditFind, &QLineEdit::textChanged, this, &FindPanel::textChanged);
    connect(SpeedButtonPanelSearchClose, &QToolButton::clicked, this, &FindPanel::hidePanel);
    hide();
}

void FindPanel::openWith(const QString &text)
{
    show();
    EditFind->setText(text);
    // Unlike a Tab or shortcut reason, this one does not make the line edit select its text, so
    // the next key adds to it.
    EditFind->setFocus(Qt::OtherFocusReason);
    EditFind->setCursorPosition(int(text.size()));
}

void FindPanel::hidePanel() { hide(); }

bool FindPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == EditFind && event->type() == QEvent::FocusOut) {
        // Leaving the edit hides the panel; the window losing activation
        // (a message box, another window) does not count as leaving.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            hidePanel();
    }
    // The event is only observed; the edit still receives it.
    return QFrame::eventFilter(watched, event);
}

} // namespace zenka::ui
