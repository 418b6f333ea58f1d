/*
 * Builds the bare face of a dialog and hands back the empty inner column for the caller to fill.
 */
#include "journals/BoxedPage.h"

#include "platform/ui/Colors.h"
#include "platform/ui/WindowPlacement.h"

#include <QDialog>
#include <QFrame>
#include <QVBoxLayout>

namespace zenka {

QVBoxLayout *boxedColumn(QDialog *window)
{
    window->setModal(true);
    ui::setPanelColor(window, Qt::white);
    auto *outer = new QVBoxLayout(window);
    // Zero margins let the frame run along the window's edge.
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(window);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    outer->addWidget(frame);
    return new QVBoxLayout(frame);
}

void centreOnScreen(QWidget *window) { ui::placeOnScreen(*window); }

} // namespace zenka
