#pragma once
// The selective import from the older edition into a database in use: one
// old partner with all its old sites, one old site under a chosen partner, or
// one old employee with his records into a chosen site. The copied partner,
// site and employee take new keys from their sequences (old keys would
// collide with the rows of a database in use), and the rows below them are
// stamped with those keys. Each copy is one transaction, every row in a
// savepoint of it: a row the server refuses goes back alone and is counted.
// A partner is refused when its name is taken, an employee when his TAJ
// number is held by an employee of the target partner, at any of its sites.
#include "journals/migration/CopyRun.h"

#include <QString>
#include <QVariant>
#include <functional>

class QProgressBar;

namespace zenka {

// What a copy did.
struct SelectiveOutcome {
    // A box for the user: the copy was refused before anything was written,
    // or it stopped (a map or old table missing) and was rolled back.
    QString message;
    // The status line at the end: rows copied, refused (with the server's
    // message) and left out. Empty when nothing ran.
    QString status;
    int copied = 0;
    int refused = 0;
};

class SelectiveImport {
public:
    SelectiveImport(OldDatabase &old, db::Connection &connection);

    // Where the step captions go, and the progress bar (may be null).
    std::function<void(const QString &)> caption;
    std::function<void(int done, int total)> rowSteps;   // CopyRun::rowSteps

    // The old partner of that old key with all its old sites, the partner in
    // the group `group`.
    SelectiveOutcome copyPartner(const QVariant &oldPartner, const QString &group);
    // The old site of those old keys under the new partner.
    SelectiveOutcome copySite(const QVariant &oldPartner, const QVariant &oldSite, const QVariant &newPartner);
    // The old employee of that old site with his records into the new site.
    SelectiveOutcome copyEmployee(const QVariant &oldEmployee, const QVariant &oldPartner, const QVariant &oldSite,
                                  const QVariant &newPartner, const QVariant &newSite);

    // Whether a partner of that name exists, letter case aside (every partner counts).
    bool partnerNameTaken(const QString &name) const;
    // Whether an employee of the partner, at any of its sites, holds that TAJ
    // number, letter case aside; an empty number matches nobody.
    bool tajTaken(const QString &taj, const QVariant &partner) const;

private:
    bool partnerExists(const QVariant &key) const;
    // Runs the step in one transaction and reports it.
    SelectiveOutcome runCopy(const CopyStep &step, const CopyKeys &keys);

    OldDatabase &old_;
    db::Connection &conn_;
};

// The status line of a finished copy.
QString selectiveStatusLine(int copied, int refused, int discarded, const QString &refusal);

} // namespace zenka
