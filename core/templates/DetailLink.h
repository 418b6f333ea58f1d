#pragma once
// A detail list tied to the master list of its window: the detail rows of the
// current master row. Whenever the current master row changes the detail is
// reopened with the master's key in its query parameter; a new detail row
// gets the master's key in its link column. While a detail row is being
// typed the master holds still: its insert, edit and delete refuse with the
// editing guard (its pendingElsewhere), and so does a move to another master
// row, so that no typed detail row is dropped without a word.
#include "core/templates/RecordList.h"

#include <QObject>
#include <QVariant>

namespace zenka {

struct DetailLinkDecl {
    QString masterKey = {};     // the master's key column (empty: the master list's key)
    QString linkParam = {};     // the detail query's parameter that takes the master's key
    QString linkField = {};     // the detail column a new row gets the master's key in
    // Empty: the detail is edited only while the master stands on a saved row
    // that is not being edited. Set: the detail may be edited beside the
    // master, and a new detail row on no saved master row is refused with
    // this warning.
    QString noMasterText = {};
    QString noMasterTitle = {};   // the warning's title; empty: a plain message box
};

class DetailLink : public QObject {
    Q_OBJECT
public:
    DetailLink(RecordList &master, RecordList &detail, DetailLinkDecl decl, QObject *owner);
    ~DetailLink() override;

    // Reopens the detail when the master's current key differs from the one it shows.
    void follow();
    // Reads the detail rows again (unless one is being typed).
    void reopen();
    // The master's current key (null on an empty master).
    QVariant masterKey() const;
    // Whether a detail row is being typed.
    bool detailEditing() const;

private:
    void linkNewRow();
    bool masterHasSavedRow() const;

    RecordList &master_;
    RecordList &detail_;
    DetailLinkDecl decl_;
    QVariant loadedKey_;
};

} // namespace zenka
