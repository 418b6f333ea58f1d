/*
 * Swaps schema public for an empty one and later discards the old one or brings it back.
 * setAside() comes first, then either drop() or putBack(); all three find the old data by the name
 * fixed at construction.
 */
#include "restore/KeptSchema.h"

namespace zenka::restore {

// The moment 2024-03-05 14:07:09 gives the ending 20240305_140709. The connection is held by
// reference and must outlive this object.
KeptSchema::KeptSchema(db::Connection &connection, const QDateTime &moment)
    : connection_(connection),
      name_(QStringLiteral("public_visszaallitas_elott_") + moment.toString(QStringLiteral("yyyyMMdd_HHmmss")))
{
}

// The name is made of letters, digits and underscores only (see the
// constructor), so it stands in the statements as it is.
void KeptSchema::setAside()
{
    // A DO block is one statement, so an error anywhere in it undoes the rename too. A null
    // privilege list yields no rows, hence no grants.
    connection_.execScript(QStringLiteral(R"(DO $restore$
DECLARE
    kept_owner regrole;
    kept_acl aclitem[];
    item record;
BEGIN
    SELECT nspowner::regrole, nspacl INTO kept_owner, kept_acl FROM pg_namespace WHERE nspname = 'public';
    IF FOUND THEN
        ALTER SCHEMA public RENAME TO %1;
    END IF;
    CREATE SCHEMA public;
    IF kept_owner IS NOT NULL THEN
        EXECUTE format('ALTER SCHEMA public OWNER TO %s', kept_owner);
    END IF;
    FOR item IN SELECT grantee, privilege_type FROM aclexplode(kept_acl) LOOP
        IF item.grantee = 0 THEN
            EXECUTE format('GRANT %s ON SCHEMA public TO PUBLIC', item.privilege_type);
        ELSE
            EXECUTE format('GRANT %s ON SCHEMA public TO %s', item.privilege_type, item.grantee::regrole);
        END IF;
    END LOOP;
END
$restore$;)")
                               .arg(name_));
}

void KeptSchema::drop() { connection_.execScript(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE;").arg(name_)); }

void KeptSchema::putBack()
{
    // The restored public goes first, because the rename needs its name free.
    connection_.execScript(QStringLiteral(R"(DO $restore$
BEGIN
    DROP SCHEMA IF EXISTS public CASCADE;
    IF EXISTS (SELECT FROM pg_namespace WHERE nspname = '%1') THEN
        ALTER SCHEMA %1 RENAME TO public;
    END IF;
END
$restore$;)")
                               .arg(name_));
}

} // namespace zenka::restore
