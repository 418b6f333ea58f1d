/*
 * Runs the editor of template question trees on top of the shared master and detail window. A
 * declaration describes the two lists, and the constructor hooks this window's rules into their
 * datasets and routines. A new point gets its depth and parent in InsertChildPoint or
 * MakeMainPoint, and its number when afterPost calls OutlineTable::renumber. Deleting and
 * duplicating bypass the datasets: they run SQL in a transaction on the shared connection and then
 * reload what is on screen. editingGuard stands before these commands, so they do not start over
 * an open edit.
 */
#include "employers/psycho/TFormKockazat_PszMinta.h"

#include "core/PreviewReport.h"
#include "core/SplashProgress.h"
#include "core/templates/CopyName.h"
#include "core/templates/TemplateTexts.h"
#include "core/templates/EditorPanel.h"
#include "core/AuditStamp.h"
#include "employers/psycho/OutlineTable.h"
#include "employers/psycho/PointColors.h"
#include "employers/psycho/TemplateSheet.h"
#include "platform/db/ResultRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/JobProgress.h"
#include "platform/ui/UiErrors.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QToolButton>
#include <libpq-fe.h>

namespace zenka {


namespace {

const QString kTemplateTable = QStringLiteral("kockazat_pszminta");
const QString kTemplateKey = QStringLiteral("kockazat_pszminta_kod");
const QString kPointKey = QStringLiteral("kockazat_pszmintapont_kod");
// The length from which the remaining characters are counted: an empty text shows 255, a text of
// 40 characters shows 215.
constexpr int kTextWidth = 255;

// Describes the window to its base class: the template list as master, the points as detail. The
// column kockazat_pszmintapont_tkod appears three times, in ownedRows, in the points query and as
// linkField, and the three must stay the same.
MasterDetailDecl pszMintaDecl()
{
    using namespace editors;
    MasterDetailDecl d;
    d.name = QStringLiteral("FormKockazat_PszMinta");
    d.caption = QStringLiteral("Pszichoszociális kockázatok mintáinak szerkesztése");

    ListDecl &m = d.master;
    m.datasetName = QStringLiteral("ZQueryKockazat_PszMinta");
    m.sql = {QStringLiteral("select * "), QStringLiteral("from kockazat_pszminta"), QStringLiteral("order by nev")};
    m.table = kTemplateTable;
    m.key = kTemplateKey;
    m.ownedRows = {{QStringLiteral("kockazat_pszmintapont"), QStringLiteral("kockazat_pszmintapont_tkod")}};   // its points
    d.pointsDeleteProgress = true;
    m.fields = {{kTemplateKey, QStringLiteral("Sorszám")}, {QStringLiteral("nev"), QStringLiteral("Minta név")}};
    m.gridColumns = {{kTemplateKey, QStringLiteral("Sorszám"), 70}, {QStringLiteral("nev"), QStringLiteral("Minta név"), 480}};
    m.editors = {edit("nev", "Pszichoszociális vizsgálati minta neve:").named("DBEditNev").span(2)};
    m.searchField = QStringLiteral("nev");

    // The order by sorszamszov puts the rows in outline order. DeleteTemplatePoint relies on it
    // when it picks the neighbouring row as the next current point.
    ListDecl &p = d.points;
    p.datasetName = QStringLiteral("ZQueryKockazat_PszMintaPont");
    p.sql = {QStringLiteral("select * "), QStringLiteral("from kockazat_pszmintapont"),
             QStringLiteral("where (kockazat_pszmintapont_tkod=:tkod) "), QStringLiteral("order by sorszamszov")};
    p.table = QStringLiteral("kockazat_pszmintapont");
    p.key = kPointKey;
    p.fields = {{QStringLiteral("ertek"), QStringLiteral("Sorszám")},
                {QStringLiteral("szoveg"), QStringLiteral("Vizsgálati szöveg")}};
    // The vegpont column is not an entry of the fields list above; it shows the calculated field
    // that the constructor adds to this dataset.
    p.gridColumns = {{QStringLiteral("ertek"), QStringLiteral("Sorszám"), 80},
                     {QStringLiteral("szoveg"), QStringLiteral("Vizsgálati szöveg"), 540},
                     {QStringLiteral("vegpont"), QStringLiteral("Végpont"), 60}};
    // The text is the one column with an editor. Number, parent and depth are written by code, so
    // the outline cannot be mistyped.
    p.editors = {edit("szoveg", "Vizsgálati szöveg:").named("DBEditSzoveg").span(2)};
    d.linkParam = QStringLiteral("tkod");
    d.linkField = QStringLiteral("kockazat_pszmintapont_tkod");
    return d;
}

} // namespace

// Wires the window in this order: extra controls, point hooks, template commands, printing,
// duplication and page switching. The base class has already built the lists from the declaration,
// so master(), points() and the panels can be used here.
TFormKockazat_PszMinta::TFormKockazat_PszMinta(QWidget *parent) : MasterDetailWindow(pszMintaDecl(), parent)
{
    StepSplashPrintProgress(1);
    PageControl->pageTabBar()->buttonStyle = true;

    db::Query &m = master().dataset();
    db::Query &p = points().dataset();

    SpeedButtonDeep = DBNavPanel_Pont->addButton(QStringLiteral("SpeedButtonDeep"), QStringLiteral("Fő pont"));
    // Stays disabled until InsertChildPoint has started an insert; saving or cancelling the point
    // disables it again.
    SpeedButtonDeep->setEnabled(false);
    connect(SpeedButtonDeep, &QToolButton::clicked, this, &TFormKockazat_PszMinta::MakeMainPoint);

    // The characters left of the point's text, beside its edit.
    charsLeftLabel = new QLabel(QString::number(kTextWidth), PanelPont);
    charsLeftLabel->setObjectName(QStringLiteral("Label2"));
    AddCaptionedWidget(PanelPont, QString(), charsLeftLabel);
    if (auto *text = qobject_cast<ui::DBEdit *>(points().editor(QStringLiteral("szoveg"))))
        // The label is the context: the edit's text changes while the
        // template's destructor empties it, after this window's members are gone.
        connect(text, &QLineEdit::textChanged, charsLeftLabel, [label = charsLeftLabel](const QString &t) {
            label->setText(QString::number(kTextWidth - t.size()));
        });

    // "X" in "Végpont" for an end point.
    p.addCalculatedField(QStringLiteral("vegpont"), db::FieldType::String, 1);
    // Anything but "0" in engedely shows the X, an empty value too. That is one reason why
    // beforePost fills an empty engedely with "0".
    p.onCalcFields.add(
        [](db::Dataset &d) {
            d.fieldByName(QStringLiteral("vegpont"))
                .setValue(d.fieldByName(QStringLiteral("engedely")).asString() != QLatin1String("0") ? QStringLiteral("X")
                                                                                                     : QString());
        },
        this);
    DBGridPont->tableModel().rowColor = [this](int row) { return PointDepthColor(DBGridPont, row); };

    // Saving a point: a new one is numbered at the end of its siblings, in
    // the save's transaction; the template is marked as modified.
    p.beforePost.add(
        [this](db::Dataset &d) {
            // The state has to be noted before the post, because afterwards the dataset is no
            // longer in Insert and afterPost could not tell a new point from an edited one.
            postingInsert_ = d.state() == db::DatasetState::Insert;
            db::Field &flag = d.fieldByName(QStringLiteral("engedely"));
            if (flag.asString().isEmpty())
                flag.setValue(QStringLiteral("0"));
        },
        this);
    p.afterPost.add(
        [this](db::Dataset &) {
            // Runs for edited points as well as new ones: the template's modification stamp is set
            // in both cases, the renumbering is done for a new point alone, since editing a text
            // moves nothing. The cascade argument is false here and true in DeleteTemplatePoint,
            // because a point added after its siblings shifts none of them.
            const QVariant owner = master().dataset().fieldByName(kTemplateKey).value();
            if (postingInsert_)
                OutlineTable::templatePoints().renumber(connection(), owner, false);
            // The stamp supplies $1 to $3 in the order user, date, time; the owner must be
            // appended last to become $4.
            std::vector<QVariant> params = AuditStamp::now().params();
            params.push_back(owner);
            connection().exec(QStringLiteral("update kockazat_pszminta set m_userid = $1, m_date = $2, m_time = $3"
                                             " where kockazat_pszminta_kod = $4"),
                              params);
        },
        this);
    p.afterCancel.add([this](db::Dataset &) { SpeedButtonDeep->setEnabled(false); }, this);
    points().routines().afterSave.add([this] { SpeedButtonDeep->setEnabled(false); }, this);
    // These two handlers ignore the continuation they are given, so the standard insert and delete
    // do not follow by themselves. InsertChildPoint calls DoInsert on its own once its checks have
    // passed.
    points().routines().insertAction.add([this](const auto &) { InsertChildPoint(); }, this);
    points().routines().deleteAction.add([this](const auto &) { DeleteTemplatePoint(); }, this);

    // Template commands refuse while a point is being edited too.
    const auto guardedByPoints = [this](const std::function<void()> &next) {
        // Calling next continues the standard command; leaving it out is the refusal.
        if (!editingGuard(true))
            next();
    };
    master().routines().insertAction.add(guardedByPoints, this);
    master().routines().deleteAction.add(guardedByPoints, this);
    // Keeps the heading on the current template's name, and on "..." while there is no row to
    // name.
    connect(&m, &db::Dataset::rowChanged, this, [this] {
        const db::Query &t = master().dataset();
        PanelTorzsNev->setText(t.active() && !t.isEmpty() ? t.fieldByName(QStringLiteral("nev")).asString()
                                                          : QStringLiteral("..."));
    });

    // The blank survey sheet, from either page.
    BuildTemplateSheet(BlankSheet, m, p);
    SheetPrintout.name = QStringLiteral("QRCompositeReport1");
    SheetPrintout.add(BlankSheet);
    // Both print routes end in printSheet, which previews the one composite built above.
    master().routines().setPrintHandler([this] { printSheet(); });
    // Either page prints the master's report.
    const auto print = [this](const auto &) {
        // The check covers template and point, so the sheet is not printed while either has
        // unsaved input.
        if (!editingGuard(true))
            master().routines().DoPrint();
    };
    master().routines().printAction.add(print, this);
    points().routines().printAction.add(print, this);
    points().routines().setPrintHandler([this] { printSheet(); });

    // Duplication.
    keys->bind(Qt::Key_F4, [this] { ShowDuplicatePanel(); });
    // The button is looked up by name and may be absent; F4 works without it.
    if (QToolButton *dup = DBNavPanel->button(QStringLiteral("SpeedButtonDuplicate")))
        connect(dup, &QToolButton::clicked, this, &TFormKockazat_PszMinta::ShowDuplicatePanel);
    SpeedButtonDuplicateStart->setObjectName(QStringLiteral("SpeedButton10"));
    connect(SpeedButtonDuplicateStart, &QPushButton::clicked, this, &TFormKockazat_PszMinta::DuplicateTemplate);
    // Undoes the hiding of PanelAlap in ShowDuplicatePanel when the user backs out.
    connect(pointsCancelButton, &QPushButton::clicked, PanelAlap, &QWidget::show);
    DBInfoLabelDuplicate1->bind(&m, kTemplateKey);
    DBInfoLabelDuplicate2->bind(&m, QStringLiteral("nev"));

    // Page 2 only for a template.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        // Page 2 has index 1. Falling back to page 0 raises this signal again, this time with
        // index 0, where the condition is false, so it ends there.
        const db::Query &t = master().dataset();
        if (index == 1 && (!t.active() || t.isEmpty()))
            PageControl->setCurrentIndex(0);
    });
    // Needed for Backspace in the grid, which eventFilter turns into GoToParent.
    DBGridPont->installEventFilter(this);
}

