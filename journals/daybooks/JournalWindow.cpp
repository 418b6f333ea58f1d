/*
 * A list window shows the logged-in user's journal, has it rebuilt for a chosen day or period, and
 * prints it or its cover. The constructor builds the controls, bars editing and prepares both
 * printouts. ButtonNaploClick checks the dates, runs the declaration's build synchronously with
 * progress bars, and rereads the list whether the build succeeded or failed. Both printouts go
 * through DoPrint and one shared print handler; printing_ tells that handler which report to open,
 * and empty means the journal. The report helpers lay out the leading columns and titles, and
 * addRowHeading returns a function that adapts them to the current row.
 */
#include "journals/daybooks/JournalWindow.h"

#include "core/AppSettings.h"
#include "core/PreviewReport.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/templates/EditorPanel.h"
#include "core/templates/PrintPanel.h"
#include "core/users/CurrentUser.h"
#include "platform/db/DbError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/UiErrors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// Colours in BGR order, with red in the lowest byte: 0x003D97F1 has red F1, green 97 and blue 3D.
constexpr int kDayTotalColor = 0x003D97F1;
constexpr int kGrandTotalColor = 0x00C0FEC0;
// These must stay identical to the texts NumberJournalDays writes into the code column, which
// JournalListSql also sorts by. Total rows are recognised by this text alone, in the grid
// colouring and in the print.
const QString kDayTotal = QStringLiteral("Összesen:");
const QString kGrandTotal = QStringLiteral("Mindösszesen:");

QLabel *label(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The base is initialised first and reads decl.window while decl is still whole; only afterwards
// is decl moved into jdecl_. From then on the settings must be read from jdecl_, as buildControls
// does.
JournalWindow::JournalWindow(JournalWindowDecl decl, QWidget *parent)
    : RecordWindow(decl.window, parent), jdecl_(std::move(decl))
{
    buildControls();

    // The window only lists: the journal is written by its build alone.
    routines().canEdit.add([] { return false; }, this);
    SpeedButtonInsert->hide();
    SpeedButtonPost->hide();
    SpeedButtonDelete->hide();

    DBGrid->tableModel().rowColor = [this](int row) -> QColor {
        const QString code = DBGrid->tableModel().value(row, QStringLiteral("vallalatikod")).toString();
        if (code == kDayTotal)
            return ui::colorFromBgr(kDayTotalColor);
        if (code == kGrandTotal)
            return ui::colorFromBgr(kGrandTotalColor);
        // A default QColor is invalid, which here means that an event row has no colour of its
        // own.
        return {};
    };

    PanelPrinterCenter = new PrintPanel(*this);
    journalChoice = PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton3"), jdecl_.journalPrintout,
                                                   [this] { PrintJournal(); });
    coverChoice = PanelPrinterCenter->addPrintout(QStringLiteral("RadioButton4"), jdecl_.coverPrintout,
                                                   [this] { PrintJournalCover(); });
    PanelPrinterCenter->setPlacement(785, 500, 240, 80);
    // The print button and F5 show the panel; F6 and F7 print at once.
    routines().setPrintHandler([this] { printing_ ? printing_() : showJournal(); });
    // The action only brings up the panel. The report itself is opened by the print handler, once
    // one of the panel's choices or a key has called PrintJournal or PrintJournalCover.
    routines().printAction.add([this](const auto &) { PanelPrinterCenter->ShowPanel(); }, this);
    keys->bind(Qt::Key_F6, [this] { PrintJournal(); });
    keys->bind(Qt::Key_F7, [this] { PrintJournalCover(); });

    Journal.orientation = report::Orientation::Landscape;
    JournalPrintout.add(Journal);
    buildCover();
    CoverPrintout.add(Cover);
}

JournalWindow::~JournalWindow() = default;

