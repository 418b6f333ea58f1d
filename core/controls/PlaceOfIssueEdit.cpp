/*
 * Joins a bound edit with a floating grid of towns, steered by an event filter on the edit and by
 * the application's focus changes. A released key runs showTowns, which opens the query if needed,
 * places the grid and moves it to the matching row. takeTown carries the grid's current town into
 * the edit's field. The query stays open between showings, so the towns are read once until
 * closeTowns.
 */
#include "core/controls/PlaceOfIssueEdit.h"

#include "core/templates/TypedRows.h"
#include "core/TDM.h"
#include "core/TextRoutines.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/UiErrors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace zenka {

namespace {
const QString kTown = QStringLiteral("telepules");
constexpr int kListHeight = 160;
constexpr int kPlaceChars = 40;   // the least shown of a place of issue
} // namespace

PlaceOfIssueEdit::PlaceOfIssueEdit(const QString &editName, const QString &listName, QWidget *parent)
    : QWidget(parent), edit(new ui::DBEdit(this)), towns(new ui::DBGrid(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    edit->setObjectName(editName);
    // Room for a long place of issue (its column holds 60 characters), where the window has it.
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kPlaceChars);
    // Enter picks the town here instead of moving on.
    edit->setProperty(ui::KeyRules::kKeepsEnterProperty, true);
    edit->installEventFilter(this);

    ZQueryHelyseg.setObjectName(QStringLiteral("ZQueryHelyseg"));
    ZQueryHelyseg.readOnly = true;
    ZQueryHelyseg.sql = {QStringLiteral("select helyseg_kod, isz, telepules"), QStringLiteral("from fixdata_helyseg"),
                         QStringLiteral("order by telepules, isz")};
    towns->setObjectName(listName);
    towns->wheelMovesRows = false;
    towns->setDataset(&ZQueryHelyseg);
    towns->setColumns({{kTown, QStringLiteral("Település"), 200}, {QStringLiteral("isz"), QStringLiteral("Irsz."), 50}});
    towns->hide();
    towns->installEventFilter(this);
    connect(towns, &ui::DBGrid::enterPressed, this, &PlaceOfIssueEdit::takeTown);
    connect(towns, &QAbstractItemView::doubleClicked, this, [this] { takeTown(); });
    connect(qApp, &QApplication::focusChanged, this, &PlaceOfIssueEdit::focusMoved);
}

// The query is a member and is destroyed after this body, so the grid goes before the dataset it
// shows.
PlaceOfIssueEdit::~PlaceOfIssueEdit()
{
    // The list floats on the window, which may outlive this control.
    delete towns;
}

void PlaceOfIssueEdit::bind(db::Dataset *dataset, const QString &fieldName) { edit->bind(dataset, fieldName); }

void PlaceOfIssueEdit::openTowns()
{
    if (ZQueryHelyseg.active())
        return;
    // A connection set beforehand is kept; the data module's is taken only when there is none.
    if (!ZQueryHelyseg.connection() && hasDM())
        ZQueryHelyseg.setConnection(&DM().ZConnection);
    ZQueryHelyseg.open();
}

void PlaceOfIssueEdit::closeTowns()
{
    hideTowns();
    ZQueryHelyseg.close();
}

void PlaceOfIssueEdit::placeList()
{
    // In front of the window's other controls, right under the edit.
    QWidget *host = window();
    // The window may not be known in the constructor, so the grid moves to it at the first
    // showing. setParent also hides a widget, which is why showTowns calls show after this.
    if (towns->parentWidget() != host) {
        towns->setParent(host);
        towns->installEventFilter(this);
    }
    const QPoint at = edit->mapTo(host, QPoint(0, edit->height()));
    const int width = qMax(edit->width(), 280);
    // The height is the room left under the edit, held between 60 and 160. In a window 600 high, a
    // top at 300 gives 160, at 500 gives 100, and at 580 still gives 60, running past the lower
    // edge.
    towns->setGeometry(at.x(), at.y(), width, qMin(kListHeight, qMax(60, host->height() - at.y())));
}

void PlaceOfIssueEdit::showTowns()
{
    ui::guarded([this] {
        openTowns();
        placeList();
        towns->show();
        towns->raise();
        const QString text = CapitalizeFirst(edit->text().trimmed());
        if (!text.isEmpty())
            ZQueryHelyseg.locate(kTown, text, db::LocatePartialKey);
    });
}

void PlaceOfIssueEdit::hideTowns() { towns->hide(); }

// Writes the row the list stands on, not the typed text. With no field, a closed query or no towns
// it writes nothing, but still hides the list and returns to the edit.
void PlaceOfIssueEdit::takeTown()
{
    db::Field *field = edit->field();
    if (field && ZQueryHelyseg.active() && !ZQueryHelyseg.isEmpty()) {
        const QString town = ZQueryHelyseg.fieldByName(kTown).asString();
        ChangeCurrentRow(field->dataset(), [&] { field->setAsString(town); });
    }
    hideTowns();
    // Comes after the hiding, because Qt moves the focus on when a focused widget is hidden.
    edit->setFocus(Qt::OtherFocusReason);
}

bool PlaceOfIssueEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == edit) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (towns->isVisible())
                takeTown();
            // Enter is consumed even with the list hidden, so it never goes further from this
            // edit.
            return true;
        }
        if (key == Qt::Key_Down && towns->isVisible()) {
            towns->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease && watched == edit) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const int key = k->key();
        // The release of the Enter that picked a town arrives here once the edit has the focus,
        // and would open the list again. Tab's release likewise arrives after tabbing in.
        // Auto-repeat is skipped so that a held key searches once, at its real release.
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape && key != Qt::Key_Tab
            && key != Qt::Key_Backtab && key != Qt::Key_F2 && !k->isAutoRepeat())
            showTowns();
    }
    return QWidget::eventFilter(watched, event);
}

void PlaceOfIssueEdit::focusMoved(QWidget *from, QWidget *to)
{
    if (!towns->isVisible())
        return;
    // Moves between the edit and the list keep it open. When the application loses the focus, `to`
    // is null and the list is hidden as well.
    if ((from == edit && to != towns) || (from == towns && to != edit))
        hideTowns();
}

} // namespace zenka
