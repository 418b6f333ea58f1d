/*
 * Gives each test a connection of its own to four people with the keys 1 to 4, where Őrs has no
 * town and Béla no age. Queries work over conn, while serverValue asks the test database, so a
 * test can compare a dataset's buffer with what was really saved.
 */
#pragma once
// A test database with a small table of people, and queries over it.
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

class DatasetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.exec("CREATE TABLE szemely (szemely_kod serial primary key, nev varchar(10) not null, "
                " varos varchar(60), kor integer, aktiv boolean, szuletes date, megj text);"
                "INSERT INTO szemely (nev, varos, kor) VALUES ('Ödön', 'Győr', 40), ('ágnes', 'Pécs', 30), "
                " ('Őrs', NULL, 20), ('Béla', 'Eger', NULL);");
        conn = db.connect();
    }

    // The query comes back closed, so a test can still set parameters, events or the update mode.
    // It keeps a plain pointer to the connection and must not outlive the fixture.
    std::unique_ptr<db::Query> query(const QStringList &sql)
    {
        auto q = std::make_unique<db::Query>(conn.get());
        q->sql = sql;
        return q;
    }

    QString serverValue(const QString &sql) { return db.scalar(sql); }

    // Declared before the connection, so the connection is destroyed first and the database after
    // it.
    TestDatabase db;
    std::unique_ptr<db::Connection> conn;
};

} // namespace zenka::test
