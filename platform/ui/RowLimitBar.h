#pragma once
// The row-limit bar of the list windows: the switch between paged and whole
// lists (two buttons on the same spot, one of them visible), the total row
// count and the paging panel (first, prior, next and last page, the page
// number, the page count and the page size). The controls carry the names the
// windows' routines use; what they do is the window's.
#include <QFrame>

class QLabel;
class QToolButton;

namespace zenka::ui {

class RowLimitBar : public QFrame {
    Q_OBJECT
public:
    explicit RowLimitBar(QWidget *parent = nullptr);

    QToolButton *SpeedButtonLimitOff;
    QToolButton *SpeedButtonLimitOn;
    QLabel *Label_maxlines;
    QFrame *Panel_offset;
    QToolButton *SpeedButton_Of_First;
    QToolButton *SpeedButton_Of_Prior;
    QToolButton *SpeedButton_Of_Next;
    QToolButton *SpeedButton_Of_Last;
    QLabel *Label_Of_No;
    QLabel *Label_Of_Max;
    QLabel *Label_limit;

    // Paging on: the switch-off button and the paging panel; off: the switch-on button.
    void showPaging(bool on);
    bool pagingShown() const;
};

} // namespace zenka::ui
