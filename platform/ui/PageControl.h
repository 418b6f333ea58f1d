#pragma once
// A page control whose tab captions the window draws itself: each tab's
// rectangle is filled with the page control's colour and the caption written
// 4 pixels right and 3 down from its top-left corner on the selected tab, 2 and
// 2 on the others. With `buttonStyle` the tabs are drawn as buttons, the
// selected one pressed.
//
// A page that is hidden while it holds the focus gives it to the page control
// first and the shown page takes it from there, as a page change does on the
// original platform: Qt alone would tab the focus on to the next control of
// the window, whose rules for the user entering it would then run.
#include <QTabBar>
#include <QTabWidget>

namespace zenka::ui {

class PageTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit PageTabBar(QWidget *parent = nullptr) : QTabBar(parent) {}
    // Where the caption of a tab is written (the top-left of its text).
    QPoint captionOffset(int index) const;
    bool buttonStyle = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);
    PageTabBar *pageTabBar() const { return bar_; }

protected:
    void tabInserted(int index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageTabBar *bar_;
};

} // namespace zenka::ui
