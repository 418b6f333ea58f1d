#pragma once
// Nullable date edit: "yyyy. MM. dd." typed into a mask, or picked from a
// calendar that opens from the button at its right. The date is typed as it
// is shown: a typed dot or blank where the mask has one moves on to the next
// group of digits (after a full group the edit is there already), right
// after the first digit of a month or day it closes that group with a
// leading zero ("1975.5.7" is 1975. 05. 07.; leaving the edit closes the
// group being typed the same way), elsewhere it does nothing; the digits
// never move into other positions. A group begun after a typed separator is
// typed anew (the old day's second digit does not stay behind the new one).
// A pasted date is read as if it were typed.
// Bound to a date field it follows the dataset's row and writes the date when
// it is typed to its last digit, when the edit is left (or Enter pressed), and
// before the row is saved; removing every digit stores null. A date on the
// way to the one meant (the month typed over an old date) is never stored.
// A date left incomplete or one that does not exist (2026. 02. 30.) is not
// stored: it is refused with its message when the edit is left (an impossible
// one as soon as it is typed), the typed text stays for the user to correct,
// and each save of the row is refused with the same message until it is
// corrected. Unbound it is a plain date edit (date(), setDate()) that says
// the same when it is left.
//
// UpdateDateEditColor and DateEditKeyDown are the change and key-down handlers
// that the windows' date edits use; useStandardHandlers() binds both.
#include "platform/ui/FieldLink.h"

#include <QDate>
#include <QLineEdit>
#include <QPointer>

class QCalendarWidget;

namespace zenka::ui {

class DBDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget *parent = nullptr);
    DBDateEdit(db::Dataset *dataset, const QString &fieldName, QWidget *parent = nullptr);

    void bind(db::Dataset *dataset, const QString &fieldName) { link_.bind(dataset, fieldName); }
    FieldLink &link() { return link_; }
    db::Field *field() const { return link_.field(); }

    // The date shown; null when the edit is empty or incomplete.
    QDate date() const;
    // Every digit typed, but no such day.
    bool holdsImpossibleDate() const;
    // Some digits typed, not all.
    bool holdsIncompleteDate() const;
    bool isEmpty() const;
    // Shows the date and, when bound, stores it as the user would (the
    // dataset goes into edit state). A null date empties the edit.
    void setDate(const QDate &date);

    void setDataReadOnly(bool readOnly);
    void refresh();
    // Opens the calendar below the edit.
    void showCalendar();
    // Types `text` at the cursor as the keys would (over the selection, from
    // the start of an empty edit), then ends the group being typed.
    void pasteDate(const QString &text);

    // Binds UpdateDateEditColor to changed() and DateEditKeyDown to keyDown().
    void useStandardHandlers();

    static QString format() { return QStringLiteral("yyyy. MM. dd."); }

signals:
    // The shown value changed: typed, picked, or another row or value shown.
    void changed();
    // A key went down, before the edit handles it (the key is not consumed).
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void userEdited();
    void display(const QDate &date);
    int digitCount() const;
    // Writes the typed date (null when no digit is left); false, storing
    // nothing, for an incomplete or impossible date or a refused write.
    bool store();
    // A dot or blank typed at the cursor.
    void typeSeparator(QChar c);
    // The month or day whose first digit the cursor follows gets its leading
    // zero (the second digit is empty unless `always`); false when there is
    // no such group.
    bool closeGroup(bool always);
    // Shows `text` (blanks as '_') with the cursor at `cursor`.
    void showTyped(const QString &text, int cursor);
    // Refuses the save of the bound dataset while an incomplete or impossible
    // date is typed.
    void watchSaves();
    void warnBadDate();

    FieldLink link_;
    bool dataReadOnly_ = false;
    bool standardHandlers_ = false;
    bool pending_ = false;      // the text is the user's, not (yet) stored
    bool freshGroup_ = false;   // a separator just moved the cursor to a group's start
    bool toldOnLeaving_ = false;   // the message was shown as the edit was left, this turn of the event loop
    QString warnedText_;        // the bad text the user was told about
    QPointer<db::Dataset> watched_;
    QString lastShown_;
};

// Colours the edit $00BFC197 while its field holds a date and with the window
// colour while it is empty; only while the edit's dataset is open.
void UpdateDateEditColor(DBDateEdit &edit);

// The Delete key on an open dataset: clears the field as a typed change
// (the dataset's editing guard is asked first; a refusal changes nothing),
// leaving the row to its save path like anything else typed; a read-only edit
// is left alone. Then UpdateDateEditColor. Other keys do nothing.
void DateEditKeyDown(DBDateEdit &edit, int key, Qt::KeyboardModifiers shift);

} // namespace zenka::ui
