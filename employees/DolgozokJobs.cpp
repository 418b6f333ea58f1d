// The employee register's jobs page: the employee's FEOR codes with job
// titles, the FEOR code list to add from (with its find field and colours),
// the FEOR picker and the web search.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "core/mainwindow/TFormFomenu.h"
#include "employers/codes/TFormFeor.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/EditorPanel.h"
#include "employees/TFormDolgozok.h"
#include "platform/db/DbError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TextButton.h"
#include "platform/ui/UiErrors.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

const QString kNoEmployeeText = QStringLiteral("Amíg nincs felvéve Dolgozó, addig nem lehet a FEOR-t felvenni!");
const QString kWarningTitle = QStringLiteral("Figyelmeztetés a felhasználónak");
// The code list gives up 32 pixels (183 - 151) while it is searched, which makes room for the find
// panel shown above it.
constexpr int kListHeight = 183;
constexpr int kListHeightFinding = 151;

} // namespace

// Builds the page in three columns: the employee's jobs, the buttons, and the code list. It then
// connects the signals and puts the rules of a job row on the jobs dataset itself. Because of
// that, a row started by typing, from the list or from the picker goes through the same checks and
// stamps.
void TFormDolgozok::buildJobsPage()
{
    // Pages count from 0, so this is the third page of the editor; it has to exist before this
    // method runs.
    QWidget *page = editorPages()->widget(2);
    auto *box = new QWidget(page);
    auto *row = new QHBoxLayout(box);

    // The employee's jobs with the small edit panel under them.
    auto *jobs = new QVBoxLayout;
    DBGridFEORDolgozo = new ui::DBGrid(box);
    DBGridFEORDolgozo->setObjectName(QStringLiteral("DBGridFEORDolgozo"));
    DBGridFEORDolgozo->setDataset(&ZQueryDolgozo_Feor);
    DBGridFEORDolgozo->setColumns({{QStringLiteral("feor"), QStringLiteral("FEOR szám"), 80},
                                   {QStringLiteral("beosztas"), QStringLiteral("Megnevezés"), 300}});
    jobs->addWidget(DBGridFEORDolgozo);
    auto *edits = new QHBoxLayout;
    DBEditFeor = new ui::DBEdit(box);
    DBEditFeor->setObjectName(QStringLiteral("DBEditFeor"));
    DBEditFeor->bind(&ZQueryDolgozo_Feor, QStringLiteral("feor"));
    DBEditFeor->setMaximumWidth(80);
    DBEditBeosztas = new ui::DBEdit(box);
    DBEditBeosztas->setObjectName(QStringLiteral("DBEditBeosztas"));
    DBEditBeosztas->bind(&ZQueryDolgozo_Feor, QStringLiteral("beosztas"));
    DBEditBeosztas->setMinimumWidth(120);
    DBGridFEORDolgozo->setMinimumWidth(220);
    SpeedButtonFEORInsert2 = ui::textButton(box, QStringLiteral("SpeedButtonFEORInsert2"), QStringLiteral("Új"), QStringLiteral("Új tétel"));
    SpeedButtonFEORPost = ui::textButton(box, QStringLiteral("SpeedButtonFEORPost"), QStringLiteral("Rögzít"), QStringLiteral("Rögzítés"));
    SpeedButtonFEORCancel = ui::textButton(box, QStringLiteral("SpeedButtonFEORCancel"), QStringLiteral("Mégsem"), QStringLiteral("Mégsem"));
    // The page is narrow: the two edits on one line, their buttons under them.
    edits->addWidget(new QLabel(QStringLiteral("FEOR szám:"), box));
    edits->addWidget(DBEditFeor);
    edits->addWidget(new QLabel(QStringLiteral("Megnevezés:"), box));
    edits->addWidget(DBEditBeosztas, 1);
    jobs->addLayout(edits);
    auto *editButtons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButtonFEORInsert2, SpeedButtonFEORPost, SpeedButtonFEORCancel})
        editButtons->addWidget(w);
    editButtons->addStretch();
    jobs->addLayout(editButtons);
    row->addLayout(jobs, 1);

    // Delete and add between the two lists.
    auto *middle = new QVBoxLayout;
    SpeedButtonFEORDelete = ui::textButton(box, QStringLiteral("SpeedButtonFEORDelete"), QStringLiteral("Törlés >>"), QStringLiteral("Törlés"));
    SpeedButtonFEORInsert = ui::textButton(box, QStringLiteral("SpeedButtonFEORInsert"), QStringLiteral("<< Hozzáadás"),
                                      QStringLiteral("A kijelölt FEOR hozzáadása (ENTER a listán)"));
    SpeedButton32 = ui::textButton(box, QStringLiteral("SpeedButton32"), QStringLiteral("FEOR hozzáadása\n(alternatív lehetőség)"),
                              QStringLiteral("FEOR hozzáadása (alternatív lehetőség)"));
    SpeedButton35 = ui::textButton(box, QStringLiteral("SpeedButton35"), QStringLiteral("Netes FEOR kereső"),
                              QStringLiteral("Élő internet kapcsolat szükséges"));
    for (QWidget *w : {SpeedButtonFEORInsert, SpeedButtonFEORDelete, SpeedButton32, SpeedButton35})
        middle->addWidget(w);
    middle->addStretch();
    row->addLayout(middle);

    // The code list with its find panel.
    auto *codes = new QVBoxLayout;
    // The find panel starts hidden. ShowFeorFind opens it on the first letter or digit typed in
    // the code list, and HideFeorFind puts it away.
    PanelFEORFind = new QFrame(box);
    PanelFEORFind->setObjectName(QStringLiteral("PanelFEORFind"));
    auto *find = new QHBoxLayout(PanelFEORFind);
    find->setContentsMargins(2, 2, 2, 2);
    LabelFEORFind = new QLabel(QStringLiteral("Keresés szövegre:"), PanelFEORFind);
    EditFEORFind = new QLineEdit(PanelFEORFind);
    EditFEORFind->setObjectName(QStringLiteral("EditFEORFind"));
    auto *closeFind = ui::textButton(PanelFEORFind, "SpeedButtonFEORFindClose", QStringLiteral("X"), QString());
    find->addWidget(LabelFEORFind);
    find->addWidget(EditFEORFind, 1);
    find->addWidget(closeFind);
    PanelFEORFind->hide();
    codes->addWidget(PanelFEORFind);
    DBGridFEOR = new ui::DBGrid(box);
    DBGridFEOR->setObjectName(QStringLiteral("DBGridFEOR"));
    DBGridFEOR->setDataset(&ZQueryFixdata_Feor);
    DBGridFEOR->setFixedHeight(kListHeight);
    DBGridFEOR->setMinimumWidth(220);
    codes->addWidget(DBGridFEOR);
    codes->addStretch();
    row->addLayout(codes, 1);
    AddPanelWidget(page, box, true);

    // Colours of the code tree's levels.
    DBGridFEOR->tableModel().rowColor = [this](int r) -> QColor {
        switch (DBGridFEOR->tableModel().value(r, QStringLiteral("szam")).toString().size()) {
        case 1:
            return ui::colorFromBgr(0x003D97F1);
        case 2:
            return ui::colorFromBgr(0x0076C8F3);
        case 3:
            return ui::colorFromBgr(0x00A8D9F7);
        default:
            return {};
        }
    };

    connect(SpeedButtonFEORInsert, &QToolButton::clicked, this, &TFormDolgozok::AddFeorFromList);
    connect(DBGridFEOR, &ui::DBGrid::enterPressed, this, &TFormDolgozok::AddFeorFromList);
    connect(SpeedButton32, &QToolButton::clicked, this, &TFormDolgozok::AddFeorFromPicker);
    connect(SpeedButton35, &QToolButton::clicked, this, [this] { openWebFeor(); });
    connect(SpeedButtonFEORInsert2, &QToolButton::clicked, this, &TFormDolgozok::NewJob);
    connect(SpeedButtonFEORPost, &QToolButton::clicked, this, &TFormDolgozok::PostJob);
    connect(SpeedButtonFEORCancel, &QToolButton::clicked, this, &TFormDolgozok::CancelJob);
    connect(SpeedButtonFEORDelete, &QToolButton::clicked, this, &TFormDolgozok::DeleteJob);
    connect(DBGridFEOR, &ui::DBGrid::keyTyped, this, &TFormDolgozok::ShowFeorFind);
    connect(DBGridFEOR, &ui::DBGrid::titleClicked, this, [this](int column, const QString &) { FeorTitleClicked(column); });
    connect(EditFEORFind, &QLineEdit::textChanged, this, &TFormDolgozok::FeorFindChanged);
    // Qt sends editingFinished on Enter and when the field loses the focus, so leaving the field
    // also closes the search.
    connect(EditFEORFind, &QLineEdit::editingFinished, this, &TFormDolgozok::HideFeorFind);
    connect(closeFind, &QToolButton::clicked, PanelFEORFind, &QWidget::hide);
    // A click on the jobs list, entering it or a key released in it drops a pending job edit.
    connect(DBGridFEORDolgozo, &ui::DBGrid::cellPressed, this, &TFormDolgozok::CancelJob);
    DBGridFEORDolgozo->installEventFilter(this);

    db::Query &j = ZQueryDolgozo_Feor;
    // The check sits on the dataset and not on the buttons, so it stops every way of starting a
    // job. The abort ends the insert before a row is made, and the guarded calls in AddJob and
    // NewJob catch it.
    j.beforeInsert.add(
        [this](db::Dataset &) {
            // No employee, or one not saved yet: a job would belong to nobody.
            const db::Query &d = dataset();
            if (!d.active() || d.isEmpty() || d.state() == db::DatasetState::Insert) {
                ui::showWarning(kNoEmployeeText, kWarningTitle);
                db::abortOperation();
            }
        },
        this);
    // Links each new job to the employee the register stands on. AddJob therefore sets only the
    // code and the title.
    j.afterInsert.add(
        [this](db::Dataset &row) {
            row.fieldByName(QStringLiteral("dolgozo_feor_dkod"))
                .setAsInteger(dataset().fieldByName(QStringLiteral("dolgozo_kod")).asInteger());
        },
        this);
    j.beforePost.add([](db::Dataset &row) { DM().StampAuditFields(row); }, this);
    // The two buttons exclude each other: saving is offered only while a job is being edited, a
    // new one only while none is. The handler also runs once by hand below, because no state
    // change has come yet when the page is built.
    auto buttons = [this] {
        SpeedButtonFEORPost->setEnabled(jobEditing());
        SpeedButtonFEORInsert2->setEnabled(!jobEditing());
    };
    connect(&j, &db::Dataset::stateChanged, this, buttons);
    buttons();
}

