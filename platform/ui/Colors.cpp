/*
 * Converts between QColor and integers that hold red in the lowest byte, and recolours single
 * widgets through a changed copy of their palette.
 */
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace zenka::ui {

QColor colorFromBgr(int bgr)
{
    // 0xFF8000 gives red 0, green 128 and blue 255; bits above the lowest 24 are ignored.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgrFromColor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void setPanelColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void setEditColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

QColor editColor(const QWidget *w) { return w->palette().color(QPalette::Base); }

QColor systemWindowColor() { return QApplication::palette().color(QPalette::Base); }

} // namespace zenka::ui
