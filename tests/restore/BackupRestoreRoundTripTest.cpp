// A backup made by the backup window with the installed scripts and the
// server's pg_dump, restored by the restore window with pg_restore into the
// emptied schema of the same database: in both formats the rows come back and
// the sequences go on after them. A file that is no backup, and a backup
// whose restore fails halfway, leave every row as it was.
#include "core/backup/TFormBackup.h"
#include "restore/TFormRestore.h"
#include "tests/core/DataModuleFixture.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

class BackupRestoreRoundTrip : public test::DataModuleFixture, public ::testing::WithParamInterface<bool> {
protected:
    void installScripts()
    {
        const QString from = QStringLiteral(ZENKA_SOURCE_DIR "/backup_system/");
        for (const char *version : {"8.3", "9.1", "9.2"})
            test::copyFolder(from + version, programDir + "backup_system/" + version);
    }
    QString rows()
    {
        return scalar("select string_agg(p.partner_kod || ' ' || p.nev || ' / ' || t.nev, '; ' order by t.telephely_kod)"
                      " from partner p join telephely t on t.telephely_pkod = p.partner_kod") +
               " | " + scalar("select string_agg(group_name, ',' order by group_name) from zenka_user_group") +
               " | " + scalar("select count(*) from fixdata_helyseg");
    }
    void fillRows()
    {
        database.exec("insert into zenka_user_group (group_name) values ('orvosok'), ('asszisztensek')");
        database.exec("insert into partner (nev, isz, telepules, cim) values ('Első Kft.', '1111', 'Budapest', "
                      "'Fő utca 1.'), ('Második Bt.', '6720', 'Szeged', 'Kárász utca 2.')");
        database.exec("insert into telephely (telephely_pkod, nev, isz, telepules, cim)"
                      " select partner_kod, 'Központ ' || partner_kod, isz, telepules, cim from partner");
    }
    // The backup window's backup into a folder of its own: the file's path.
    QString makeBackup(bool tar)
    {
        const QString folder = dir.path() + "/mentes/";
        QDir().mkpath(folder);
        TFormBackup backup;
        backup.InitBackupForm();
        backup.BackupDir = folder;
        backup.formatTar->setChecked(tar);
        backup.SpeedButtonCopyClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"A mentés sikeres."});
        const QStringList files = QDir(folder).entryList({"ZenkaNet_*.backup"}, QDir::Files);
        EXPECT_EQ(files.size(), 1);
        return files.isEmpty() ? QString() : folder + files.first();
    }
    // The restore window's restore of `file`, answered Yes.
    void restoreFrom(const QString &file)
    {
        test::writeFile(programDir + "pgpass.conf", QStringLiteral("*:*:*:%1:%2\n")
                                                        .arg(database.params().user, database.params().password)
                                                        .toUtf8());
        dialogs.shown.clear();
        dialogs.answers = {ui::Answer::Yes};
        restore::TFormRestore restore(programDir);
        restore.show();
        dialogs.nextOpenName = file;
        restore.SpeedButton2Click();
        restore.SpeedButton3Click();
    }
    // Schemas a restore set aside and left behind.
    QString keptSchemas() { return scalar("select count(*) from pg_namespace where nspname like 'public\\_%'"); }
};

} // namespace

TEST_P(BackupRestoreRoundTrip, RowsAndSequencesComeBack)
{
    startWithSchema();
    installScripts();
    fillRows();
    const QString before = rows();
    const QString file = makeBackup(GetParam());
    ASSERT_FALSE(file.isEmpty());

    // What happens after the backup is undone by the restore.
    database.exec("delete from telephely");
    database.exec("insert into zenka_user_group (group_name) values ('kesobbi')");
    dm.reset();

    restoreFrom(file);
    EXPECT_EQ(dialogs.messages(), QStringList{"A visszaállítás sikeres!"});
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(keptSchemas(), "0");
    // The sequences continue after the restored keys.
    const int maxKey = scalar("select max(partner_kod) from partner").toInt();
    EXPECT_EQ(scalar("insert into partner (nev, isz, telepules, cim) values ('Új', '1', 'X', 'Y') returning partner_kod")
                  .toInt(),
              maxKey + 1);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, BackupRestoreRoundTrip, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? std::string("Tar") : std::string("Custom"); });

using RestoreKeepsTheData = BackupRestoreRoundTrip;

// A text file named like a backup is refused before the question, by the
// server's pg_restore; nothing is touched.
TEST_F(RestoreKeepsTheData, WhenTheFileIsNoBackup)
{
    startWithSchema();
    installScripts();
    fillRows();
    const QString before = rows();
    const QString file = dir.path() + "/ZenkaNet_2026_12_18_10_00_00.backup";
    test::writeFile(file, "Ez egy szöveg, nem mentés.\n");
    dm.reset();

    restoreFrom(file);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"A kiválasztott állomány nem a program adatbázis-mentése, vagy sérült (a kiszolgáló "
                          "visszaállító programja nem tudja olvasni), ezért a visszaállítás nem indult el, semmi sem "
                          "törlődött.\n" +
                          QDir::toNativeSeparators(file)});
    for (const auto &shown : dialogs.shown)
        EXPECT_NE(shown.kind, "question");
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(keptSchemas(), "0");
}

// A backup whose contents list well but whose data ends early: the restore
// stops halfway, what it loaded is dropped and the old rows are back under
// their name, with the rights on the schema as they were.
TEST_F(RestoreKeepsTheData, WhenTheRestoreFailsHalfway)
{
    startWithSchema();
    installScripts();
    fillRows();
    const QString file = makeBackup(false);
    ASSERT_FALSE(file.isEmpty());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() * 3 / 4));
    }
    database.exec("insert into zenka_user_group (group_name) values ('kesobbi')");
    const QString before = rows();
    const QString schemaBefore = scalar("select nspowner::regrole || ' ' || coalesce(nspacl::text, '') "
                                        "from pg_namespace where nspname = 'public'");
    dm.reset();

    restoreFrom(file);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("A visszaállítás sikertelen! Hibakód: 1\n"))
        << dialogs.messages().first().toStdString();
    EXPECT_TRUE(dialogs.messages().first().endsWith("Az adatbázis a visszaállítás előtti állapotában maradt, minden "
                                                    "adata megvan."));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(keptSchemas(), "0");
    EXPECT_EQ(scalar("select nspowner::regrole || ' ' || coalesce(nspacl::text, '') "
                     "from pg_namespace where nspname = 'public'"),
              schemaBefore);
}