// Two strips go into PanelAlap: the mode choice with its date groups, and the progress bars with
// the build button. Both date groups share one place in the layout, and just one of them is
// visible at a time.
void JournalWindow::buildControls()
{
    auto *top = new QWidget(PanelAlap);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);

    modeGroup = new QGroupBox(QStringLiteral(" Dátumok beállítása "), top);
    modeGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto *modes = new QVBoxLayout(modeGroup);
    // The two radio buttons have the same parent, so Qt unchecks one when the other is checked; no
    // button group is needed.
    dayModeButton = new QRadioButton(QStringLiteral("Adott nap lekérdezése"), modeGroup);
    dayModeButton->setObjectName(QStringLiteral("RadioButton1"));
    periodModeButton = new QRadioButton(QStringLiteral("Adott időszak lekérdezése (tól - ig)"), modeGroup);
    periodModeButton->setObjectName(QStringLiteral("RadioButton2"));
    dayModeButton->setChecked(true);
    modes->addWidget(dayModeButton);
    modes->addWidget(periodModeButton);
    row->addWidget(modeGroup);

    dayGroup = new QGroupBox(QStringLiteral(" Dátumok "), top);
    dayGroup->setObjectName(QStringLiteral("GroupBox3"));
    auto *day = new QGridLayout(dayGroup);
    DateEditNap = new ui::DBDateEdit(dayGroup);
    DateEditNap->setObjectName(QStringLiteral("DateEditNap"));
    day->addWidget(label(QStringLiteral("Lekérdezésre kerülő nap időpontja (alaphelyzetben az aktuális nap) :"),
                         dayGroup), 0, 0);
    day->addWidget(DateEditNap, 0, 1);
    row->addWidget(dayGroup, 1);

    periodGroup = new QGroupBox(QStringLiteral(" Dátumok "), top);
    periodGroup->setObjectName(QStringLiteral("GroupBox2"));
    auto *period = new QGridLayout(periodGroup);
    DateEditKezd = new ui::DBDateEdit(periodGroup);
    DateEditKezd->setObjectName(QStringLiteral("DateEditKezd"));
    DateEditVeg = new ui::DBDateEdit(periodGroup);
    DateEditVeg->setObjectName(QStringLiteral("DateEditVeg"));
    period->addWidget(label(jdecl_.periodFromLabel, periodGroup), 0, 0);
    period->addWidget(DateEditKezd, 0, 1);
    period->addWidget(label(jdecl_.periodToLabel, periodGroup), 1, 0);
    period->addWidget(DateEditVeg, 1, 1);
    for (ui::DBDateEdit *e : {DateEditNap, DateEditKezd, DateEditVeg})
        e->setMinimumWidth(110);
    periodGroup->hide();
    row->addWidget(periodGroup, 1);
    AddPanelWidget(PanelAlap, top);

    auto *bottom = new QWidget(PanelAlap);
    auto *line = new QHBoxLayout(bottom);
    line->setContentsMargins(0, 0, 0, 0);
    progressPanel = new QFrame(bottom);
    progressPanel->setObjectName(QStringLiteral("Panel1"));
    progressPanel->setFrameShape(QFrame::StyledPanel);
    auto *bars = new QGridLayout(progressPanel);
    auto bar = [this](const QString &name) {
        auto *b = new QProgressBar(progressPanel);
        b->setObjectName(name);
        // A range of 0 to 1 with value 0 draws an empty bar. A range of 0 to 0 would make Qt show
        // a moving busy indicator instead.
        b->setRange(0, 1);
        b->setValue(0);
        b->setTextVisible(false);
        return b;
    };
    auto *mainCaption = label(QStringLiteral("Fő lekérdezési folyamat:"), progressPanel);
    buildBar = bar(QStringLiteral("ProgressBar1"));
    rowBar = bar(QStringLiteral("ProgressBar2"));
    ProgressBarDelete = bar(QStringLiteral("ProgressBarDelete"));
    printRowsLabel = new QLabel(QStringLiteral("0"), progressPanel);
    printRowsLabel->setObjectName(QStringLiteral("Label6"));
    bars->addWidget(mainCaption, 0, 0);
    bars->addWidget(buildBar, 0, 1);
    mainCaption->hide();
    buildBar->hide();
    bars->addWidget(label(QStringLiteral("Alfolyamat:"), progressPanel), 1, 0);
    bars->addWidget(rowBar, 1, 1);
    bars->addWidget(label(QStringLiteral("Előkészítés:"), progressPanel), 2, 0);
    bars->addWidget(ProgressBarDelete, 2, 1);
    bars->addWidget(label(QStringLiteral("Nyomtatásra kerülő sorok száma:"), progressPanel), 3, 0);
    bars->addWidget(printRowsLabel, 3, 1);
    line->addWidget(progressPanel, 1);
    ButtonNaplo = new QPushButton(jdecl_.buildCaption, bottom);
    ButtonNaplo->setObjectName(QStringLiteral("ButtonNaplo"));
    line->addWidget(ButtonNaplo, 0, Qt::AlignVCenter);
    AddPanelWidget(PanelAlap, bottom);

    // clicked is emitted for the user's clicks but not by setChecked, so code that sets a mode, as
    // FormShow does, must also switch the date groups itself.
    connect(dayModeButton, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(periodModeButton, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(ButtonNaplo, &QPushButton::clicked, this, [this] { ButtonNaploClick(); });
}

void JournalWindow::RadioButton1Click()
{
    if (!dayModeButton->isChecked())
        return;
    // The day's date is left alone, so a date typed earlier is still there after a detour through
    // period mode.
    periodGroup->hide();
    dayGroup->show();
}

void JournalWindow::RadioButton2Click()
{
    if (!periodModeButton->isChecked())
        return;
    dayGroup->hide();
    periodGroup->show();
    const QDate today = QDate::currentDate();
    // Both ends are set anew at each click, also when period mode is already on, replacing what
    // was typed. With periodFromNewYear the range runs from 1 January of the current year to
    // today; otherwise it starts and ends today.
    DateEditKezd->setDate(jdecl_.periodFromNewYear ? QDate(today.year(), 1, 1) : today);
    DateEditVeg->setDate(today);
}

// Both the list's :ukod parameter and the build take their key from here, so the rows shown belong
// to the same user as the rows being replaced. Without a matching user row the key is 0.
int JournalWindow::userKod() const
{
    // The logged-in user's row, not whichever row the users' list stands on
    // (a reread, a workbook import, leaves it elsewhere).
    if (!LocateCurrentUser())
        return 0;
    return DM().ZQueryUser.fieldByName(QStringLiteral("user_kod")).asInteger();
}

void JournalWindow::prepareQueries() { dataset().setParam(QStringLiteral("ukod"), userKod()); }

void JournalWindow::FormShow()
{
    RecordWindow::FormShow();
    // Each showing starts in day mode with today's date, whatever was chosen before. The groups
    // are switched by hand because setChecked does not run RadioButton1Click.
    dayModeButton->setChecked(true);
    periodGroup->hide();
    dayGroup->show();
    DateEditNap->setDate(QDate::currentDate());
    // The rows to print: the whole count of a paged list, else the rows read.
    printRowsLabel->setText(QString::number(decl().paged ? TotalRows : dataset().recordCount()));
}

// Reads the controls as they stand and checks nothing. ButtonNaploClick tests the validity and
// order of the dates before it builds, while dateText uses the result directly.
JournalPeriod JournalWindow::chosenPeriod() const
{
    if (periodModeButton->isChecked())
        return JournalPeriod::period(DateEditKezd->date(), DateEditVeg->date());
    return JournalPeriod::day(DateEditNap->date());
}

QString JournalWindow::dateText() const
{
    const JournalPeriod p = chosenPeriod();
    // The mode decides, not the dates: a period that starts and ends on the same day still prints
    // that day twice, with a dash between.
    return p.periodMode ? DateToText(p.from) + QStringLiteral(" - ") + DateToText(p.to) : DateToText(p.from);
}

void JournalWindow::ButtonNaploClick()
{
    if (routines().IsEditing())
        return;
    const JournalPeriod period = chosenPeriod();
    if (!period.from.isValid() || !period.to.isValid()) {
        ui::showMessage(QStringLiteral("A lekérdezés dátuma nem érvényes!"));
        return;
    }
    // Equal ends are allowed and give a period of one day, which differs from day mode by its
    // grand total.
    if (period.from > period.to) {
        ui::showMessage(QStringLiteral("Az időszak kezdete nem lehet későbbi a végénél!"));
        return;
    }
    // The exception is kept until the block below has ended and JobProgress is destroyed. The
    // failure box then opens on a window that takes input again and not in the middle of the job.
    std::exception_ptr failure;
    {
        // The bars follow the build; nothing the user does reaches the
        // window while its transaction is open.
        ui::JobProgress job(this);
        job.start(ProgressBarDelete, 1);
        job.start(rowBar, 1);
        // The build runs in this same call and holds up the event loop, so the freshly started
        // bars are painted before it begins.
        job.paintNow();
        // The order matters, since the members are filled by position: rowBar follows the records
        // read, ProgressBarDelete the writing of the rows, which ReplaceJournal reports as steps 0
        // to 3 of 3.
        const JournalProgress progress{job.steps(rowBar), job.steps(ProgressBarDelete)};
        try {
            const int rows =
                jdecl_.build(DM().ZConnection, userKod(), period, AuditStamp::now(AppSettings().CurrentUser), progress);
            job.text(printRowsLabel, QString::number(rows));
        } catch (const std::exception &) {
            failure = std::current_exception();
        }
    }
    // The bars go back to empty after success and failure alike.
    ProgressBarDelete->setValue(0);
    rowBar->setValue(0);
    if (failure) {
        // Rethrowing is the way to get from the stored exception_ptr back to a std::exception that
        // reportFailure can take.
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception &e) {
            ui::reportFailure(QStringLiteral("A napló összeállítása nem sikerült!"), e,
                              QStringLiteral("Napló összeállítása: ") + objectName());
        }
    }
    // The list is reread after a failure too, so the grid shows what the table now holds. The page
    // is reset because a new journal may have a different number of rows.
    ReopenJournal(true);
}