// The filter only watches the jobs list: the event still goes on to the base class. Any code that
// moves the focus into that list therefore also cancels a job being edited, which matters for the
// order of steps in NewJob.
bool TFormDolgozok::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridFEORDolgozo && (event->type() == QEvent::FocusIn || event->type() == QEvent::KeyRelease))
        CancelJob();
    return RecordWindow::eventFilter(watched, event);
}

// Brings the jobs in line with the employee the register stands on. With the register's dataset
// closed the jobs stay closed too. With an empty register the list is opened for key 0, so the
// jobs of the employee shown before do not remain on the page.
void TFormDolgozok::reopenJobs()
{
    ZQueryDolgozo_Feor.close();
    const db::Query &d = dataset();
    if (!d.active())
        return;
    ZQueryDolgozo_Feor.setParam(QStringLiteral("dkod"),
                                d.isEmpty() ? 0 : d.fieldByName(QStringLiteral("dolgozo_kod")).asInteger());
    ZQueryDolgozo_Feor.open();
}

// Adds the code the list stands on. Only full four-character codes are taken: "2211" is added,
// while the group "221" is passed over without a message. The focus goes back to the code list, so
// several codes can be added one after the other with Enter.
void TFormDolgozok::AddFeorFromList()
{
    if (!ZQueryFixdata_Feor.active() || ZQueryFixdata_Feor.isEmpty())
        return;
    const QString code = ZQueryFixdata_Feor.fieldByName(QStringLiteral("szam")).asString();
    if (code.size() != 4)
        return;
    AddJob(code, ZQueryFixdata_Feor.fieldByName(QStringLiteral("szoveg")).asString());
    DBGridFEOR->setFocus(Qt::OtherFocusReason);
}

