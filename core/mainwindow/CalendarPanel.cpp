/*
 * Shows the current user's diary as a month calendar, a row for each hour from 7 to 19 and a panel
 * with an entry's details. prepare() has to come first: it builds the widgets on its first run,
 * takes the user's key and fills everything. Until then refreshAfterCommand() does nothing, and
 * clear() goes back to that state. A chosen day runs MonthCalendarClick(), which refills the hour
 * rows through FillDayPanels(). The single query ZQueryNaptar feeds the hour rows, labels, memo
 * and grid, so it stays open on the day shown.
 */
#include "core/mainwindow/CalendarPanel.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "core/diary/DiaryCalendar.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/UiErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zenka {

namespace {

constexpr int kFirstHour = 7;
constexpr int kHourRows = 12;        // 7-8 .. 18-19
constexpr int kRowPitch = 20;        // pixels from one hour row to the next
constexpr int kCaptionLimit = 22;    // a longer caption is cut ...
constexpr int kCaptionKept = 18;     // ... to this many characters and "..."

QLabel *framedPanel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // 19 pixels and the grid's vertical spacing of 1 add up to the pitch of 20.
    l->setFixedHeight(kRowPitch - 1);
    l->setAutoFillBackground(true);
    return l;
}

ui::DBInfoLabel *infoLabel(QWidget *parent, db::Dataset *dataset, const char *field)
{
    auto *l = new ui::DBInfoLabel(parent);
    l->setObjectName(QStringLiteral("DBInfoLabel_") + QString::fromLatin1(field));
    l->bind(dataset, QString::fromLatin1(field));
    return l;
}

} // namespace

// Sets up only the query; the widgets wait for prepare(), so MonthCalendar being null means "not
// built yet".
CalendarPanel::CalendarPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelNaptar"));
    ZQueryNaptar.setObjectName(QStringLiteral("ZQueryNaptar"));
    ZQueryNaptar.readOnly = true;
    // One user's entries of one day: prepare() sets ukod, FillDayPanels() sets dk before each
    // opening.
    ZQueryNaptar.sql = {QStringLiteral("select *"), QStringLiteral("from naptar"),
                        QStringLiteral("where (naptar_userkod=:ukod) and"),
                        QStringLiteral("           (datum_kelt=:dk)"), QStringLiteral("order by datum_kelt desc")};
    if (hasDM())
        ZQueryNaptar.setConnection(&DM().ZConnection);
}

CalendarPanel::~CalendarPanel() = default;

void CalendarPanel::build()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    auto *column = new QVBoxLayout;
    MonthCalendar = new DiaryCalendar(this);
    MonthCalendar->setFixedWidth(MonthCalendar->sizeHint().width());
    column->addWidget(MonthCalendar, 0, Qt::AlignHCenter);

    auto *hours = new QGridLayout;
    hours->setVerticalSpacing(1);
    hours->setHorizontalSpacing(2);
    for (int i = 0; i < kHourRows; ++i) {
        const int hour = kFirstHour + i;
        QLabel *caption = framedPanel(this, QStringLiteral("PanelOra%1").arg(hour),
                                      QStringLiteral("%1-%2").arg(hour).arg(hour + 1));
        caption->setFixedWidth(44);
        caption->setAlignment(Qt::AlignCenter);
        QLabel *entries = framedPanel(this, QStringLiteral("PanelT%1").arg(hour));
        ui::setPanelColor(entries, Qt::white);
        // A QLabel has no click signal, so eventFilter() catches the mouse release.
        entries->installEventFilter(this);
        hourPanels_[i] = entries;
        hours->addWidget(caption, i, 0);
        hours->addWidget(entries, i, 1);
    }
    column->addLayout(hours);
    column->addStretch(1);
    row->addLayout(column);

    PanelEvent = buildEventPanel();
    PanelEvent->hide();
    row->addWidget(PanelEvent);

    connect(MonthCalendar, &DiaryCalendar::dateChosen, this, [this] { ui::guarded([this] { MonthCalendarClick(); }); });
}

