#pragma once
// The audit stamp: the logged-in user, today and the time. The data module's
// stamping of every saved row (TDM::StampAuditFields, the columns in
// TDM::AuditColumns) writes it, and so do the rows written by a statement of
// their own (a copy, a renumbering).
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace zenka {

struct AuditStamp {
    QString user;
    QDate date;
    QString time;

    static AuditStamp now();
    // user, date, time as statement parameters.
    std::vector<QVariant> params() const { return {user, date, time}; }
};

} // namespace zenka
