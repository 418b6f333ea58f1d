/*
 * Shows a month and turns the user's moves into dateChosen, while settingDate_ keeps moves made by
 * code silent. The marks take a separate path: MarkCalendarDays reads the shown month's entry days
 * into boldMask_ and showMask draws them. A page change does not re-read the marks, so the owner
 * calls MarkCalendarDays after a month change.
 */
#include "core/diary/DiaryCalendar.h"

#include "core/AppSettings.h"
#include "core/TDM.h"

#include <QScopedValueRollback>
#include <QTextCharFormat>

namespace zenka {

DiaryCalendar::DiaryCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    setObjectName(QStringLiteral("MonthCalendar"));
    setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    setGridVisible(false);
    ZQueryNaptar_Day.setObjectName(QStringLiteral("ZQueryNaptar_Day"));
    ZQueryNaptar_Day.readOnly = true;
    ZQueryNaptar_Day.sql = {QStringLiteral("select distinct extract(day from datum_kelt)::integer as nap"),
                            QStringLiteral("from naptar"), QStringLiteral("where (naptar_userkod=:ukod) and"),
                            QStringLiteral("      (datum_kelt between :elso and :utolso)")};
    if (hasDM())
        ZQueryNaptar_Day.setConnection(&DM().ZConnection);

    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        if (!settingDate_)
            emit dateChosen();
    });
    connect(this, &QCalendarWidget::currentPageChanged, this, &DiaryCalendar::pageChanged);
}

void DiaryCalendar::pageChanged(int year, int month)
{
    const QDate selected = selectedDate();
    if (settingDate_ || (selected.year() == year && selected.month() == month))
        return;
    // The month buttons: the date follows to the same day of the new month.
    const QDate first(year, month, 1);
    // With 31 January selected, moving to a 28-day February takes min(31, 28) - 1 = 27 days from
    // the first and lands on the 28th. setDate is silent, so the signal is sent by hand.
    setDate(first.addDays(qMin(selected.day(), first.daysInMonth()) - 1));
    emit dateChosen();
}

void DiaryCalendar::setDate(const QDate &day)
{
    QScopedValueRollback<bool> guard(settingDate_, true);
    setSelectedDate(day);
    setCurrentPage(day.year(), day.month());
}

bool DiaryCalendar::sameMonth(const QDate &a, const QDate &b)
{
    return a.year() == b.year() && a.month() == b.month();
}

int DiaryCalendar::currentUserKod()
{
    if (!hasDM())
        return 0;
    db::Query &user = DM().ZQueryUser;
    if (!user.active())
        user.open();
    // A successful locate leaves the shared user query on this user's row.
    if (!user.locate(QStringLiteral("felhasznalo"), AppSettings().CurrentUser, db::LocateCaseInsensitive))
        return 0;
    return user.fieldByName(QStringLiteral("user_kod")).asInteger();
}

void DiaryCalendar::clearMarks()
{
    boldMask_ = 0;
    showMask();
}

void DiaryCalendar::MarkCalendarDays(int userKod)
{
    const QDate first(yearShown(), monthShown(), 1);
    quint32 mask = 0;
    db::Query &q = ZQueryNaptar_Day;
    q.close();
    q.setParam(QStringLiteral("ukod"), userKod);
    q.setParam(QStringLiteral("elso"), first);
    q.setParam(QStringLiteral("utolso"), first.addDays(first.daysInMonth() - 1));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const int day = q.fieldByName(QStringLiteral("nap")).asInteger();
        // Day 5 sets bit 4; the range test keeps the shift inside the 32 bits.
        if (day >= 1 && day <= 31)
            mask |= quint32(1) << (day - 1);
    }
    q.close();
    // Replaced only after the whole read, so a read that ends in an exception leaves the previous
    // marks.
    boldMask_ = mask;
    showMask();
}

void DiaryCalendar::showMask()
{
    // A null date clears every date format; without it the bold days of the month shown before
    // would stay.
    setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    const QDate first(yearShown(), monthShown(), 1);
    for (int day = 1; day <= first.daysInMonth(); ++day)
        if (boldMask_ & (quint32(1) << (day - 1)))
            setDateTextFormat(first.addDays(day - 1), bold);
}

} // namespace zenka
