#pragma once
// The diary ("Határidőnapló"): the logged-in user's own dated entries of the
// day chosen on the month calendar, whose days with entries are drawn bold.
// A record window on table naptar; a successful delete does not reload the
// list. The vaccination window opens it in booking mode to put one new entry
// on a given day, which the user completes and saves.
#include "core/controls/TDBSelectData.h"
#include "core/templates/RecordWindow.h"

#include <QDate>

namespace zenka {

class DiaryCalendar;

class TFormNaptar : public RecordWindow {
    Q_OBJECT
    // Set by the caller before showing the window to book one new entry.
    Q_PROPERTY(bool BookingMode MEMBER BookingMode)
    Q_PROPERTY(QString BookingSubject MEMBER BookingSubject)
    Q_PROPERTY(QString BookingText MEMBER BookingText)
    Q_PROPERTY(QDate BookingDate MEMBER BookingDate)
public:
    explicit TFormNaptar(QWidget *parent = nullptr);
    ~TFormNaptar() override;

    bool BookingMode = false;
    QString BookingSubject;   // targy of the new entry
    QString BookingText;      // megjegyzes of the new entry
    QDate BookingDate;        // its day

    // The user's entries of the shown month drawn bold.
    void MarkCalendarDays();
    // Outside booking mode: the list holds the entries of the calendar's day.
    void LoadDayEntries();
    // The user chose a day on the calendar.
    void MonthCalendarClick();
    // The partner pick (SpeedButton1).
    void SpeedButton1Click();

    DiaryCalendar *MonthCalendar = nullptr;
    QToolButton *pickPartnerButton = nullptr;   // "Partner kiválasztása"
    db::Query ZQueryPartner;               // the partners of the pick
    TDBSelectData PartnerPicker;

    void FormShow() override;
    void FormClose() override;

protected:
    void prepareQueries() override;

private:
    void afterSaved();
    void bookEntry();

    int userKod_ = 0;
    QDate lastDay_;   // the day whose month was marked last
};

} // namespace zenka