void JournalWindow::ReopenJournal(bool ResetPage) { routines().RefreshAndLocate(ResetPage); }

void JournalWindow::showJournal() { PreviewReport(JournalPrintout, this); }

// Both printouts run through the routine set's print rules: nothing while
// the journal is being edited or when it is empty, one retry, then the
// failure box.
void JournalWindow::PrintJournal()
{
    // With printing_ empty, the handler set in the constructor falls back to showJournal. Clearing
    // it here also protects this printout from a cover choice left behind by an exception in
    // PrintJournalCover.
    printing_ = nullptr;
    routines().DoPrint();
}

void JournalWindow::PrintJournalCover()
{
    // The cover is chosen for this one DoPrint call. It is cleared afterwards even when DoPrint
    // prints nothing, so the next print through the handler is the journal again.
    printing_ = [this] { PreviewReport(CoverPrintout, this); };
    routines().DoPrint();
    printing_ = nullptr;
}

// Puts two layouts on top of each other in the detail band: four fields with their rules for event
// rows, and one wide label for total rows. The returned function shows one and hides the other, so
// it has to run for each row before that row is printed. It holds references to the band's items
// and to rows, and must not be called after either is gone.
std::function<void()> JournalWindow::addRowHeading(report::Band &detail, db::Dataset &rows, double height)
{
    using namespace report;
    const Font font(QStringLiteral("Arial"), 7);
    // Fields start 0.5 inside their column and are 1 narrower than it, which leaves 0.5 free on
    // both sides. Name and birth date share the third column, the date starting at half the
    // height.
    Text &number = detail.addField(0.5, 0.5, kNumberWidth - 1, rows, QStringLiteral("sorszam"), font);
    Text &code = detail.addField(kNumberWidth + 0.5, 0.5, kCodeWidth - 1, rows, QStringLiteral("vallalatikod"), font);
    Text &name = detail.addField(kNumberWidth + kCodeWidth + 0.5, 0.5, kNameWidth - 1, rows,
                                 QStringLiteral("dolgozo_nev"), font);
    Text &birth = detail.addField(kNumberWidth + kCodeWidth + 0.5, height / 2, kNameWidth - 1, rows,
                                  QStringLiteral("dolgozo_datum_szul"), font);
    // Each wraps within its column and the row grows with it: a long name
    // keeps clear of the counts, a patient's code "999999999/999999999"
    // breaks after its "/".
    for (Text *t : {&number, &code, &name, &birth})
        t->wordWrap = true;
    // A code that fits the column stays on one line. The captured reference denotes the band's own
    // item and not a local object, so it remains usable after this method returns.
    code.format = [&code](const db::Field &f) {
        QString c = f.asString();
        if (code.textWidth(c) > code.width)
            c.replace(QLatin1Char('/'), QStringLiteral("/\n"));
        return c;
    };
    Line &rule1 = detail.addVLine(kNumberWidth, 0, height);
    Line &rule2 = detail.addVLine(kNumberWidth + kCodeWidth, 0, height);
    // A wrapped text can make the row taller than height, so the rules span the band and not just
    // their nominal length.
    rule1.spanBand = rule2.spanBand = true;
    Text &total = detail.addLabel(0.5, 0.5, {}, Font(QStringLiteral("Arial"), 7, true));
    total.name = QStringLiteral("QRLabel3");
    total.width = headingWidth() - 1;
    return [&rows, &number, &code, &name, &birth, &rule1, &rule2, &total] {
        const QString kind = rows.fieldByName(QStringLiteral("vallalatikod")).asString();
        const bool isTotal = kind == kDayTotal || kind == kGrandTotal;
        for (Item *i : std::initializer_list<Item *>{&number, &code, &name, &birth, &rule1, &rule2})
            i->visible = !isTotal;
        total.visible = isTotal;
        // The printed day total carries its date, which the stored text lacks. Event rows also
        // reach the else branch, but their label is hidden, so the text set there does not appear.
        if (kind == kDayTotal)
            total.text = QStringLiteral("Összesen (") + DateToText(rows.fieldByName(QStringLiteral("datum_nap")).asDate()) +
                         QStringLiteral("):");
        else
            total.text = kGrandTotal;
    };
}

