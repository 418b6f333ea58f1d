// A backup made by the backup window with the installed scripts and the
// server's pg_dump, restored by the restore window with pg_restore into the
// emptied schema of the same database: in both formats the rows come back and
// the sequences go on after them.
#include "core/backup/TFormBackup.h"
#include "restore/TFormRestore.h"
#include "tests/core/DataModuleFixture.h"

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
};

} // namespace

TEST_P(BackupRestoreRoundTrip, RowsAndSequencesComeBack)
{
    const bool tar = GetParam();
    startWithSchema();
    installScripts();
    database.exec("insert into zenka_user_group (group_name) values ('orvosok'), ('asszisztensek')");
    database.exec("insert into partner (nev, isz, telepules, cim) values ('Első Kft.', '1111', 'Budapest', 'Fő utca 1.'),"
           " ('Második Bt.', '6720', 'Szeged', 'Kárász utca 2.')");
    database.exec("insert into telephely (telephely_pkod, nev, isz, telepules, cim)"
           " select partner_kod, 'Központ ' || partner_kod, isz, telepules, cim from partner");
    const QString before = rows();

    const QString folder = dir.path() + "/mentes/";
    QDir().mkpath(folder);
    {
        TFormBackup backup;
        backup.InitBackupForm();
        backup.BackupDir = folder;
        backup.formatTar->setChecked(tar);
        backup.SpeedButtonCopyClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"A mentés sikeres."});
    }
    const QStringList files = QDir(folder).entryList({"ZenkaNet_*.backup"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = folder + files.first();

    // What happens after the backup is undone by the restore.
    database.exec("delete from telephely");
    database.exec("insert into zenka_user_group (group_name) values ('kesobbi')");
    dm.reset();

    test::writeFile(programDir + "pgpass.conf",
                    QStringLiteral("*:*:*:%1:%2\n").arg(database.params().user, database.params().password).toUtf8());
    dialogs.shown.clear();
    {
        restore::TFormRestore restore(programDir);
        restore.show();
        dialogs.nextOpenName = file;
        restore.SpeedButton2Click();
        restore.SpeedButton3Click();
    }
    EXPECT_EQ(dialogs.messages(), QStringList{"A visszaállítás sikeres!"});
    EXPECT_EQ(rows(), before);
    // The sequences continue after the restored keys.
    const int maxKey = scalar("select max(partner_kod) from partner").toInt();
    EXPECT_EQ(scalar("insert into partner (nev, isz, telepules, cim) values ('Új', '1', 'X', 'Y') returning partner_kod")
                  .toInt(),
              maxKey + 1);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, BackupRestoreRoundTrip, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? std::string("Tar") : std::string("Custom"); });
