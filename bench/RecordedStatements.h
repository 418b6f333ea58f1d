#pragma once
// The statements a program step runs, recorded from its connection, and
// their bare run with libpq: the bare side of a benchmark that measures a
// window or a printout against the same statements.
#include "bench/BenchSupport.h"

#include <QByteArray>
#include <libpq-fe.h>
#include <vector>

namespace zenka::bench {

struct Statement {
    QByteArray sql;
    std::vector<QByteArray> params;   // a null value as a null QByteArray
};

// Records every statement the connection runs while it lives.
class StatementRecorder {
public:
    explicit StatementRecorder(db::Connection &c) : c_(c)
    {
        c_.statementHook = [this](const QByteArray &sql, const std::vector<QByteArray> &params) {
            statements.push_back({sql, params});
        };
    }
    ~StatementRecorder() { c_.statementHook = nullptr; }
    StatementRecorder(const StatementRecorder &) = delete;
    StatementRecorder &operator=(const StatementRecorder &) = delete;

    std::vector<Statement> statements;

private:
    db::Connection &c_;
};

// Runs the statements with libpq, every value read into a QString; gives the
// characters read.
inline qsizetype runStatements(PGconn *conn, const std::vector<Statement> &statements)
{
    qsizetype chars = 0;
    for (const Statement &s : statements) {
        std::vector<const char *> values;
        for (const QByteArray &v : s.params)
            values.push_back(v.isNull() ? nullptr : v.constData());
        PGresult *r = PQexecParams(conn, s.sql.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                   nullptr, 0);
        chars += readEveryValue(r);
        PQclear(r);
    }
    return chars;
}

} // namespace zenka::bench