TFormKockazat_PszMinta::~TFormKockazat_PszMinta() = default;

// Direct statements and runInTransaction both use this connection. A statement sent over another
// one would not be part of the transaction.
db::Connection &TFormKockazat_PszMinta::connection() const { return *master().dataset().connection(); }

// Returns true when the caller must stop, after warning the user itself. With withTemplate false
// an open edit of the template is accepted and just the points are checked.
bool TFormKockazat_PszMinta::editingGuard(bool withTemplate)
{
    if ((withTemplate && master().dataset().isEditing()) || points().dataset().isEditing()) {
        ui::showWarning(kEditGuardText, kUserWarningTitleBang);
        return true;
    }
    return false;
}

// Backspace is consumed here even when GoToParent finds nowhere to go; other keys reach the base
// class.
bool TFormKockazat_PszMinta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGridPont && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        GoToParent();
        return true;
    }
    return MasterDetailWindow::eventFilter(watched, event);
}

// Starts a new point below the current one. The parent's number and depth are read before
// DoInsert, because afterwards the current row is the new, still empty one.
void TFormKockazat_PszMinta::InsertChildPoint()
{
    if (editingGuard(false))
        return;
    db::Query &p = points().dataset();
    if (!p.active())
        return;
    QString parent;
    // With no points yet the depth stays 0 and the parent empty, so the first point becomes a main
    // point at depth 1.
    int depth = 0;
    if (!p.isEmpty()) {
        parent = p.fieldByName(QStringLiteral("ertek")).asString();
        depth = p.fieldByName(QStringLiteral("melyseg")).asInteger();
    }
    // A current point at depth 3 may still get a child at depth 4; under a point at depth 4 the
    // insert is refused.
    if (depth > 3) {
        ui::showMessage(QStringLiteral("Csak 4-es mélységig vehet fel pontot!"));
        return;
    }
    points().routines().DoInsert();
    // DoInsert may end without an insert, and then the current row is an existing point whose
    // parent and depth must not be overwritten.
    if (p.state() != db::DatasetState::Insert)
        return;
    ui::guarded([&] {
        // The child lies one level below the current row: under depth 2 it gets 3. A main point
        // gets a null szulo rather than an empty string, the same as in MakeMainPoint.
        p.fieldByName(QStringLiteral("melyseg")).setValue(depth + 1);
        p.fieldByName(QStringLiteral("szulo")).setValue(parent.isEmpty() ? QVariant() : QVariant(parent));
    });
    SpeedButtonDeep->setEnabled(true);
}

