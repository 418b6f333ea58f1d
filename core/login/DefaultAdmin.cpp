#include "core/login/DefaultAdmin.h"

#include "core/TDM.h"
#include "core/InstallDefaults.h"
#include "core/login/Passwords.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QDate>
#include <QTime>

namespace zenka {

namespace {

const QString kAdmin = QStringLiteral("admin");

// Posts the dataset's new row in a transaction; on an error the transaction is
// rolled back and the row dropped.
bool postInTransaction(db::Query &q)
{
    try {
        db::runInTransaction(&DM().ZConnection, [&q] { q.post(); });
        return true;
    } catch (const std::exception &e) {
        // The caller says that the administrator could not be made; the reason goes to the log.
        ui::logKeptError(QStringLiteral("Alap felhasználó: ") + q.objectName(), e);
        if (q.isEditing())
            q.cancel();
        return false;
    }
}

void setFlag(db::Query &q, const char *column) { q.fieldByName(QString::fromLatin1(column)).setAsBoolean(true); }

bool failed(const std::function<void()> &endProgram)
{
    ui::showMessage(QStringLiteral("Nem sikerült létrehozni az alap felhasználót! A program futása megszakad!"));
    if (endProgram)
        endProgram();
    return false;
}

} // namespace

bool CreateDefaultAdmin(const std::function<void()> &endProgram)
{
    TDM &dm = DM();
    db::Query &groups = dm.ZQueryUser_Group;
    db::Query &users = dm.ZQueryUser;
    try {
        if (!groups.active())
            groups.open();
        if (!groups.locate(QStringLiteral("group_name"), kAdmin, db::LocateCaseInsensitive)) {
            groups.append();
            groups.fieldByName(QStringLiteral("group_name")).setAsString(kAdmin);
            groups.fieldByName(QStringLiteral("c_userid")).setAsString(QStringLiteral("superuser"));
            groups.fieldByName(QStringLiteral("c_date")).setAsDate(QDate::currentDate());
            groups.fieldByName(QStringLiteral("c_time"))
                .setAsString(QTime::currentTime().toString(QStringLiteral("H:mm:ss")));
            postInTransaction(groups);   // a failure shows up below as the missing group
        }
        groups.close();
        groups.open();
    } catch (const std::exception &) {
        return failed(endProgram);
    }
    // Without the group the user would get no valid group key: not stored.
    if (!groups.locate(QStringLiteral("group_name"), kAdmin, db::LocateCaseInsensitive))
        return failed(endProgram);
    const QVariant groupKey = groups.fieldByName(QStringLiteral("user_group_kod")).value();

    // No password built into the code: without the installation's setting the
    // administrator could never log in, so none is made.
    const QString initial = installDefault(QStringLiteral("AdminPassword"));
    const QString hash = initial.isEmpty() ? QString() : hashPassword(initial);
    if (hash.isEmpty())
        return failed(endProgram);

    try {
        if (!users.active())
            users.open();
        users.append();
        users.fieldByName(QStringLiteral("user_gkod")).setValue(groupKey);
        users.fieldByName(QStringLiteral("felhasznalo")).setAsString(kAdmin);
        users.fieldByName(QStringLiteral("jelszo")).setAsString(hash);
        users.fieldByName(QStringLiteral("nev")).setAsString(QStringLiteral("Admin"));
        users.fieldByName(QStringLiteral("group_name")).setAsString(kAdmin);
        users.fieldByName(QStringLiteral("datum")).setAsDate(QDate::currentDate());
        for (const char *column : {"u_partner", "u_dolgozo", "u_feor", "u_teaor", "u_rendelok", "u_tulajdonos",
                                   "u_import", "u_zenkaimport", "u_backup", "superuser"})
            setFlag(users, column);
    } catch (const std::exception &) {
        if (users.isEditing())
            users.cancel();
        return failed(endProgram);
    }
    if (!postInTransaction(users))
        return failed(endProgram);
    try {
        users.refresh();
    } catch (const std::exception &) {
        // The row is stored; the list is read again when it is next opened.
    }
    return true;
}

bool EnsureDefaultAdmin(const std::function<void()> &endProgram)
{
    db::Query &users = DM().ZQueryUser;
    if (!users.active())
        users.open();
    if (!users.isEmpty() && users.locate(QStringLiteral("felhasznalo"), kAdmin, db::LocateCaseInsensitive))
        return true;
    return CreateDefaultAdmin(endProgram);
}

} // namespace zenka
