#pragma once
// The about picture, shown once after start; a click on it, a key or
// switching to another window closes it, so that it never stands over the
// main window the user starts working in. The window manager may show it
// without giving it the focus (or below the main window), so that it is
// never deactivated: the user's first click or key in any other window of
// the program closes it too, and it does not stay open, unseen, all session.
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
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Watches the rest of the program while the picture is shown.
    void watchOthers(bool on);
    bool watching_ = false;
};

} // namespace zenka
