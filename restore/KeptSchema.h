#pragma once
// The practice's old data kept aside while a restore loads a backup: schema
// public is renamed and a new empty public takes its place in one statement;
// after a restore that ended well the kept schema is dropped, after any other
// end what was restored is dropped and the kept schema takes its name back,
// so that the database is as it was.
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

namespace zenka::restore {

class KeptSchema {
public:
    // The kept schema's name carries the moment of the restore, so that the
    // data an interrupted restore left aside is never taken by a later one.
    KeptSchema(db::Connection &connection, const QDateTime &moment);

    const QString &name() const { return name_; }

    // Renames public to name() and makes a new empty public with the owner
    // and privileges the old one had.
    void setAside();
    // Drops the kept schema with everything in it.
    void drop();
    // Drops public with what a restore put there and gives the kept schema
    // back its name (a database without public before stays without it).
    void putBack();

private:
    db::Connection &connection_;
    QString name_;
};

} // namespace zenka::restore
