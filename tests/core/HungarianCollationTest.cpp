// Names sort as Hungarian readers sort them, whatever collation the database
// was made with; a server without the Hungarian collation keeps its own order
// with one line in the program's log, never an error.
#include "platform/system/ProgramLog.h"
#include "tests/core/DataModuleFixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

class HungarianCollation : public test::DataModuleFixture {
protected:
    QString partnersInOrder()
    {
        return scalar("select string_agg(nev, ', ' order by nev) from partner");
    }
    void insertPartners()
    {
        // In no order; the test cluster's databases are made with C.UTF-8.
        database.exec("insert into partner (nev, isz, telepules, cim) select n, '1111', 'Budapest', 'Fő utca 1.' from"
                      " unnest(array['Zalai Kft.', 'Pécsi Kerámia Kft.', 'Őrségi Fűrészüzem Kft.', 'Ózdi Acél Zrt.',"
                      " 'Csongrádi Bt.', 'Cegléd Agro Kft.', 'Azur Kft.', 'Ábrahám és Társa Bt.']) n");
    }
};

} // namespace

TEST_F(HungarianCollation, NamesFollowTheHungarianAlphabet)
{
    startWithSchema();
    insertPartners();
    EXPECT_EQ(partnersInOrder(), "Ábrahám és Társa Bt., Azur Kft., Cegléd Agro Kft., Csongrádi Bt., Ózdi Acél Zrt., "
                                 "Őrségi Fűrészüzem Kft., Pécsi Kerámia Kft., Zalai Kft.");
    // Columns of other tables compare with them without a word from the server.
    EXPECT_EQ(scalar("select count(*) from partner p join telephely t on t.nev = p.nev"), "0");
    // Every character column, and nothing left to alter at the next start.
    EXPECT_EQ(scalar("select count(*) from pg_attribute a join pg_class c on c.oid = a.attrelid"
                     " join pg_namespace n on n.oid = c.relnamespace"
                     " where n.nspname = 'public' and c.relkind = 'r' and a.attnum > 0 and not a.attisdropped"
                     " and a.atttypid in ('varchar'::regtype, 'text'::regtype, 'bpchar'::regtype)"
                     " and a.attcollation <> (select oid from pg_collation where collname = 'hu-x-icu' limit 1)"),
              "0");
}

TEST_F(HungarianCollation, AServerWithoutItKeepsItsOwnOrderWithOneLogLine)
{
    // A database of its own whose server has no Hungarian collation.
    database.exec("drop collation if exists pg_catalog.\"hu-x-icu\"");
    installSchema();
    system::ProgramLog::setPath(dir.path() + "/zenkanet.log");
    start();
    ASSERT_TRUE(dm->ZConnection.isOpen());
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
    insertPartners();
    EXPECT_EQ(partnersInOrder().split(", ").last(), "Őrségi Fűrészüzem Kft.") << "the server's own (code point) order";
    system::ProgramLog::setPath({});
    QFile log(dir.path() + "/zenkanet.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count("hu-x-icu"), 1) << text.toStdString();
}