// The labels, the memo and the grid are all bound to ZQueryNaptar, so moving its current row
// changes them together.
QFrame *CalendarPanel::buildEventPanel()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelEvent"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedWidth(330);
    auto *grid = new QGridLayout(panel);
    grid->addWidget(new QLabel(QStringLiteral("Bejegyzés célja:"), panel), 0, 0);
    grid->addWidget(infoLabel(panel, &ZQueryNaptar, "targy"), 0, 1, 1, 3);
    grid->addWidget(infoLabel(panel, &ZQueryNaptar, "tipus"), 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Időpontja (óra):"), panel), 2, 0);
    grid->addWidget(infoLabel(panel, &ZQueryNaptar, "ido_ora"), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("(perc):"), panel), 2, 2);
    grid->addWidget(infoLabel(panel, &ZQueryNaptar, "ido_perc"), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Partner neve:"), panel), 3, 0);
    grid->addWidget(infoLabel(panel, &ZQueryNaptar, "partner_nev"), 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Megjegyzés:"), panel), 4, 0, Qt::AlignTop);
    memoMegjegyzes = new ui::DBMemo(&ZQueryNaptar, QStringLiteral("megjegyzes"), panel);
    memoMegjegyzes->setObjectName(QStringLiteral("DBMemo1"));
    memoMegjegyzes->setDataReadOnly(true);
    memoMegjegyzes->setFixedHeight(70);
    grid->addWidget(memoMegjegyzes, 4, 1, 1, 3);
    DBGridNaptar = new ui::DBGrid(panel);
    DBGridNaptar->setObjectName(QStringLiteral("DBGridNaptar"));
    DBGridNaptar->setDataset(&ZQueryNaptar);
    DBGridNaptar->setColumns({{QStringLiteral("targy"), QStringLiteral("Bejegyzés célja"), 190},
                              {QStringLiteral("ido_ora"), QStringLiteral("óra"), 40},
                              {QStringLiteral("ido_perc"), QStringLiteral("perc"), 40}});
    grid->addWidget(DBGridNaptar, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

// Hour 7 is index 0 and hour 18 is index 11; 0 or 19 gives null, which callers must check.
QLabel *CalendarPanel::hourPanel(int hour) const
{
    if (hour < kFirstHour || hour >= kFirstHour + kHourRows)
        return nullptr;
    return hourPanels_[hour - kFirstHour];
}

// The text must equal the plain number: "7" gives 7, while "07", "19" or an empty text gives 0, an
// hour without a panel.
int CalendarPanel::panelHour(const QString &idoOra)
{
    for (int hour = kFirstHour; hour < kFirstHour + kHourRows; ++hour)
        if (idoOra == QString::number(hour))
            return hour;
    return 0;
}

// A cut caption is 18 + 3 = 21 characters long. The next subject adds at least ", ", which makes
// 23 and passes the limit of 22, so the same 18 characters and "..." come out again and further
// subjects change nothing.
QString CalendarPanel::appendSubject(const QString &caption, const QString &subject)
{
    QString text = caption.isEmpty() ? subject : caption + QStringLiteral(", ") + subject;
    if (text.size() > kCaptionLimit)
        text = text.left(kCaptionKept) + QStringLiteral("...");
    return text;
}

void CalendarPanel::applyCalendarSwitch()
{
    // The flag works in reverse: true hides the calendar.
    setVisible(!CurrentUserFlag(QStringLiteral("naptarki")));
}

// Starts the panel for the current user and may run again for another one. The user's key and
// today's date must be set before the marking and filling at the end, which read them.
void CalendarPanel::prepare()
{
    if (!hasDM())
        return;
    if (!MonthCalendar)
        build();
    userKod_ = DiaryCalendar::currentUserKod();
    ZQueryNaptar.close();
    ZQueryNaptar.setParam(QStringLiteral("ukod"), userKod_);
    setEnabled(true);
    startDay_ = selectedDay_ = QDate::currentDate();
    MonthCalendar->setDate(startDay_);
    PanelEvent->hide();
    prepared_ = true;
    applyCalendarSwitch();
    MarkCalendarDays();
    FillDayPanels();
}

void CalendarPanel::refreshAfterCommand(const QString &action)
{
    if (!prepared_)
        return;
    if (action == QLatin1String("ActionDolgozo")) {
        // The employee's windows may have booked an entry.
        if (ZQueryNaptar.active())
            ZQueryNaptar.refresh();
        MarkCalendarDays();
        FillDayPanels();
    } else if (action == QLatin1String("ActionNaptar")) {
        if (ZQueryNaptar.active())
            ZQueryNaptar.refresh();
        MarkCalendarDays();
        FillDayPanels();
    } else if (action == QLatin1String("ActionFelhasznalo")) {
        // The profile window may have changed the switch in the user's row.
        db::Query &user = DM().ZQueryUser;
        user.close();
        DiaryCalendar::currentUserKod();   // reopens and stands on the user
        applyCalendarSwitch();
        // isHidden() tells only whether the panel itself was hidden, so it is also filled while
        // its parent window is not on screen.
        if (!isHidden()) {
            MarkCalendarDays();
            FillDayPanels();
        }
    }
}

void CalendarPanel::closeDatasets() { ZQueryNaptar.close(); }

// Puts the panel back to having no user; it stays disabled, and commands refresh nothing, until
// the next prepare().
void CalendarPanel::clear()
{
    prepared_ = false;
    userKod_ = 0;
    ZQueryNaptar.close();
    ZQueryNaptar.setParam(QStringLiteral("ukod"), 0);
    setEnabled(false);
    // Before build() there are no hour labels to clear.
    if (!MonthCalendar)
        return;
    PanelEvent->hide();
    for (QLabel *panel : hourPanels_)
        panel->clear();
    MonthCalendar->clearMarks();
}

void CalendarPanel::MarkCalendarDays()
{
    const QDate before = MonthCalendar->date();
    MonthCalendar->MarkCalendarDays(userKod_);
    // Back in the month of the first show the calendar goes to today.
    const QDate shown(MonthCalendar->yearShown(), MonthCalendar->monthShown(), 1);
    // With a first show on 10 March and the program still open on 11 March, marking March again
    // selects the 11th; in another month the earlier date is set again.
    MonthCalendar->setDate(DiaryCalendar::sameMonth(shown, startDay_) ? QDate::currentDate() : before);
    // The hour panels always show the calendar's day.
    if (filledDay_.isValid() && MonthCalendar->date() != filledDay_) {
        // In that example the rows still hold the 10th, so they are filled again. Before the first
        // filling filledDay_ is invalid and this is skipped.
        PanelEvent->hide();
        FillDayPanels();
    }
}

// Reads the entries of the calendar's day and gathers the subjects of each hour in its row. The
// query is closed first, so that it opens with the new day's parameter.
void CalendarPanel::FillDayPanels()
{
    for (QLabel *panel : hourPanels_)
        panel->clear();
    ZQueryNaptar.close();
    filledDay_ = MonthCalendar->date();
    ZQueryNaptar.setParam(QStringLiteral("dk"), filledDay_);
    ZQueryNaptar.open();
    ZQueryNaptar.forEachRow([this] {
        QLabel *panel = hourPanel(panelHour(ZQueryNaptar.fieldByName(QStringLiteral("ido_ora")).asString()));
        // Entries outside the hours shown have no row here but still appear in the grid.
        if (panel)
            panel->setText(appendSubject(panel->text(), ZQueryNaptar.fieldByName(QStringLiteral("targy")).asString()));
    });
}

void CalendarPanel::MonthCalendarClick()
{
    PanelEvent->hide();
    // The marks belong to one month, so they are renewed only when the chosen day leaves the month
    // of selectedDay_.
    if (!DiaryCalendar::sameMonth(MonthCalendar->date(), selectedDay_)) {
        selectedDay_ = MonthCalendar->date();
        MonthCalendar->clearMarks();
        MarkCalendarDays();
    }
    FillDayPanels();
}

// Works as a switch: with the details open, a click on any hour row only closes them. Otherwise a
// row with text opens them on an entry of its hour.
void CalendarPanel::PanelT7MouseUp(QLabel *panel)
{
    if (!PanelEvent->isHidden()) {
        PanelEvent->hide();
        return;
    }
    if (!panel || panel->text().isEmpty() || !ZQueryNaptar.active())
        return;
    // "PanelT" has six characters, so "PanelT10" gives "10", the text looked up in ido_ora.
    PanelEvent->show();
    // The hour is the panel's name from its seventh character on.
    ZQueryNaptar.locate(QStringLiteral("ido_ora"), panel->objectName().mid(6), db::LocateCaseInsensitive);
}

bool CalendarPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease)
        for (QLabel *panel : hourPanels_)
            if (panel == watched) {
                // An error is handled by guarded() and does not leave the event filter.
                ui::guarded([&] { PanelT7MouseUp(panel); });
                return true;
            }
    return QFrame::eventFilter(watched, event);
}

} // namespace zenka