// Turns the pending insert into a main point by resetting the two values that InsertChildPoint
// set. It gets no number yet; that happens after the post. Outside an insert it does nothing, so a
// stored point cannot be moved this way.
void TFormKockazat_PszMinta::MakeMainPoint()
{
    db::Query &p = points().dataset();
    if (p.state() != db::DatasetState::Insert)
        return;
    ui::guarded([&] {
        p.fieldByName(QStringLiteral("melyseg")).setValue(1);
        p.fieldByName(QStringLiteral("szulo")).setValue(QVariant());
    });
    // The click may have taken the focus from the text, the one thing the user still has to type.
    if (QWidget *text = points().editor(QStringLiteral("szoveg")))
        text->setFocus(Qt::OtherFocusReason);
}

// Removes a childless point and renumbers the rest in one transaction. The order matters: guards,
// child count, question, choice of the next row, then the delete. Everything needed later is read
// from the datasets before the delete.
void TFormKockazat_PszMinta::DeleteTemplatePoint()
{
    if (editingGuard(false))
        return;
    db::Query &p = points().dataset();
    db::Query &m = master().dataset();
    if (!p.active() || p.isEmpty() || !m.active() || m.isEmpty())
        return;
    const QVariant owner = m.fieldByName(kTemplateKey).value();
    const QVariant key = p.fieldByName(kPointKey).value();
    const QString ertek = p.fieldByName(QStringLiteral("ertek")).asString();
    int children = 0;
    // The children are counted in the database by parent number. If the count fails, the delete is
    // given up, because zero children could not be assumed.
    if (!ui::guarded([&] { children = OutlineTable::templatePoints().childCount(connection(), owner, ertek); }))
        return;
    if (children > 0) {
        ui::showMessage(QStringLiteral("A szülőponthoz tartoznak gyermek pontok, így az nem törölhető!"));
        return;
    }
    if (!ui::askYes(kDeleteQuestion, kUserWarningTitle))
        return;
    // The point that stands there afterwards: the next one, else the one before.
    QVariant next;
    // recNo counts from 1, the row index from 0. At recNo 3 of 5, row is 2 and the key of row 3 is
    // taken; at recNo 5, row is 4 and the key of row 3 is taken. For a single point next stays
    // null and reopenPoints locates nothing.
    const int row = p.recNo() - 1;
    // The key is remembered and not the number, since renumbering may give the neighbour a new
    // number.
    const int keyColumn = int(p.fieldByName(kPointKey).index());
    if (row + 1 < p.recordCount())
        next = p.valueAt(row + 1, keyColumn);
    else if (row > 0)
        next = p.valueAt(row - 1, keyColumn);

    ui::JobProgress job(this);
    PanelTorles->raise();
    job.show(PanelTorles);
    // The notice stays a moment before the delete, so that it can be read.
    QThread::msleep(std::max(0, pointDeletePauseMs));
    // Caught here rather than by ui::guarded, so that the notice is hidden and the user sees the
    // general refusal, while the details go to the log.
    try {
        db::runInTransaction(&connection(), [&] {
            connection().exec(QStringLiteral("delete from kockazat_pszmintapont where kockazat_pszmintapont_kod = $1"),
                              {key});
            // Must follow the delete, so that the rows it reads no longer include the removed
            // point. Cascade is true because later siblings move up and their descendants' numbers
            // depend on them: after deleting the second of four siblings, the third becomes the
            // second and its children follow. An exception here undoes the delete too.
            OutlineTable::templatePoints().renumber(connection(), owner, true);
        });
    } catch (const std::exception &e) {
        PanelTorles->hide();
        ui::logKeptError(QStringLiteral("Pont törlése: ") + p.objectName(), e);
        ui::showMessage(kDeleteRefused);
        return;
    }
    PanelTorles->hide();
    reopenPoints(next);
}