// Width and height are those of the heading cell, less 0.5 on each side, while the text inside is
// turned by 90 degrees. The label is returned so that the caller can adjust it further.
report::Text &JournalWindow::addVerticalTitle(report::Band &band, double x, double y, double width, double height,
                                              const QString &text)
{
    report::Text &t = band.addLabel(x + 0.5, y + 0.5, text, report::Font(QStringLiteral("Arial"), 6));
    t.angle = 90;
    t.width = width - 1;
    t.height = height - 1;
    return t;
}

void JournalWindow::addHeadingTitles(report::Band &header, double height)
{
    const report::Font font(QStringLiteral("Arial"), 6);
    addVerticalTitle(header, 0, 0, kNumberWidth, height, QStringLiteral("Sorszám"));
    addVerticalTitle(header, kNumberWidth, 0, kCodeWidth, height, QStringLiteral("Partnerkód"));
    // The name column is titled in two level lines measured from the bottom edge: with a height of
    // 30 they start at 21 and 25.
    header.addLabel(kNumberWidth + kCodeWidth + 1, height - 9, QStringLiteral("Dolgozó neve,"), font);
    header.addLabel(kNumberWidth + kCodeWidth + 1, height - 5, QStringLiteral("születési ideje"), font);
    // The rules use the same column constants as addRowHeading, so the heading's lines continue in
    // the rows beneath.
    for (double x : {0.0, kNumberWidth, kNumberWidth + kCodeWidth, headingWidth()})
        header.addVLine(x, 0, height);
}

