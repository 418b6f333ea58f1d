/*
 * Checks two scanners of SQL text: one drops an ORDER BY at the outermost end of a query, the
 * other returns the first top-level statement that ends, aborts or prepares a transaction. Both
 * tables repeat the keywords inside literals, comments and dollar quotes, where they must not
 * count. Every case compares the exact text returned.
 */
#include "platform/db/SqlScan.h"

#include <gtest/gtest.h>

using namespace zenka::db;

TEST(SqlScan, TrailingOrderByGoesOnlyAtTheOutermostEnd)
{
    // An ORDER BY followed by LIMIT or FOR UPDATE stays; before LIMIT it decides which rows come
    // back. White space in front of a removed clause goes with it, and the parameter :order is not
    // taken for the keyword.
    const struct {
        const char *sql;
        const char *expected;
    } cases[] = {
        {"select * from t\norder by nev", "select * from t"},
        {"select * from t ORDER  BY nev desc, kod", "select * from t"},
        {"select a from t union select b from u order by 1", "select a from t union select b from u"},
        {"select * from t", "select * from t"},
        {"select * from t order by nev limit 5", "select * from t order by nev limit 5"},
        {"select * from t order by nev for update", "select * from t order by nev for update"},
        {"select * from (select * from t order by nev) x", "select * from (select * from t order by nev) x"},
        {"select string_agg(nev, ',' order by nev) from t", "select string_agg(nev, ',' order by nev) from t"},
        {"select * from t where m = 'order by x'", "select * from t where m = 'order by x'"},
        {"select * from t -- order by nev", "select * from t -- order by nev"},
        {"select $$ order by $$ from t order by 1", "select $$ order by $$ from t"},
        {"select * from t where a = :order order by a", "select * from t where a = :order"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withoutTrailingOrderBy(QString::fromUtf8(c.sql)), QString::fromUtf8(c.expected)) << c.sql;
}

TEST(SqlScan, AScriptsOwnTransactionControlIsFoundAtItsTopLevelOnly)
{
    // An empty found means that nothing was found. Otherwise the statement comes back in the
    // script's own letter case without its semicolon, so "Commit ;" gives "Commit". In a BEGIN
    // ATOMIC body the first END may close a CASE and the next one the body, so nesting has to be
    // followed to see that a later commit is at the top level again.
    const struct {
        const char *script;
        const char *found;
    } cases[] = {
        {"insert into t values (1);\n  Commit ;", "Commit"},
        {"end", "end"},
        {"/* eleje */ abort;", "abort"},
        {"rollback; select 1", "rollback"},
        {"PREPARE TRANSACTION 'x'", "PREPARE TRANSACTION 'x'"},
        {"rollback to savepoint s; release savepoint s", ""},
        {"update t set m = 'commit'; -- commit\nselect 1", ""},
        {"do $$ begin perform 1; end $$; select $x$ commit; $x$", ""},
        {"create function f() returns int language sql begin atomic select case when true then 1 end; end; select f()", ""},
        {"create function f() returns int language sql begin atomic select 1; end; commit", "commit"},
        {"select end_date from begin_table; prepare p as select 1", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(transactionControlStatement(QString::fromUtf8(c.script)), QString::fromUtf8(c.found)) << c.script;
}
