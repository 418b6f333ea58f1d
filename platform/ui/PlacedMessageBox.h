#pragma once
// A message box that stands centred over the window it belongs to, within
// the screen. Qt places a dialog before a message box has wrapped its text:
// a long text is then placed as one line a screen wide, and the box opens at
// the screen's left and top edges. This box places itself once its size is
// final, before it is mapped.
#include <QMessageBox>

namespace zenka::ui {

class PlacedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace zenka::ui
