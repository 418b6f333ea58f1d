#pragma once
// The notice of the change in the occupational-health regulation: a fixed
// text, no buttons; Esc or the close box closes it.
#include <QDialog>

class QLabel;

namespace zenka {

class TFormHelp10 : public QDialog {
    Q_OBJECT
public:
    explicit TFormHelp10(QWidget *parent = nullptr);

    QLabel *LabelHeading;
    QLabel *LabelBody;

    static QString headingText();
    static QString bodyText();
};

} // namespace zenka
