#include "journals/BoxedPage.h"

#include "platform/ui/Colors.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace zenka {

QVBoxLayout *boxedColumn(QDialog *window)
{
    window->setModal(true);
    ui::setPanelColor(window, Qt::white);
    auto *outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(window);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    outer->addWidget(frame);
    return new QVBoxLayout(frame);
}

void centreOnScreen(QWidget *window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace zenka
