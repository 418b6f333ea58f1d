#pragma once
// The about picture, shown once after start; a click on it, a key or
// switching to another window closes it, so that it never stands over the
// main window the user starts working in.
#include <QDialog>

namespace zenka {

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace zenka