// Runs the points query again, because the delete and the renumbering went past the dataset. The
// row is found by its key; a null key leaves the position that open gives.
void TFormKockazat_PszMinta::reopenPoints(const QVariant &key)
{
    db::Query &p = points().dataset();
    ui::guarded([&] {
        p.close();
        p.open();
        if (!key.isNull())
            p.locate(kPointKey, key);
    });
}

// The szulo column holds the parent's ertek, not its key, so the parent is searched by number
// among the points loaded for this template. A main point has an empty szulo and the cursor stays.
void TFormKockazat_PszMinta::GoToParent()
{
    db::Query &p = points().dataset();
    if (!p.active() || p.isEmpty() || p.isEditing())
        return;
    const QString parent = p.fieldByName(QStringLiteral("szulo")).asString();
    if (!parent.isEmpty())
        p.locate(QStringLiteral("ertek"), parent);
}

// The duplication panel takes the place of PanelAlap. DuplicateTemplate and the cancel button
// bring PanelAlap back.
void TFormKockazat_PszMinta::ShowDuplicatePanel()
{
    if (editingGuard(true))
        return;
    PanelDuplicate->show();
    PanelAlap->hide();
}

// Copies the current template and its points on the server, without loading the points into the
// client. Success or failure, the panels are restored at the end; the reload and the message about
// the name are left out when the copy failed.
void TFormKockazat_PszMinta::DuplicateTemplate()
{
    db::Query &m = master().dataset();
    if (!m.active() || m.isEmpty())
        return;
    const QVariant source = m.fieldByName(kTemplateKey).value();
    // Taken once, so the new template and all its points carry the same user, date and time.
    const AuditStamp stamp = AuditStamp::now();
    ui::JobProgress job(this);
    job.paintNow();
    // Declared outside the transaction because TellShortenedCopyName needs it after the commit.
    CopyName name;
    const bool copied = ui::guarded([&] {
        db::runInTransaction(&connection(), [&] {
            name = CopyNameForRow(connection(), QStringLiteral("kockazat_pszminta"), QStringLiteral("nev"),
                                  QStringLiteral("kockazat_pszminta_kod"), source);
            // The count serves the progress bar alone; the copy itself does not depend on it.
            const db::ResultRows count(connection().exec(
                QStringLiteral("select count(*) from kockazat_pszmintapont where kockazat_pszmintapont_tkod = $1"),
                {source}));
            const int points = count.integer(0, 0);
            job.start(ProgressBarDuplicate, points);
            // Selecting from the source row makes its existence part of the insert: if the
            // template has been deleted meanwhile, no row is returned and the check below throws,
            // which rolls the transaction back.
            const db::ResultPtr r = connection().exec(
                QStringLiteral("insert into kockazat_pszminta (nev, c_userid, c_date, c_time)"
                               " select $5, $2, $3, $4"
                               " from kockazat_pszminta where kockazat_pszminta_kod = $1"
                               " returning kockazat_pszminta_kod"),
                {source, stamp.user, stamp.date, stamp.time, name.name});
            if (PQntuples(r.get()) != 1)
                throw std::runtime_error("A másolandó minta már nem létezik.");
            const QVariant copy = QString::fromLatin1(PQgetvalue(r.get(), 0, 0)).toInt();
            // The outline columns are copied unchanged and need no renumbering: szulo refers to a
            // number within the same template, so the parent links hold in the copy as they did in
            // the source.
            connection().exec(
                QStringLiteral("insert into kockazat_pszmintapont (kockazat_pszmintapont_tkod, szulo, ertek, melyseg,"
                               " sorszam, sorszamszov, szoveg, engedely, szuloszov, c_userid, c_date, c_time)"
                               " select $1, szulo, ertek, melyseg, sorszam, sorszamszov, szoveg, engedely, szuloszov,"
                               " $3, $4, $5 from kockazat_pszmintapont where kockazat_pszmintapont_tkod = $2"
                               " order by sorszamszov"),
                {copy, source, stamp.user, stamp.date, stamp.time});
            // One statement copies all points, so the bar goes from its start to the full count in
            // one step.
            job.set(ProgressBarDuplicate, points);
            job.paintNow();
        });
    });
    if (copied)
        master().routines().Refresh();   // stays on the source
    ProgressBarDuplicate->reset();
    PanelDuplicate->hide();
    PanelAlap->show();
    // Comes last, when the normal panel is already back.
    if (copied)
        TellShortenedCopyName(name);
}

void TFormKockazat_PszMinta::printSheet() { PreviewReport(SheetPrintout, this); }

} // namespace zenka
