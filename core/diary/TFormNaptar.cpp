/*
 * Runs the diary window: a list of one user's entries for one day beside a month calendar that
 * chooses the day. prepareQueries sets the user and the day, and FormShow then opens the partner
 * list and draws the marks; a chosen day goes through MonthCalendarClick to LoadDayEntries, which
 * reloads the list. Saving and deleting come back through the routines' hooks to refresh the
 * marks. In BookingMode the window starts with a prefilled new entry, and choosing a day moves
 * that entry instead of reloading the list.
 */
#include "core/diary/TFormNaptar.h"

#include "core/templates/TypedRows.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "core/diary/DiaryCalendar.h"
#include "platform/ui/UiErrors.h"

#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

namespace zenka {

namespace {

QStringList hourItems()
{
    QStringList hours;
    for (int h = 7; h <= 19; ++h)
        hours << QString::number(h);
    return hours;
}

QStringList minuteItems()
{
    QStringList minutes;
    for (int m = 0; m <= 59; ++m)
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    return minutes;
}

const QStringList &kindItems()
{
    static const QStringList kinds = {
        QStringLiteral("Beszerzés"),   QStringLiteral("Beutalás"),    QStringLiteral("Előjegyzés"),
        QStringLiteral("Felülvizsgálat"), QStringLiteral("Fizetés"),   QStringLiteral("Megbeszélés"),
        QStringLiteral("Oktatás"),     QStringLiteral("Szakvélemény"), QStringLiteral("Számlázás"),
        QStringLiteral("Tárgyalás"),   QStringLiteral("Vásárlás"),    QStringLiteral("Vizsgálat"),
    };
    return kinds;
}

RecordWindowDecl naptarDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormNaptar");
    s.caption = QStringLiteral("Határidőnapló");
    s.datasetName = QStringLiteral("ZQueryNaptar");
    s.sql = {QStringLiteral("select *"), QStringLiteral("from naptar"),
             QStringLiteral("where (naptar_userkod=:ukod) and"), QStringLiteral("           (datum_kelt=:dk)"),
             QStringLiteral("order by datum_kelt desc")};
    s.table = QStringLiteral("naptar");
    s.key = QStringLiteral("naptar_kod");
    s.gridColumns = {{QStringLiteral("targy"), QStringLiteral("Bejegyzés célja"), 300},
                     {QStringLiteral("ido_ora"), QStringLiteral("óra"), 40},
                     {QStringLiteral("ido_perc"), QStringLiteral("perc"), 40}};
    s.editors = {
        edit("targy", "Bejegyzés célja:").named("DBEdit1"),
        suggestCombo("tipus", {}, kindItems()),
        suggestCombo("ido_ora", "Időpontja (óra):", hourItems()),
        suggestCombo("ido_perc", "(perc):", minuteItems()),
        edit("partner_nev", "Partner kiválasztása:").span(2),
        memo("megjegyzes", "Megjegyzés:", 3).span(2),
    };
    s.firstEditor = QStringLiteral("targy");
    s.routines = RoutineOptions::noReloadAfterDelete();
    s.routines.keys.escNeedsEnabledGrid = false;
    // The month calendar stands beside the day's list.
    s.besideGrid = {.name = QStringLiteral("PanelNaptar"), .alignTop = true};
    // The constructor fetches this button by its name, so the two names must stay the same.
    s.navigatorButtons = {{.name = QStringLiteral("SpeedButton1"), .caption = QStringLiteral("Partner kiválasztása"),
                           .hint = QStringLiteral("Partner kiválasztása"),
                           .icon = QStyle::SP_FileDialogContentsView}};
    s.helpTopic = 53;
    s.clientSize = QSize(900, 464);
    return s;
}

} // namespace

