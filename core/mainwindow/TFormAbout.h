#pragma once
// The about picture, shown once after start; a click on it or switching to
// another window closes it.
#include <QDialog>

namespace zenka {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace zenka
