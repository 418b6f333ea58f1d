#pragma once
// The options a caller sets on a program window before showing it. A window
// that has an option declares it as a Qt property of that name (Q_PROPERTY
// ... MEMBER), so the caller's value reaches the window's own field. Setting
// an option the window does not declare changes nothing (no dynamic property
// is made), is written to the program's log and gives false.
class QDate;
class QString;
class QWidget;

namespace zenka {

// SelectMode of the registers that are also pickers: true opens the window to pick.
bool setSelectMode(QWidget *window, bool selectMode);
// HelpContextNo of the help window: the topic to show.
bool setHelpContextNo(QWidget *window, int topic);
// KeepRecipient of the e-mail composer: true keeps the recipient the caller wrote.
bool setKeepRecipient(QWidget *window, bool keep);
// The diary's booking: one new entry on `date` with its subject and note,
// which the user completes and saves (BookingMode and the three Booking fields).
bool setBooking(QWidget *window, const QString &subject, const QString &text, const QDate &date);

} // namespace zenka
