#include "core/templates/SharedRowWrite.h"

#include "platform/db/Transaction.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/UiErrors.h"

#include <algorithm>
#include <vector>

namespace zenka {

namespace {

// A pending edit of a shared list goes: nothing of it was written.
void dropEdit(db::Query &list)
{
    if (list.isEditing())
        list.cancel();
}

// Drops an edit and reads the list again; what fails here is only logged,
// the refusal itself has been told already.
void settle(db::Query &list, const QString &where)
{
    try {
        dropEdit(list);
        if (list.active())
            list.refresh();
    } catch (const std::exception &e) {
        ui::logKeptError(QStringLiteral("Közös lista újraolvasása: ") + where + QStringLiteral(" / ") + list.objectName(),
                         e);
    }
}

} // namespace

bool WriteSharedRows(const QString &where, std::initializer_list<db::Query *> lists, const std::function<void()> &write)
{
    db::Connection *connection = nullptr;
    for (db::Query *list : lists) {
        if (!connection)
            connection = list->connection();
        if (list->isEditing()) {
            system::ProgramLog::write(where, QStringLiteral("A(z) %1 lista függő szerkesztése elvetve.")
                                                 .arg(list->objectName()));
            settle(*list, where);
        }
    }
    // Each try starts from the lists as they were: a refused try may have left
    // one in editing (a refused post) or closed (a refused reading), and a
    // write that reads its rows again expects them open and browsing.
    std::vector<db::Query *> opened;
    for (db::Query *list : lists)
        if (list->active())
            opened.push_back(list);
    bool first = true;
    try {
        db::runSaveInTransaction(connection, [&] {
            if (!first)
                for (db::Query *list : lists) {
                    dropEdit(*list);
                    if (!list->active() && std::find(opened.begin(), opened.end(), list) != opened.end())
                        list->open();
                }
            first = false;
            write();
        });
        return true;
    } catch (const std::exception &e) {
        ui::reportSaveFailure(e, where);
        for (db::Query *list : lists)
            settle(*list, where);
        return false;
    }
}

bool WriteSharedRow(db::Query &list, const std::function<bool()> &find, const std::function<void()> &set,
                    const QString &where)
{
    bool found = false;
    const bool written = WriteSharedRows(where, {&list}, [&] {
        if (list.active())
            list.refresh();
        else
            list.open();
        found = find();
        if (!found)
            return;
        list.edit();
        set();
        list.post();
    });
    return written && found;
}

} // namespace zenka