// The employee is checked here as well as in beforeInsert, so the user is warned before choosing a
// code and not after it.
void TFormDolgozok::AddFeorFromPicker()
{
    if (!dataset().active() || dataset().isEmpty()) {
        ui::showWarning(kNoEmployeeText, kWarningTitle);
        return;
    }
    if (!openFeorPicker())
        return;
    // The picker's text: the code in its first four characters, the title
    // after the blank that follows it.
    const QString text = programState().SelectedFeorText;
    // For "2211  Title" the first four characters give "2211"; the rest, "  Title", loses its
    // leading blanks. A text of four characters or fewer gives an empty title.
    QString title = text.mid(4);
    while (!title.isEmpty() && title.front().isSpace())
        title.remove(0, 1);
    AddJob(text.left(4), title);
    // Entering the jobs list runs CancelJob through the event filter, so the row has to be posted
    // by AddJob before this line.
    DBGridFEORDolgozo->setFocus(Qt::OtherFocusReason);
}

// The FEOR picker of the code tables: gives true when the user picked a
// node; the choice is then in programState().SelectedFeorText.
bool TFormDolgozok::openFeorPicker()
{
    // Without the picker window the answer is the same as for a cancelled pick, so the caller
    // needs one test only. Cancelled is read after exec returns, when the user has made the
    // choice.
    auto *picker = qobject_cast<TFormFeor *>(findProgramWindow(QStringLiteral("TFormFeor")));
    if (!picker)
        return false;
    ui::Dialogs::current().exec(*picker);
    return !picker->Cancelled;
}

