#pragma once
// The main window's diary panel (PanelNaptar, at its left): the month
// calendar of the logged-in user's diary with the days that hold entries
// drawn bold, twelve hour rows from 7 to 19 o'clock whose entry panels
// (PanelT7 .. PanelT18) list the subjects of the chosen day's entries by
// hour, and the hidden detail panel PanelEvent of one entry with the day's
// list. The main window prepares it at its first show and refreshes it after
// the commands that may change what it shows. Its calendar and panels are
// made by the first prepare(), after the login: until then it is hidden and
// empty, and the start-up does not wait for them.
#include "platform/db/Query.h"

#include <QDate>
#include <QFrame>

class QLabel;

namespace zenka {

namespace ui {
class DBGrid;
class DBInfoLabel;
class DBMemo;
}

class DiaryCalendar;

class CalendarPanel : public QFrame {
    Q_OBJECT
public:
    explicit CalendarPanel(QWidget *parent = nullptr);
    ~CalendarPanel() override;

    // The first show (the first one makes the calendar and the panels): the
    // day list for the user, the calendar on today, the panel hidden while
    // the user's naptarki is set, else the marks and the hour panels.
    void prepare();
    // What a command of the main window may have changed (ActionDolgozo,
    // ActionNaptar, ActionFelhasznalo); other commands change nothing here.
    void refreshAfterCommand(const QString &action);
    // The day list closes with the main window.
    void closeDatasets();
    // Shows nobody's diary and takes no clicks until prepare() runs again
    // (no user is logged in).
    void clear();

    void MarkCalendarDays();
    void FillDayPanels();
    void MonthCalendarClick();
    // The mouse released on an entry panel.
    void PanelT7MouseUp(QLabel *panel);

    // The entry panel of an hour from 7 to 18 (nullptr for another hour).
    QLabel *hourPanel(int hour) const;
    // The entry panel a stored hour text belongs to: "7" to "18" exactly.
    static int panelHour(const QString &idoOra);
    // An entry panel's caption with one more subject.
    static QString appendSubject(const QString &caption, const QString &subject);

    DiaryCalendar *MonthCalendar = nullptr;
    QFrame *PanelEvent = nullptr;
    ui::DBGrid *DBGridNaptar = nullptr;
    ui::DBMemo *memoMegjegyzes = nullptr;
    db::Query ZQueryNaptar;   // the chosen day's entries

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QFrame *buildEventPanel();
    void applyCalendarSwitch();

    QLabel *hourPanels_[12] = {};
    int userKod_ = 0;
    bool prepared_ = false;
    QDate startDay_;      // the day of the first show
    QDate selectedDay_;   // the day whose month was marked last
    QDate filledDay_;     // the day the hour panels show
};

} // namespace zenka
