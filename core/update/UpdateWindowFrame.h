#pragma once
// The look the update windows share: no border, a white panel, an icon at the
// left of the content and the buttons at the bottom right.
#include <QList>
#include <QStyle>

class QDialog;
class QPushButton;
class QWidget;

namespace zenka {

void frameUpdateWindow(QDialog &window, const QString &objectName, QStyle::StandardPixmap icon, QWidget *content,
                       const QList<QPushButton *> &buttons);

} // namespace zenka