TFormNaptar::TFormNaptar(QWidget *parent) : RecordWindow(naptarDecl(), parent)
{
    MonthCalendar = new DiaryCalendar(besideGrid());
    besideGrid()->layout()->addWidget(MonthCalendar);
    pickPartnerButton = declaredButton(QStringLiteral("SpeedButton1"));

    ZQueryPartner.setObjectName(QStringLiteral("ZQueryPartner"));
    ZQueryPartner.readOnly = true;
    if (hasDM())
        ZQueryPartner.setConnection(&DM().ZConnection);
    addDataset(&ZQueryPartner);

    PartnerPicker.setObjectName(QStringLiteral("DBSelectData1"));
    PartnerPicker.DialogCaption = QStringLiteral("Partner kiválasztása");
    PartnerPicker.DataSource = &dataset();
    PartnerPicker.DataField = QStringLiteral("partner_nev");
    PartnerPicker.ListSource = &ZQueryPartner;
    // nev is the key here, so a pick writes only the partner's name into the entry;
    // SpeedButton1Click adds partner_pkod itself.
    PartnerPicker.KeyField = QStringLiteral("nev");
    PartnerPicker.ListField = QStringLiteral("nev");
    PartnerPicker.FindOptions = FFindType::PartialKey;

    // A new entry belongs to the user and to the calendar's day.
    dataset().afterInsert.add(
        [this](db::Dataset &d) {
            // The calendar already stands on the booking day when bookEntry inserts, since
            // prepareQueries put it there, so the same hook serves typed and booked entries.
            d.fieldByName(QStringLiteral("datum_kelt")).setAsDate(MonthCalendar->date());
            d.fieldByName(QStringLiteral("naptar_userkod")).setAsInteger(userKod_);
        },
        this);
    routines().afterSave.add([this] { afterSaved(); }, this);
    // A day whose last entry went is no longer drawn bold.
    routines().afterDelete.add([this] { MarkCalendarDays(); }, this);
    routines().deleteRefused.add(RecordRoutines::referencedRowRefusal(QStringLiteral("Naptárhoz")), this);

    // A name typed over the picked partner's is no longer that partner:
    // the key goes until the next pick, so key and name never disagree.
    if (auto *partnerName = qobject_cast<QLineEdit *>(editor(QStringLiteral("partner_nev"))))
        connect(partnerName, &QLineEdit::textEdited, this, [this] {
            // textEdited comes only from the user's typing, not from text set by code, so a name
            // written by a pick or by bookEntry does not clear the key that belongs to it.
            db::Field &key = dataset().fieldByName(QStringLiteral("partner_pkod"));
            if (dataset().isEditing() && !key.isNull())
                ui::guarded([&key] { key.clear(); });
        });
    connect(MonthCalendar, &DiaryCalendar::dateChosen, this, [this] { ui::guarded([this] { MonthCalendarClick(); }); });
    connect(pickPartnerButton, &QToolButton::clicked, this, [this] { ui::guarded([this] { SpeedButton1Click(); }); });
}

TFormNaptar::~TFormNaptar() = default;

void TFormNaptar::prepareQueries()
{
    // The key read here also serves the month's marks and new entries, so it has to be set before
    // either is used.
    userKod_ = DiaryCalendar::currentUserKod();
    const QDate today = QDate::currentDate();
    MonthCalendar->setDate(BookingMode && BookingDate.isValid() ? BookingDate : today);
    lastDay_ = today;
    dataset().setParam(QStringLiteral("ukod"), userKod_);
    dataset().setParam(QStringLiteral("dk"), MonthCalendar->date());
}

void TFormNaptar::FormShow()
{
    RecordWindow::FormShow();
    if (!dataset().active())
        return;   // the declaration was refused, the window closes
    // The partners of the pick: those of the user's group, never the patients.
    const bool admin = CurrentUserText(QStringLiteral("felhasznalo")) == QLatin1String("admin");
    // The SQL differs by user, so the query is closed and given its text on each showing; pkod is
    // set after the two branches because both texts use it.
    ZQueryPartner.close();
    if (admin) {
        ZQueryPartner.sql = {QStringLiteral("select *"), QStringLiteral("from partner"),
                             QStringLiteral("where (partner_kod<>:pkod)"), QStringLiteral("order by nev")};
    } else {
        ZQueryPartner.sql = {QStringLiteral("select * "), QStringLiteral("from partner"),
                             QStringLiteral("where (group_name=:usergroup) and (partner_kod<>:pkod)"),
                             QStringLiteral("order by nev")};
        ZQueryPartner.setParam(QStringLiteral("usergroup"), CurrentUserValue(QStringLiteral("group_name")));
    }
    ZQueryPartner.setParam(QStringLiteral("pkod"), PaciensPartnerKod);
    ZQueryPartner.open();
    MarkCalendarDays();
    // Comes last, because bookEntry looks up the working partner in the list opened above.
    if (BookingMode)
        bookEntry();
}

