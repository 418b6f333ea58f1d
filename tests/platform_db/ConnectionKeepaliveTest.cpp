// A half-open network connection must fail within seconds: every connection
// asks for TCP keepalives, a user timeout and a connect timeout.
#include "platform/db/Connection.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zenka;
using namespace zenka::db;

TEST(Connection, AsksForKeepalivesAndTimeouts)
{
    test::TestDatabase db;
    auto c = db.connect();
    const struct {
        const char *option;
        const char *value;
    } expected[] = {
        {"keepalives", "1"},        {"keepalives_idle", "5"}, {"keepalives_interval", "2"},
        {"keepalives_count", "3"},  {"tcp_user_timeout", "10000"}, {"connect_timeout", "10"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(c->option(e.option), QString::fromLatin1(e.value)) << e.option;
    c->close();
    EXPECT_TRUE(c->option("keepalives").isEmpty());
}
