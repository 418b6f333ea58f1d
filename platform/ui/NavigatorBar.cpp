/*
 * Builds a fixed-height strip whose controls line up from left to right in the order of the calls
 * that add them. Each button goes both into the layout and into a hash by name, from which
 * button() finds it, giving null for an unknown name.
 */
#include "platform/ui/NavigatorBar.h"

#include "platform/ui/StandardIcons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace zenka::ui {

NavigatorBar::NavigatorBar(QWidget *parent) : QFrame(parent), layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(4, 2, 4, 2);
    layout_->setSpacing(2);
    setFixedHeight(33);
    // The save routine moves the focus here so that the editor being typed in is left.
    setFocusPolicy(Qt::ClickFocus);
}

QToolButton *NavigatorBar::addButton(const QString &name, const QString &caption, const QString &hint,
                                     QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // A click leaves the focus in the editor, so the button alone does not make the editor lose
    // it.
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    if (!caption.isEmpty())
        b->setText(caption);
    // SP_CustomBase, the default argument, stands for no icon here.
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(standardIcon(icon));
        b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (!hint.isEmpty())
        b->setToolTip(hint);
    layout_->addWidget(b);
    buttons_.insert(name, b);
    return b;
}

void NavigatorBar::addWidget(QWidget *control)
{
    control->setParent(this);
    layout_->addWidget(control);
}

// Takes up the spare width at this point, so the order of calls matters.
void NavigatorBar::addStretch() { layout_->addStretch(1); }

} // namespace zenka::ui
