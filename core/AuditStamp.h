#pragma once
// The audit stamp of a row written by a statement of its own (a copy, a
// renumbering): the logged-in user, today and the time, as the datasets'
// stamping writes them.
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