void TFormDolgozok::openWebFeor()
{
    if (auto *d = qobject_cast<QDialog *>(findProgramWindow(QStringLiteral("TForm_Web_Feor"))))
        ui::Dialogs::current().exec(*d);
}

// Adds a job unless the employee has one whose code begins with this code;
// the row is posted at once (no explicit transaction).
void TFormDolgozok::AddJob(const QString &code, const QString &title)
{
    ui::guarded([&] {
        db::Query &j = ZQueryDolgozo_Feor;
        if (!j.active())
            reopenJobs();
        // Goes through all the employee's jobs. A stored "2211" or a longer code such as "22110"
        // both count as having "2211", and then nothing is added or changed.
        bool known = false;
        j.forEachRow([&] {
            if (j.fieldByName(QStringLiteral("feor")).asString().startsWith(code))
                known = true;
        });
        if (known)
            return;
        // A job row already in editing takes the code and title instead of a second row being
        // started; whatever stood in these two fields is replaced.
        if (!j.isEditing())
            j.append();
        j.fieldByName(QStringLiteral("feor")).setAsString(code);
        j.fieldByName(QStringLiteral("beosztas")).setAsString(title);
        j.post();
    });
}

// Starts an empty job for typing. A job still being edited is not lost: the user is warned and the
// row stays as it is.
void TFormDolgozok::NewJob()
{
    if (jobEditing()) {
        ui::showWarning(kEditGuardText, kUserWarningTitleBang);
        return;
    }
    // The focus moves to the title field before the row is made. Were it to enter the jobs list
    // after the append, the event filter would cancel the new row. When the insert is refused, for
    // example because there is no saved employee, the focus goes to the list.
    DBEditBeosztas->setFocus(Qt::OtherFocusReason);
    if (!ui::guarded([this] { ZQueryDolgozo_Feor.append(); }))
        DBGridFEORDolgozo->setFocus(Qt::OtherFocusReason);
}

