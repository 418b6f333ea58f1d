#pragma once
// A fresh database on the test cluster that tools/test started, dropped again
// when the object goes. Tests that need the server fail (never skip) when the
// cluster's address is not in the environment.
#include "platform/db/Connection.h"
#include <QString>
#include <functional>
#include <memory>

namespace zenka::test {

class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const db::ConnectionParams &params() const { return params_; }
    const QString &name() const { return params_.database; }
    // A new open connection to this database.
    std::unique_ptr<db::Connection> connect() const;
    // Runs SQL as the server's superuser on this database, committed at once.
    void exec(const QString &sql) const;
    // The first value of the first row of a query on a new connection:
    // "<none>" without a row, `nullText` for null.
    QString scalar(const QString &sql, const QString &nullText = {}) const;

    // Makes this database again as a copy of the database `source` (which
    // nobody may be connected to).
    void recreateFrom(const QString &source);
    // Runs `make` on a new empty database `name` unless the cluster has it
    // already, under a lock the test programs running at once share; a
    // failing `make` leaves no database behind. Other databases whose names
    // start with `stalePrefix` are dropped when `name` is made.
    static void makeOnce(const QString &name, const QString &stalePrefix,
                         const std::function<void(const db::ConnectionParams &)> &make);

    // The cluster's address from ZENKA_TEST_PG*; fails the test when missing.
    static db::ConnectionParams serverParams();

private:
    db::ConnectionParams params_;
};

} // namespace zenka::test
