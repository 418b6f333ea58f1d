/*
 * Makes a text-only tool button owned by its parent; the caller places it in a layout and connects
 * its click.
 */
#include "platform/ui/TextButton.h"

#include <QToolButton>

namespace zenka::ui {

QToolButton *textButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace zenka::ui
