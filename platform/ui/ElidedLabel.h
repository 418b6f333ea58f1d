#pragma once
// A one-line framed label for a panel of fixed width (the status bar): a
// text wider than the label shows its beginning ended by "…" and its whole
// text in a tip on hover. text() stays the whole text.
#include <QLabel>

namespace zenka::ui {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    // The text is wider than the label's room.
    bool textCut() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace zenka::ui
