// Brings the schema up to date from the script files next to the program:
// creates the listed tables that are missing, then runs the upgrade scripts
// that the upgrade log does not list yet.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/SplashProgress.h"
#include "platform/db/Transaction.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathCase.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QFile>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zenka {

namespace {

// Every line of a list file, as it is; false when it cannot be read.
bool readListFile(const QString &path, QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString text = files::IniFile::decode(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

QString programPath(const QString &relative) { return programFilePath(relative); }

} // namespace

bool TDM::TableExists(const QString &tableName)
{
    TableTest_data.close();
    TableTest_data.setParam(QStringLiteral("tablename"), tableName);
    TableTest_data.open();
    const bool exists = !TableTest_data.isEmpty();
    TableTest_data.close();
    return exists;
}

// Runs one script file in its own transaction, with `alsoRecord` (the
// upgrade log's row) in the same one; a failure rolls both back, is written
// to the program's log and is given to the caller (nullptr: it ran).
static std::unique_ptr<std::exception> runScriptFile(TDM &dm, const QString &path,
                                                     const std::function<void()> &alsoRecord = {})
{
    try {
        db::runInTransaction(&dm.ZConnection, [&] {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                throw db::DbError(QStringLiteral("A(z) %1 állomány nem olvasható!").arg(path));
            dm.CreateTable.sql = files::IniFile::decode(f.readAll()).split(QLatin1Char('\n'));
            dm.ZConnection.execScript(dm.CreateTable.sqlText());
            if (alsoRecord)
                alsoRecord();
        });
        return nullptr;
    } catch (const db::DbError &e) {
        ui::logKeptError(QStringLiteral("Adatbázis-szkript: ") + path, e);
        return std::make_unique<db::DbError>(e);
    } catch (const std::exception &e) {
        ui::logKeptError(QStringLiteral("Adatbázis-szkript: ") + path, e);
        return std::make_unique<std::runtime_error>(e.what());
    }
}

bool TDM::CreateMissingTables()
{
    QStringList lines;
    if (!readListFile(programPath(QStringLiteral("SQL/Create.ini")), lines)) {
        ui::showMessage(QStringLiteral("Az adatbázis ellenőrzése nem hajtható végre a hiányzó CREATE.INI állomány miatt!"));
        return true;
    }
    SplashSink::current().setDatabaseProgressMax(int(lines.size()) + 1);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char(';'))) {
            const int colon = line.indexOf(QLatin1Char(':'));
            const QString table = colon < 0 ? QString() : line.left(colon);
            const QString script = colon < 0 ? line : line.mid(colon + 1);
            if (!TableExists(table)) {
                // Rolled back whole and logged; the tables after it may need it.
                if (const auto error = runScriptFile(*this, programPath(QStringLiteral("SQL/") + script))) {
                    ui::showMessage(QStringLiteral("A(z) %1 adatbázis-szkript nem futott le, ezért a program leáll!\n%2")
                                        .arg(script, ui::serverMessage(*error)));
                    return false;
                }
            }
        }
        SplashSink::current().stepDatabaseProgress();
    }
    return true;
}

void TDM::RunUpdateScripts()
{
    ZQueryTulajdonos.close();
    ZQueryTulajdonos.open();
    const QString version = programVersion();
    if (ZQueryTulajdonos.isEmpty()) {
        ZQueryTulajdonos.close();
        return;
    }
    if (ZQueryTulajdonos.fieldByName(QStringLiteral("verzio")).asString() == version) {
        ZQueryTulajdonos.close();
        return;
    }
    QStringList lines;
    if (!readListFile(programPath(QStringLiteral("SQLUpdate/update.ini")), lines)) {
        ui::showMessage(QStringLiteral("Az adatbázis ellenőrzése nem hajtható végre a hiányzó UPDATE.INI állomány miatt!"));
        ZQueryTulajdonos.close();
        return;
    }
    ZQueryVerzio.close();
    ZQueryVerzio.open();
    SplashSink::current().setUpdateRange(int(lines.size()) + 1);
    SplashSink::current().setUpdateProgress(0);
    QStringList failed;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // The log covers a line when one of its names begins with the line's text.
        if (!ZQueryVerzio.locate(QStringLiteral("update"), line, db::LocatePartialKey)) {
            SplashSink::current().setUpdateScript(line);
            // The script and its row in the log go together: a script that
            // fails is not recorded as run, so the next start runs it again.
            const auto error = runScriptFile(*this, programPath(QStringLiteral("SQLUpdate/") + line), [&] {
                ZQueryVerzio.append();
                ZQueryVerzio.fieldByName(QStringLiteral("update")).setValue(line);
                ZQueryVerzio.post();
            });
            if (error)
                failed << line + QStringLiteral(": ") + ui::serverMessage(*error);
        }
        SplashSink::current().setUpdateProgress(i);
    }
    ZQueryVerzio.close();
    if (!failed.isEmpty()) {
        // The version stays where it was, so the next start tries them again.
        ZQueryTulajdonos.close();
        SplashSink::current().setUpdateScript(QString());
        ui::showMessage(QStringLiteral("Az adatbázis frissítése nem fejeződött be, a program a következő "
                                       "indításkor újra megpróbálja. Nem sikerült:\n") +
                        failed.join(QLatin1Char('\n')));
        return;
    }
    try {
        // Read the owner row again: an upgrade script may have changed it.
        ZQueryTulajdonos.refresh();
        ZQueryTulajdonos.first();
        if (!ZQueryTulajdonos.isEmpty() && ZQueryTulajdonos.fieldByName(QStringLiteral("verzio")).asString() != version) {
            ZQueryTulajdonos.edit();
            ZQueryTulajdonos.fieldByName(QStringLiteral("verzio")).setValue(version);
            if (ZQueryTulajdonos.fieldByName(QStringLiteral("nev")).asString().isEmpty())
                ZQueryTulajdonos.fieldByName(QStringLiteral("nev")).setValue(QStringLiteral("-"));
            ZQueryTulajdonos.post();
        }
    } catch (const std::exception &e) {
        ui::logKeptError(QStringLiteral("Adatbázis verziója"), e);
        ZQueryTulajdonos.cancel();
    }
    ZQueryTulajdonos.close();
    SplashSink::current().setUpdateScript(QString());
}

} // namespace zenka
