// What the error box says: the server's words only after a Hungarian lead.
#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zenka;

// The generic lead is for an error that carries a server code, as the 23505 here. An error without
// a code is the program's own text, and the changed-elsewhere error stands alone although it has a
// code.
TEST(ErrorBox, TheServersMessageFollowsAHungarianLeadTheProgramsOwnTextsStandAlone)
{
    db::DbError server(QStringLiteral("duplicate key value violates unique constraint \"x_pkey\""),
                       QStringLiteral("23505"));
    db::DbError own(QStringLiteral("Nincs kapcsolat az adatbázissal!"));
    db::DbError changed(QString::fromUtf8(db::kChangedElsewhereText), QString::fromUtf8(db::kChangedElsewhere));
    std::runtime_error plain("A fájl nem olvasható!");
    const struct {
        // A reference keeps the real type of each error; a copy as std::exception would lose the
        // code and the text. The errors above must therefore outlive this table.
        const std::exception &error;
        QString shown;
    } cases[] = {
        {server, QStringLiteral("A művelet nem sikerült!\nduplicate key value violates unique constraint \"x_pkey\"")},
        {own, QStringLiteral("Nincs kapcsolat az adatbázissal!")},
        {changed, QString::fromUtf8(db::kChangedElsewhereText)},
        {plain, QStringLiteral("A fájl nem olvasható!")},
    };
    for (const auto &c : cases) {
        // A new recorder for each case, so that exactly one box is expected and shown[0] belongs
        // to this error.
        ui::ScriptedDialogs dialogs;
        ui::reportError(c.error);
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.shown.toStdString();
        EXPECT_EQ(dialogs.shown[0].text, c.shown);
    }

    ui::ScriptedDialogs dialogs;
    // Here the caller's own sentence takes the place of the generic lead before the server's
    // words.
    ui::reportFailure(QStringLiteral("A nyomtatás nem sikerült!"), server, QStringLiteral("Nyomtatás"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("A nyomtatás nem sikerült!\nduplicate key value violates unique constraint \"x_pkey\""));
}

// A cancelled operation shows nothing; its log line, which the staff read
// too, is Hungarian.
TEST(ErrorBox, ACancelledOperationIsOnlyLoggedInHungarian)
{
    QTemporaryDir dir;
    system::ProgramLog::setPath(dir.filePath("zenkanet.log"));
    ui::ScriptedDialogs dialogs;
    ui::reportError(db::Abort());
    EXPECT_TRUE(dialogs.shown.empty());
    // The path belongs to the class and would outlast this test, so it is reset before the
    // temporary directory goes.
    system::ProgramLog::setPath({});
    QFile log(dir.filePath("zenkanet.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(line.contains("Megszakított művelet\tA művelet megszakítva, nem hiba.")) << line.toStdString();
    EXPECT_FALSE(line.contains("Operation")) << line.toStdString();
}
