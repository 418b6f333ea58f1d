/*
 * Gives a dialog its name, flags, white background and layout, with icon and content side by side
 * above the buttons. It installs the window's top-level layout, so it is meant to be called once,
 * on a window that has none yet; the layout makes the content and the buttons children of the
 * window.
 */
#include "core/update/UpdateWindowFrame.h"

#include "platform/ui/StandardIcons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenka {

void frameUpdateWindow(QDialog &window, const QString &objectName, QStyle::StandardPixmap icon, QWidget *content,
                       const QList<QPushButton *> &buttons)
{
    window.setObjectName(objectName);
    // Changing the flags hides a visible widget, so this belongs before the window is shown.
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);

    auto *picture = new QLabel(&window);
    picture->setPixmap(ui::standardIcon(icon).pixmap(48, 48));
    auto *row = new QHBoxLayout;
    row->addWidget(picture, 0, Qt::AlignTop);
    row->addWidget(content, 1);
    auto *buttonRow = new QHBoxLayout;
    // The stretch takes the spare width and pushes the buttons to the right.
    buttonRow->addStretch();
    for (QPushButton *b : buttons)
        buttonRow->addWidget(b);
    auto *layout = new QVBoxLayout(&window);
    layout->addLayout(row);
    layout->addLayout(buttonRow);
}

} // namespace zenka
