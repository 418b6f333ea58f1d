/*
 * Maintains the group names in zenka_user_group and keeps the copies of those names elsewhere in
 * step. groupDecl describes a one-field RecordWindow, and the constructor adds three handlers to
 * it. Before a post, a changed name is carried into the users' and partners' rows; after the save,
 * the data module's group list and the current user's row are read again. A refused delete is
 * answered with one fixed message.
 */
#include "core/users/TFormUser_Group.h"

#include "core/TDM.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLayout>

namespace zenka {

namespace {

RecordWindowDecl groupDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormUser_Group");
    s.caption = QStringLiteral("Felhasználói csoportok");
    s.datasetName = QStringLiteral("ZQueryCsoport");
    s.sql = {QStringLiteral("SELECT *"), QStringLiteral("FROM zenka_user_group"), QStringLiteral("order by group_name")};
    s.table = QStringLiteral("zenka_user_group");
    s.key = QStringLiteral("user_group_kod");
    s.paged = false;
    s.fields = {{"group_name", "Csoport név", true, 0, -1}};
    s.gridColumns = {{QStringLiteral("group_name"), QStringLiteral("Csoport név"), 200}};
    s.editors = {edit("group_name", "Felhasználói csoport:").named("DBEditUserGroup")};
    s.besideGrid = {.name = "PanelInfo", .colorBgr = 0x00E1FFFF, .alignTop = true};
    s.clientSize = QSize(560, 380);
    // A delete, done or refused, leaves the list as it is.
    s.routines = RoutineOptions::noReloadAfterDelete();
    // The group name is the group's own, not the owner of the row.
    s.routines.saves.stampsAudit = false;
    return s;
}

} // namespace

TFormUser_Group::TFormUser_Group(QWidget *parent) : RecordWindow(groupDecl(), parent)
{
    DBEditUserGroup = editor(QStringLiteral("group_name"));
    auto *info = new QLabel(QStringLiteral("Felhasználói csoport létrehozása\nannak érdekében, hogy az egyes\n"
                                           "felhasználókat csoportba lehessen\nrendezni. Ez befolyásolhat néhány\n"
                                           "program funkciót. pl Partnerek lát-\nhatósága, stb..."),
                            besideGrid());
    info->setObjectName(QStringLiteral("LabelInfo"));
    besideGrid()->layout()->addWidget(info);

    // A renamed group's copies of its name follow in the save's transaction:
    // its users' rows and its partners, so that its users keep seeing them.
    dataset().beforePost.add(
        [](db::Dataset &d) {
            // A newly inserted group has no copies of its name yet, so only edits go on.
            if (d.state() != db::DatasetState::Edit)
                return;
            const db::Field &name = d.fieldByName(QStringLiteral("group_name"));
            const QString oldName = name.oldValue().toString();
            // Without an old name there is nothing to search for, and with an unchanged one the
            // updates would rewrite equal values.
            if (name.oldValue().isNull() || oldName == name.asString())
                return;
            // Renaming "North" to "South" runs two updates, each setting group_name to South where
            // it was North. They match by name, so they need the old value, which is still at hand
            // before the post. The table name cannot be a bound parameter and comes from this
            // fixed list.
            for (const char *table : {"zenka_user", "partner"}) {
                db::Query rename(&DM().ZConnection);
                rename.sql = {QStringLiteral("update %1 set group_name=:uj").arg(QLatin1String(table)),
                              QStringLiteral("where group_name=:regi")};
                rename.setParam(QStringLiteral("uj"), name.asString());
                rename.setParam(QStringLiteral("regi"), oldName);
                rename.execSql();
            }
        },
        this);
    // Whatever the exception was, the user gets the same message, and true reports the refusal as
    // dealt with.
    routines().deleteRefused.add(
        [](const std::exception &) {
            ui::showMessage(QStringLiteral("Tartoznak még adatok a Csoporthoz!"));
            return true;
        },
        this);
    routines().afterSave.add([] {
        // The shared group list and the user row see the saved name.
        db::Query &groups = DM().ZQueryUser_Group;
        // The row is remembered by key, since the name may be what has just changed. A closed or
        // empty list gives an invalid value, and the cursor is then left where the open puts it.
        const QVariant key = groups.active() && !groups.isEmpty()
                                 ? groups.fieldByName(QStringLiteral("user_group_kod")).value()
                                 : QVariant();
        groups.close();
        groups.open();
        if (key.isValid())
            groups.locate(QStringLiteral("user_group_kod"), key);
        // The logged-in user's row holds a copy of the group name, which the rename may have
        // changed.
        ReopenCurrentUser();
    }, this);
}

} // namespace zenka
