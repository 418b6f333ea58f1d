/*
 * Turns caught exceptions into a log entry and, where the user should know, a message box. The
 * report functions first sort out db::Abort, which is logged and not shown; other errors are
 * logged before the box opens. reportSaveFailure() narrows down to reportFailure(), except for a
 * row changed elsewhere, where the datasets given are reset as well. serverMessage() chooses the
 * wording for errors that carry an SQLSTATE.
 */
#include "platform/ui/UiErrors.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"

namespace zenka::ui {

void logKeptError(const QString &where, const std::exception &e)
{
    system::ProgramLog::write(where, db::logText(e));
}

QString serverMessage(const std::exception &e)
{
    // A pointer cast gives null for other exception types, where a reference cast would throw.
    const auto *d = dynamic_cast<const db::DbError *>(&e);
    if (!d)
        return db::errorText(e);
    // Another session's write in the way: said in the user's words (the
    // server's text goes to the log).
    if (d->sqlState == QLatin1String("55P03"))
        return QStringLiteral("Az adatot egy másik munkaállomás éppen módosítja (a mentése még nem zárult le), ezért "
                              "semmi sem került rögzítésre! Próbálja meg újra néhány másodperc múlva.");
    // Serialization failure and deadlock: the server has aborted the transaction, so trying again
    // is sound advice.
    if (d->sqlState == QLatin1String("40001") || d->sqlState == QLatin1String("40P01"))
        return QStringLiteral("Egy másik munkaállomás ugyanekkor ugyanezeket az adatokat módosította, ezért semmi sem "
                              "került rögzítésre! Próbálja meg újra.");
    return d->primary.isEmpty() ? d->message() : d->primary;
}

void reportError(const std::exception &e)
{
    if (dynamic_cast<const db::Abort *>(&e)) {
        logKeptError(QStringLiteral("Megszakított művelet"), e);
        return;
    }
    logKeptError(QStringLiteral("Hibaüzenet"), e);
    // The server's own words (English, technical) follow a Hungarian lead;
    // the program's texts and its own refusal codes stand alone.
    const auto *d = dynamic_cast<const db::DbError *>(&e);
    // For example, 23505 gets the Hungarian lead, while a code beginning with ZN or an empty one
    // shows errorText() alone.
    if (d && !d->sqlState.isEmpty() && !d->sqlState.startsWith(QLatin1String("ZN")))
        showMessage(QStringLiteral("A művelet nem sikerült!") + QLatin1Char('\n') + serverMessage(e));
    else
        showMessage(db::errorText(e));
}

void reportFailure(const QString &lead, const std::exception &e, const QString &where)
{
    if (dynamic_cast<const db::Abort *>(&e)) {
        logKeptError(QStringLiteral("Megszakítva: ") + where, e);
        return;
    }
    logKeptError(where, e);
    showMessage(lead + QLatin1Char('\n') + serverMessage(e));
}

void reportSaveFailure(const std::exception &e, const QString &where)
{
    // Tested here although reportFailure() tests it too, so that an abort isn't logged as a failed
    // save.
    if (dynamic_cast<const db::Abort *>(&e)) {
        logKeptError(QStringLiteral("Megszakított mentés: ") + where, e);
        return;
    }
    reportFailure(QStringLiteral("A mentés nem sikerült!"), e, QStringLiteral("Sikertelen mentés: ") + where);
}

void reportSaveFailure(const std::exception &e, const QString &where, db::Dataset &dataset)
{
    reportSaveFailure(e, where, std::vector<db::Dataset *>{&dataset});
}

void reportSaveFailure(const std::exception &e, const QString &where, const std::vector<db::Dataset *> &datasets)
{
    if (!db::isChangedElsewhere(e)) {
        reportSaveFailure(e, where);
        return;
    }
    logKeptError(QStringLiteral("Időközben módosított sor: ") + where, e);
    showMessage(db::errorText(e));
    // Each dataset has its own guarded() call, so one that fails to refresh is reported and the
    // rest are still reset.
    for (db::Dataset *dataset : datasets)
        guarded([dataset] {
            // The edit is dropped before the rows are read again; an inactive dataset is not
            // refreshed.
            dataset->cancel();
            if (dataset->active())
                dataset->refresh();
        });
}

} // namespace zenka::ui