void TFormDolgozok::PostJob()
{
    if (jobEditing())
        ui::guarded([this] { ZQueryDolgozo_Feor.post(); });
}

// Called by the button, but also by clicks, keys and focus changes in the jobs list, so it is
// often called with nothing to cancel; the check makes those calls harmless.
void TFormDolgozok::CancelJob()
{
    if (jobEditing())
        ui::guarded([this] { ZQueryDolgozo_Feor.cancel(); });
}

// Removes the job the list stands on; on a closed or empty list only the focus moves.
void TFormDolgozok::DeleteJob()
{
    if (ZQueryDolgozo_Feor.active() && !ZQueryDolgozo_Feor.isEmpty())
        ui::guarded([this] { ZQueryDolgozo_Feor.remove(); });
    DBGridFEORDolgozo->setFocus(Qt::OtherFocusReason);
}

// Opens the find panel with the key typed in the code list as its first character.
void TFormDolgozok::ShowFeorFind(const QString &typed)
{
    if (typed.isEmpty())
        return;
    const QChar c = typed.at(0);
    // Drops control characters, blanks and most punctuation, which lie at or below code 64. Digits
    // lie there too, so they are let through by name: "5" (53) and "A" (65) start a search, a
    // blank (32) does not.
    if (c.unicode() <= 64 && !c.isDigit())
        return;
    DBGridFEOR->setFixedHeight(kListHeightFinding);
    LabelFEORFind->setText(FeorSearchColumn == 0 ? QStringLiteral("Keresés számra:") : QStringLiteral("Keresés szövegre:"));
    PanelFEORFind->show();
    // Setting the text sends textChanged, so FeorFindChanged already searches for this first
    // character.
    EditFEORFind->setText(typed);
    EditFEORFind->setCursorPosition(int(EditFEORFind->text().size()));
    // With this focus reason QLineEdit does not select its text, so the next key is added after
    // the first character and does not replace it.
    EditFEORFind->setFocus(Qt::OtherFocusReason);
}

// Moves the code list to the first match of the typed beginning, again at each change of the text.
void TFormDolgozok::FeorFindChanged(const QString &text)
{
    const QString capitalized = CapitalizeFirst(text);
    if (capitalized != text) {
        // Without the blocker, writing the corrected text back would send textChanged again and
        // run this method inside itself. setText also moves the cursor, hence the next line.
        const QSignalBlocker block(EditFEORFind);
        EditFEORFind->setText(capitalized);
        EditFEORFind->setCursorPosition(int(capitalized.size()));
    }
    if (!ZQueryFixdata_Feor.active())
        return;
    // The bold title marks the column being searched: with the second title bold the text is
    // looked for in szoveg, otherwise in szam. The partial key lets "22" find the first code that
    // begins with it.
    const bool byTitle = DBGridFEOR->tableModel().titleBold(1);
    ui::guarded([&] {
        ZQueryFixdata_Feor.locate(byTitle ? QStringLiteral("szoveg") : QStringLiteral("szam"), capitalized,
                                  db::LocatePartialKey);
    });
}

// Hiding the panel takes the focus from the find field, which sends editingFinished and calls this
// method once more. The second call finds the panel hidden and stops, so the list's height and
// focus are set once.
void TFormDolgozok::HideFeorFind()
{
    if (PanelFEORFind->isHidden())
        return;
    PanelFEORFind->hide();
    DBGridFEOR->setFixedHeight(kListHeight);
    DBGridFEOR->setFocus(Qt::OtherFocusReason);
}

// Chooses the column to search, 0 for the number and 1 for the title. The choice is kept in two
// places that must agree: FeorSearchColumn gives the find panel's caption, the bold title gives
// the field that FeorFindChanged searches.
void TFormDolgozok::FeorTitleClicked(int column)
{
    if (column < 0 || column > 1)
        return;
    FeorSearchColumn = column;
    DBGridFEOR->tableModel().setTitleBold(0, column == 0);
    DBGridFEOR->tableModel().setTitleBold(1, column == 1);
}

} // namespace zenka
