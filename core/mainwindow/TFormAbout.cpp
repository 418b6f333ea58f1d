/*
 * Shows a frameless about window that goes away at the first click or key press, or when it loses
 * the focus. Presses on the window itself arrive at its own handlers; those meant for other
 * windows of the program are seen through an event filter on the application, which is in place
 * only while the window is shown.
 */
#include "core/mainwindow/TFormAbout.h"

#include "core/Version.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace zenka {

namespace {

// The about picture: the product name and the version on a gradient.
QPixmap aboutPicture()
{
    // The same size as the dialog's setFixedSize(), whose layout has no margins; change both
    // together.
    QPixmap pm(364, 276);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1, QColor(0x9c, 0xc6, 0xf0));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(26);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 60, pm.width(), 60), Qt::AlignCenter, QStringLiteral("ZenkaNet"));
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 120, pm.width(), 30), Qt::AlignCenter,
               QStringLiteral("Foglalkozás-egészségügyi nyilvántartás"));
    p.drawText(QRect(0, 150, pm.width(), 30), Qt::AlignCenter,
               QStringLiteral("Hálózatos verzió") + GetVersionText());
    return pm;
}

} // namespace

TFormAbout::TFormAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(364, 276);
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(aboutPicture());
    // Clicks on the picture reach the window.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
}

void TFormAbout::mousePressEvent(QMouseEvent *) { close(); }

void TFormAbout::keyPressEvent(QKeyEvent *) { close(); }

bool TFormAbout::event(QEvent *event)
{
    switch (event->type()) {
    // Showing and hiding switch the filter, so every way of closing also removes it.
    case QEvent::Show:
        watchOthers(true);
        break;
    case QEvent::Hide:
        watchOthers(false);
        break;
    case QEvent::WindowDeactivate:
        if (isVisible())
            close();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void TFormAbout::watchOthers(bool on)
{
    // Makes a repeated show or hide harmless: the filter is installed and removed once per change.
    if (on == watching_)
        return;
    watching_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TFormAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The event still reaches its window: the click or key is the user's work there.
    const QEvent::Type type = event->type();
    // Application-wide filters also see events of objects that are not widgets, which the cast
    // drops. Presses inside this window are left to mousePressEvent() and keyPressEvent().
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->window() != this && isVisible())
            close();
    return QDialog::eventFilter(watched, event);
}

} // namespace zenka
