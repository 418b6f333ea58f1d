#pragma once
// The window shown while the database cannot be reached: it opens with
// "Munka folytatása" disabled; the heartbeat enables the button after a good
// beat, the button closes the window, and the other button ends the program.
// Nothing else closes it: neither Esc nor the window manager's close.
#include <QDialog>

class QPushButton;

namespace zenka {

class TFormServerDown : public QDialog {
    Q_OBJECT
public:
    explicit TFormServerDown(QWidget *parent = nullptr);

    QPushButton *SpeedButtonTovabb;  // "Munka folytatása"
    QPushButton *quitButton;      // ends the program

    void SpeedButtonTovabbClick();
    void SpeedButton24Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

} // namespace zenka
