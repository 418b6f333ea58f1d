#pragma once
// The protective-equipment register "Egyéni védőeszközök felvétele": groups
// (code "3.", ticked as group heads) and their items (code "3.05.") with
// their standards, ordered by the code as text and shared by all partners.
// A new row gets the next free item code of the current row's group.
#include "core/templates/RecordWindow.h"

namespace zenka {

class TFormFixdata_Eve : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormFixdata_Eve(QWidget *parent = nullptr);

    // The code of the row that was current when an insert began, and the
    // code computed for the new row (program-wide).
    static QString CurrentEveCode;
    static QString NewEveCode;

    // Reads the codes of a group for the computation.
    db::Query ZQuerySzulo;

    // Insert with the next item code of the current row's group; on a row
    // without a code, the code after the register's highest one.
    void NextEveCode();
    // The code after the highest code of a group: "3.09." gives "3.10.",
    // a group head "7." gives "7.01.".
    static QString FollowingEveCode(const QString &highestCode);
    // The highest of the codes by group number, then by running number
    // ("3.100." above "3.99.", "30." above "3.99."); empty codes are skipped.
    static QString HighestEveCode(const QStringList &codes);

private:
    bool numbering_ = false;   // the insert that NextEveCode started
};

// The window instance of the run (made by the start-up's window table).

} // namespace zenka
