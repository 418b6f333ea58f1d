#pragma once
// Nullable date edit: "yyyy. MM. dd." typed into a mask, or picked from a
// calendar that opens from the button at its right. The date is typed as it
// is shown: a typed dot or blank where the mask has one moves on to the next
// group of digits (after a full group the edit is there already), elsewhere
// it does nothing, so "2025.11.05" and "2025. 11. 05." give 2025. 11. 05.
// Bound to a date field it follows the dataset's row and writes the date when
// it is typed to its last digit, when the edit is left (or Enter pressed), and
// before the row is saved; removing every digit stores null. A date on the
// way to the one meant (the month typed over an old date) is never stored.
// An incomplete date is not stored and goes back to the field's value when
// the edit is left. A whole date that does not exist (2026. 02. 30.) is not
// stored either: it is refused with its message as soon as it is typed (or
// when the edit is left), the typed text stays for the user to correct, and
// each save of the row is refused with the same message until it is
// corrected. Unbound it is a plain date edit (date(), setDate()).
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
    bool isEmpty() const;
    // Shows the date and, when bound, stores it as the user would (the
    // dataset goes into edit state). A null date empties the edit.
    void setDate(const QDate &date);

    void setDataReadOnly(bool readOnly);
    void refresh();
    // Opens the calendar below the edit.
    void showCalendar();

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

private:
    void userEdited();
    void display(const QDate &date);
    int digitCount() const;
    // Writes the typed date (null when no digit is left); false, storing
    // nothing, for an incomplete or impossible date or a refused write.
    bool store();
    // A dot or blank typed at the cursor.
    void typeSeparator(QChar c);
    // Refuses the save of the bound dataset while an impossible date is typed.
    void watchSaves();
    void warnImpossibleDate();

    FieldLink link_;
    bool dataReadOnly_ = false;
    bool pending_ = false;      // the text is the user's, not (yet) stored
    QString warnedText_;        // the impossible text the user was told about
    QPointer<db::Dataset> watched_;
    QString lastShown_;
};

// Colours the edit $00BFC197 while its field holds a date and with the window
// colour while it is empty; only while the edit's dataset is open.
void UpdateDateEditColor(DBDateEdit &edit);

// The Delete key on an open dataset: puts it into edit state if needed, clears
// the field and, on an existing row, saves at once in an explicit transaction
// on the dataset's connection (a failed save is rolled back without a message;
// the row stays in editing with the field empty). A new row is only cleared.
// Then UpdateDateEditColor. Other keys do nothing; the key is not consumed.
void DateEditKeyDown(DBDateEdit &edit, int key, Qt::KeyboardModifiers shift);

} // namespace zenka::ui
