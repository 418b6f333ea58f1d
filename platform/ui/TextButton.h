#pragma once
// A flat tool button that shows its caption only, with an object name and an
// optional hint: the buttons windows add beside their editors and lists.
#include <QString>

class QToolButton;
class QWidget;

namespace zenka::ui {

QToolButton *textButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint = {});

} // namespace zenka::ui
