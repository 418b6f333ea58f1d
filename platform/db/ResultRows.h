#pragma once
// Typed reads of a result's text values by row and column, for routines that
// read a set-based statement's rows straight from the result.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace zenka::db {

class ResultRows {
public:
    explicit ResultRows(ResultPtr result) : result_(std::move(result)) {}

    int count() const { return PQntuples(result_.get()); }
    bool isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column); }
    // A null value reads as a null QString, 0, an invalid date, false.
    QString text(int row, int column) const
    {
        return isNull(row, column) ? QString() : QString::fromUtf8(PQgetvalue(result_.get(), row, column));
    }
    int integer(int row, int column) const { return std::atoi(PQgetvalue(result_.get(), row, column)); }
    QDate date(int row, int column) const
    {
        return isNull(row, column) ? QDate()
                                   : QDate::fromString(QString::fromLatin1(PQgetvalue(result_.get(), row, column)), Qt::ISODate);
    }
    bool flag(int row, int column) const { return PQgetvalue(result_.get(), row, column)[0] == 't'; }

private:
    ResultPtr result_;
};

} // namespace zenka::db