void TFormNaptar::bookEntry()
{
    DoInsert();
    db::Query &d = dataset();
    if (d.state() != db::DatasetState::Insert)
        return;
    d.fieldByName(QStringLiteral("targy")).setAsString(BookingSubject);
    d.fieldByName(QStringLiteral("megjegyzes")).setAsString(BookingText);
    // The working partner, when the user has one.
    const int partnerKod = WorkingPartner();
    // The partner is taken only if the list holds it, so a working partner of another group is
    // left out for a user who is not admin. Key and name are set together.
    if (partnerKod != 0 && ZQueryPartner.locate(QStringLiteral("partner_kod"), partnerKod)) {
        d.fieldByName(QStringLiteral("partner_pkod")).setAsInteger(partnerKod);
        d.fieldByName(QStringLiteral("partner_nev")).setAsString(ZQueryPartner.fieldByName(QStringLiteral("nev")).asString());
    }
}

void TFormNaptar::FormClose()
{
    BookingMode = false;
    RecordWindow::FormClose();
}

void TFormNaptar::MarkCalendarDays() { MonthCalendar->MarkCalendarDays(userKod_); }

void TFormNaptar::LoadDayEntries()
{
    // While booking, closing the query would drop the unsaved new entry.
    if (BookingMode)
        return;
    db::Query &d = dataset();
    d.close();
    d.setParam(QStringLiteral("dk"), MonthCalendar->date());
    setCurrentPage(1);
    routines().Open();
}

void TFormNaptar::MonthCalendarClick()
{
    db::Query &d = dataset();
    if (!d.active())
        return;
    if (d.isEditing()) {
        // The booking branch falls through: the marks still follow a month change, and
        // LoadDayEntries returns at once, so the entry stays open.
        if (BookingMode) {
            // The booked entry moves to the chosen day.
            d.fieldByName(QStringLiteral("datum_kelt")).setAsDate(MonthCalendar->date());
        } else {
            // Loading another day would throw away what is being typed.
            IsEditing();
            // dk still holds the day whose entries are listed, so the calendar goes back to it;
            // the silent setDate keeps this handler from being called again.
            MonthCalendar->setDate(d.paramByName(QStringLiteral("dk")).value.toDate());
            return;
        }
    }
    // The marks cover one month, so with lastDay_ on 3 May a click on 20 May keeps them and one on
    // 1 June re-reads them. Clearing first keeps boldMask_ from still holding May's days if the
    // read fails.
    if (!DiaryCalendar::sameMonth(MonthCalendar->date(), lastDay_)) {
        lastDay_ = MonthCalendar->date();
        MonthCalendar->clearMarks();
        MarkCalendarDays();
    }
    LoadDayEntries();
}

void TFormNaptar::afterSaved()
{
    // Has to be cleared first, or LoadDayEntries would return without reloading.
    BookingMode = false;
    // Read before the reload, which closes the query; the locate below then puts the cursor back
    // on the saved entry.
    const QVariant key = dataset().fieldByName(QStringLiteral("naptar_kod")).value();
    MarkCalendarDays();
    LoadDayEntries();
    dataset().locate(QStringLiteral("naptar_kod"), key);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TFormNaptar::SpeedButton1Click()
{
    db::Query &d = dataset();
    if (!d.active() || !ZQueryPartner.active())
        return;
    // The entry goes into editing first, so the pick is saved with the rest
    // of the entry, by the user.
    const bool started = !d.isEditing();
    // started records whether this click began the editing: only then may a cancelled pick also
    // cancel the row. Text the user was already typing is kept.
    if (started) {
        if (d.isEmpty())
            DoInsert();
        else
            DoEdit();
        if (!d.isEditing())
            return;
    }
    if (PartnerPicker.ExecuteSelectData()) {
        // The pick is the user's choice: the entry counts as typed.
        const int picked = ZQueryPartner.fieldByName(QStringLiteral("partner_kod")).asInteger();
        // ZQueryPartner is the pick list's own dataset, so after the pick its current row is the
        // chosen partner.
        ChangeCurrentRow(d, [&] { d.fieldByName(QStringLiteral("partner_pkod")).setAsInteger(picked); });
    } else if (started) {
        d.cancel();
    }
}

} // namespace zenka