// Runs once, from the constructor, so whatever can change later is passed as a function and not as
// finished text: the dates and the owner's data.
void JournalWindow::buildCover()
{
    using namespace report;
    Report &r = Cover;
    r.title = jdecl_.coverTitle;
    r.orientation = Orientation::Landscape;
    Band &title = r.addBand(BandKind::Title, 165);
    Text &heading = title.addLabel(0, 45, jdecl_.coverTitle, Font(QStringLiteral("Arial"), 36, true));
    // The label is as wide as the band, so centring is relative to the page and not to the text's
    // own length.
    heading.width = r.bandWidth();
    heading.align = Qt::AlignHCenter;
    Text &date = title.addText(0, 70, r.bandWidth(), [this] { return dateText(); },
                               Font(QStringLiteral("Arial"), 16, true));
    date.name = QStringLiteral("QRLabel11");
    date.align = Qt::AlignHCenter;

    if (jdecl_.coverOwnerBlock) {
        db::Query &owner = DM().ZQueryTulajdonos;
        const Font font(QStringLiteral("Arial"), 10);
        Shape &frame = title.addRect(0, 110, 110, 52);
        frame.name = QStringLiteral("QRShape1");
        // Collects the frame and its text lines so that beforePrint can show or hide them
        // together.
        std::vector<Item *> block{&frame};
        double y = 113;
        // The outer lambda may use locals by reference because it is called only within this
        // block. The inner one is kept by the report and therefore copies caption and value.
        auto line = [&](const QString &caption, std::function<QString()> value) {
            Text &t = title.addText(3, y, 104, [caption, value] { return caption + value(); }, font);
            block.push_back(&t);
            // Seven lines follow from 113 in steps of 6.5, so the last starts at 152, inside the
            // frame that ends at 162.
            y += 6.5;
        };
        // Keeps only the pointer to the name, which works because the callers pass string
        // literals. A closed or empty owner query gives an empty text, leaving just the caption.
        auto field = [&owner](const char *name) {
            return [&owner, name] {
                return owner.active() && !owner.isEmpty() ? owner.fieldByName(QLatin1String(name)).asString()
                                                          : QString();
            };
        };
        line({}, field("nev"));
        line({}, [f1 = field("isz"), f2 = field("telepules")] { return f1() + QLatin1Char(' ') + f2(); });
        line({}, field("cim"));
        line(QStringLiteral("Telefon: "), field("telefon"));
        line(QStringLiteral("Adószám: "), field("adoszam"));
        line(QStringLiteral("Banksz.: "), field("bankszamla"));
        line(QStringLiteral("Cégjegyzék: "), field("cegjegyzek"));
        // The test order matters: the flag is read only when the query is open and has a row. The
        // list of items is copied into the lambda, since the local vector ends with this block.
        title.beforePrint = [&owner, block](Band &) {
            const bool shown = owner.active() && !owner.isEmpty() &&
                               owner.fieldByName(QStringLiteral("forgalminaplo")).asBoolean();
            for (Item *i : block)
                i->visible = shown;
        };
    }

    Band &credit = r.addBand(BandKind::Detail, 8);
    Text &c = credit.addLabel(0, 0, QStringLiteral("Készült a ZenkaNet foglalkozás-egészségügyi programmal."),
                              Font(QStringLiteral("Arial"), 8));
    // Right alignment needs the full band width, as the centred titles above do.
    c.width = r.bandWidth();
    c.align = Qt::AlignRight;
}

} // namespace zenka
