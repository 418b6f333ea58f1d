#pragma once
// The data module: the program's one database connection, the datasets that
// several windows share, and the routines for audit stamps, paging, counting
// and postcode lookup. One instance lives for the whole run.
#include "core/update/TDeleteIECache.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Registry.h"

#include <QObject>
#include <memory>
#include <vector>

namespace zenka {

class TDM : public QObject {
    Q_OBJECT
public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    db::Connection ZConnection;

    // Shared datasets.
    db::Query ZQueryUser;
    db::Query ZQueryTulajdonos;
    db::Query ZQueryPartner;
    db::Query ZQueryTelephely;
    db::Query ZQueryUser_Group;
    db::Query ZQueryServer_Down;
    db::Query ZQueryVerzio;
    db::Query TableTest_data;
    db::Query CreateTable;
    db::Query GetTelepulesQuery;
    db::Query GetIszamQuery;
    db::Query ZQueryKockazat_PszMinta;

    TDeleteIECache DeleteIECache;

    // Every dataset of the module by name (the table imports choose by it).
    db::Registry registry;

    // Reads the settings, connects, purges the download cache, creates missing
    // tables and runs pending upgrade scripts. False when the start must stop:
    // the connection failed, or a creation script failed (both were reported).
    bool DataModuleCreate();
    // The before-post handler of the stamped datasets.
    void ZQueryBeforePost(db::Dataset &dataset) { StampAuditFields(dataset); }

    // Audit stamps, paging and counting, postcode lookup.
    void StampAuditFields(db::Dataset &dataset);
    // The columns StampAuditFields writes: a copied row takes none of them.
    static QStringList AuditColumns();
    // True when an employee of `partner`, at any of its sites, has the TAJ
    // number `taj` (letter case aside): a copy or import that would write the
    // same person to the partner again is refused. An empty TAJ is never taken.
    // `exceptEmployee` (a key) leaves that employee's own row out: an
    // employee moved within his partner does not meet himself.
    static bool TajTakenAtPartner(db::Connection &connection, const QString &taj, const QVariant &partner,
                                  int exceptEmployee = 0);
    void SetQueryLimit(db::Query &query, bool noLimit, int page);
    int GetRecordCount(db::Query &query);
    void GetPostcodeByTown(const QString &town, QString &postcode);
    void GetTownByPostcode(const QString &postcode, QString &town);

    // Schema scripts next to the program.
    bool TableExists(const QString &tableName);
    // False when a creation script failed: the start stops with a message
    // naming the script (the scripts after it are not run).
    bool CreateMissingTables();
    void RunUpdateScripts();
    // Gives the program's character columns the server's Hungarian collation
    // (hu-x-icu) where they do not have it; a server without it keeps its
    // own order, with one line in the program's log, never an error.
    void UseHungarianCollation();

    // The program version as the schema and the download server compare it.
    QString programVersion() const;
    void setProgramVersion(const QString &fourPartVersion) { fileVersion_ = fourPartVersion; }

private:
    void setup(db::Query &q, const QString &name, const QStringList &sql, bool stamped);
    std::vector<std::unique_ptr<db::Query>> tableQueries_;
    QString fileVersion_;
};

// The one data module of the run (set while it exists).
TDM &DM();
bool hasDM();

// The owner row (a single row, no key) as a query reads and writes it: an
// update writes and is named by the columns the saving window changes (their
// old values; the audit stamps are written, never compared), so what other
// writers changed meanwhile in other columns (the switches, `verzio`) refuses
// nothing. The journal counter (`naploszam`, `naplodatum`), which every
// baseline examination on any workstation changes, is never compared.
void SetUpOwnerQuery(db::Query &owner);

} // namespace zenka
