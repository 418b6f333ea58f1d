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
        return isNull(row, column) ? QString()
                                   : QString::fromUtf8(PQgetvalue(result_.get(), row, column),
                                                       PQgetlength(result_.get(), row, column));
    }
    int integer(int row, int column) const { return std::atoi(PQgetvalue(result_.get(), row, column)); }
    QDate date(int row, int column) const
    {
        if (isNull(row, column))
            return {};
        const char *v = PQgetvalue(result_.get(), row, column);
        // The server's "yyyy-mm-dd" read in place; anything else through Qt.
        if (PQgetlength(result_.get(), row, column) == 10 && v[4] == '-' && v[7] == '-') {
            int parts[3] = {0, 0, 0};
            bool digits = true;
            for (int i = 0, p = 0; i < 10 && digits; ++i) {
                if (i == 4 || i == 7) {
                    ++p;
                    continue;
                }
                digits = v[i] >= '0' && v[i] <= '9';
                parts[p] = parts[p] * 10 + (v[i] - '0');
            }
            if (digits)
                return QDate(parts[0], parts[1], parts[2]);
        }
        return QDate::fromString(QString::fromLatin1(v), Qt::ISODate);
    }
    bool flag(int row, int column) const { return PQgetvalue(result_.get(), row, column)[0] == 't'; }

private:
    ResultPtr result_;
};

} // namespace zenka::db
