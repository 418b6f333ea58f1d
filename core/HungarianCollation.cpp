// Names in Hungarian order: every character column of the program's tables
// takes the server's Hungarian collation, so that every list, picker and
// printout ordered by a text sorts "Ábrahám, Azur, Cegléd, Csongrádi, Ózdi,
// Őrségi, Pécsi, Zalai", whatever collation the database was made with.
// All character columns, not the names alone: two columns of different
// collations compared or joined would be an error of the server.
#include "core/TDM.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/UiErrors.h"

#include <libpq-fe.h>

namespace zenka {

namespace {

const QString kWhere = QStringLiteral("Magyar ábécérend");

// Alters only the columns that do not have the collation yet, table by table
// in one statement; a table another workstation holds is waited for a few
// seconds, then the whole is left for the next start.
const QString kAlterSql = QStringLiteral(R"(DO $collation$
DECLARE
    hungarian oid;
    item record;
BEGIN
    SELECT oid INTO hungarian FROM pg_collation
     WHERE collname = 'hu-x-icu' AND collencoding IN (-1, pg_char_to_encoding(getdatabaseencoding()))
     ORDER BY collencoding DESC LIMIT 1;
    PERFORM set_config('lock_timeout', '5s', true);
    FOR item IN
        SELECT c.relname,
               string_agg(format('ALTER COLUMN %I TYPE %s COLLATE "hu-x-icu"', a.attname,
                                 format_type(a.atttypid, a.atttypmod)), ', ' ORDER BY a.attnum) AS alters
          FROM pg_attribute a
          JOIN pg_class c ON c.oid = a.attrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped
           AND a.atttypid IN ('varchar'::regtype, 'text'::regtype, 'bpchar'::regtype)
           AND a.attcollation <> hungarian
         GROUP BY c.relname
    LOOP
        EXECUTE format('ALTER TABLE %I %s', item.relname, item.alters);
    END LOOP;
END
$collation$;)");

} // namespace

void TDM::UseHungarianCollation()
{
    try {
        const db::ResultPtr found =
            ZConnection.exec(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'hu-x-icu' AND "
                                            "collencoding IN (-1, pg_char_to_encoding(getdatabaseencoding()))"));
        if (QByteArray(PQgetvalue(found.get(), 0, 0)) == "0") {
            system::ProgramLog::write(kWhere, QStringLiteral("A kiszolgálón nincs hu-x-icu rendezési szabály, a "
                                                             "nevek a kiszolgáló saját rendjében jelennek meg."));
            return;
        }
        ZConnection.execScript(kAlterSql);
    } catch (const std::exception &e) {
        // The lists stay in the server's own order until a later start.
        ui::logKeptError(kWhere, e);
    }
}

} // namespace zenka
