#pragma once
// A plain window that edits one row of its own query (the owner, the own
// profile): F2 saves it through the one save path (the guards, the required
// fields, the post in a transaction, then the shared copy read again), the
// post button is enabled only while the row is being edited, and dropping
// typed values asks "A beírt adatok nincsenek rögzítve! Elvetjük azokat?"
// first, as closing the window does. Esc is the window's own rule.
#include "core/templates/PlainWindow.h"

class QToolButton;

namespace zenka {

namespace db {
class Query;
}

class SingleRowEditor : public PlainWindow {
    Q_OBJECT
public:
    explicit SingleRowEditor(QWidget *parent = nullptr);

    // F2: only while the row is being edited; a missing required field or a
    // refused post keeps the row in editing (the user was told). After a
    // save the shared copy is read again. Gives whether the row was saved.
    bool DoPost();
    // Closing the window drops the row's edits and closes its query.
    void FormClose() override;

protected:
    // Called once from the window's constructor: the row it edits, the
    // editor the save returns the focus to and the post button (may be null).
    void editsRow(db::Query &row, QWidget *firstEditor, QToolButton *postButton);
    db::Query &row() const { return *row_; }
    // Puts the focus on the first editor (a window with pages shows its page first).
    virtual void focusFirstEditor();
    // After a save: the program-wide copy of the row is read again.
    virtual void refreshSharedCopy() {}
    // After the row's state changed (editing or browsing); the post button
    // is already set.
    virtual void rowStateChanged() {}
    // Drops the typed values after the question (true with nothing typed or
    // on Igen; Nem keeps them and gives false).
    bool dropTypedValues();

private:
    db::Query *row_ = nullptr;
    QWidget *firstEditor_ = nullptr;
    QToolButton *postButton_ = nullptr;
};

} // namespace zenka
