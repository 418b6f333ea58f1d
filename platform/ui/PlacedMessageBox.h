#pragma once
// A message box that stands centred over the window it belongs to, within
// the screen. Qt places a dialog before a message box has wrapped its text:
// a long text is then placed as one line a screen wide, and the box opens at
// the screen's left and top edges. This box places itself once its size is
// final, before it is mapped. A text taller than the screen leaves (a long
// list of names, one a line, or a long line wrapped onto many) scrolls inside
// the box, as wide as Qt wrapped it, so that the box and its buttons stay on
// the screen.
#include <QMessageBox>

namespace zenka::ui {

class PlacedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Puts the wrapped text into a scroll area when the box with its frame
    // is taller than `roomHeight`.
    void fitHeight(int roomHeight);

    QSize fitted_;   // the size with the scrolled text; invalid while the text shows whole
};

} // namespace zenka::ui
