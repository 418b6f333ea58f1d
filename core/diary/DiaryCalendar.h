#pragma once
// The month calendar of the user's diary, as both the diary window and the
// main window show it: week numbers, the days of the shown month that hold
// the user's entries drawn bold (read in one statement), and one signal for
// the user choosing a day, by a click, a key or a move to another month.
#include "platform/db/Query.h"

#include <QCalendarWidget>
#include <QDate>

namespace zenka {

class DiaryCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DiaryCalendar(QWidget *parent = nullptr);

    // The bold days of the shown month: bit n - 1 set means day n is bold.
    quint32 boldMask() const { return boldMask_; }
    // Reads the user's entries of the shown month and draws their days bold.
    void MarkCalendarDays(int userKod);
    // No day drawn bold.
    void clearMarks();

    // The calendar's date (the selected day).
    QDate date() const { return selectedDate(); }
    // Moves the calendar to a day (its month is shown) without dateChosen.
    void setDate(const QDate &day);

    // Whether two days lie in the same month of the same year.
    static bool sameMonth(const QDate &a, const QDate &b);
    // The key of the logged-in user's row (0 when it cannot be found).
    static int currentUserKod();

    // The entries of the shown month, one row per day that holds any.
    db::Query ZQueryNaptar_Day;

signals:
    // The user chose a day. Moving to another month by its buttons takes the
    // date along to the same day there (the month's last day at most).
    void dateChosen();

private:
    void showMask();
    void pageChanged(int year, int month);

    quint32 boldMask_ = 0;
    bool settingDate_ = false;
};

} // namespace zenka
