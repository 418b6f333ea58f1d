/*
 * Ties the program's shared datasets to one database connection and runs the database part of the
 * start. The constructor only prepares: setup() gives each dataset its name, connection, SQL and,
 * where asked, the audit stamp before a save, then enters it in the registry. DataModuleCreate()
 * then loads the settings, opens ZConnection and brings the schema up to date, giving up at the
 * first step that reports failure. Other code reaches the module through DM().
 */
#include "core/TDM.h"

#include "core/AppSettings.h"
#include "core/SplashProgress.h"
#include "core/Version.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <utility>

namespace zenka {

namespace {
// Points to the module without owning it. DM() dereferences it unchecked, so code that can run
// before the module is made or after it is gone must ask hasDM() first.
TDM *instance = nullptr;

// The per-table datasets that the migration and the table import use, each
// with the table it reads and whether its saves stamp the audit columns (the
// others keep the audit values the migration copied).
struct TableQuery {
    const char *name;
    const char *table;
    bool stamped;
};
// Name and table are both spelled out because one does not follow from the other:
// ZQueryDolgozo_Beutalok reads dolgozo_beutalo. The name becomes the object name and the registry
// key.
const TableQuery kTableQueries[] = {
    {"ZQueryPartner_Kapcsolat", "partner_kapcsolat", false},
    {"ZQueryFixData_Helyseg", "fixdata_helyseg", false},
    {"ZQueryFixData_TEAOR", "fixdata_teaor", false},
    {"ZQueryFixdata_Expozicio", "fixdata_expozicio", false},
    {"ZQueryFixdata_Feor", "fixdata_feor", false},
    {"ZQueryFixdata_Pszichoalap", "fixdata_pszichoalap", false},
    {"ZQueryFixdata_Egyenivedelem", "fixdata_egyenivedelem", false},
    {"ZQueryFixdata_Vegyianyag", "fixdata_vegyianyag", true},
    {"ZQueryFixdata_Utcanevek", "fixdata_utcanevek", true},
    {"ZQueryFixData_Jogsikod", "fixdata_jogsikod", false},
    {"ZQueryFixdata_Bno", "fixdata_bno", false},
    {"ZQueryFixdata_Ver", "fixdata_ver", false},
    {"ZQueryFixdata_Vizelet", "fixdata_vizelet", false},
    {"ZQueryFixdata_Rendelok", "fixdata_rendelok", true},
    {"ZQueryKockazat_PszElemzes", "kockazat_pszelemzes", true},
    {"ZQueryKockazat_PszElemzesPont", "kockazat_pszelemzespont", true},
    {"ZQueryKockazat_PszMintaPont", "kockazat_pszmintapont", true},
    {"ZQueryFixdata_BioMinta", "fixdata_biominta", false},
    {"ZQueryDolgozo", "dolgozo", true},
    {"ZQueryDolgozo_Feor", "dolgozo_feor", true},
    {"ZQueryDolgozo_Alap", "dolgozo_alap", true},
    {"ZQueryDolgozo_Beutalok", "dolgozo_beutalo", false},
    {"ZQueryDolgozo_OrvAlk", "dolgozo_orvalk", true},
    {"ZQueryDolgozo_Allergia", "dolgozo_allergia", false},
    {"ZQueryDolgozo_Audio", "dolgozo_audio", false},
    {"ZQueryDolgozo_Csalad", "dolgozo_csalad", false},
    {"ZQueryDolgozo_Ellatas", "dolgozo_ellatas", false},
    {"ZQueryDolgozo_Exp", "dolgozo_exp", false},
    {"ZQueryDolgozo_Exp_Bio", "dolgozo_exp_bio", false},
    {"ZQueryDolgozo_Gyogyszer", "dolgozo_gyogyszer", false},
    {"ZQueryDolgozo_Labor", "dolgozo_labor", false},
    {"ZQueryDolgozo_Labor_Ver", "dolgozo_labor_ver", false},
    {"ZQueryDolgozo_Labor_Vizelet", "dolgozo_labor_vizelet", false},
    {"ZQueryDolgozo_Mutet", "dolgozo_mutet", false},
    {"ZQueryDolgozo_Oltas", "dolgozo_oltas", false},
    {"ZQueryDolgozo_Oltas_Ny", "dolgozo_oltas_ny", false},
    {"ZQueryDolgozo_Panasz", "dolgozo_panasz", false},
    {"ZQueryDolgozo_Spirometria", "dolgozo_spirometria", false},
    {"ZQueryDolgozo_Foglalkoz", "dolgozo_foglalkoz", false},
    {"ZQueryDolgozo_GepAlk", "dolgozo_gepalk", false},
    {"ZQueryDolgozo_Hajos", "dolgozo_hajos", false},
    {"ZQueryDolgozo_Hajos_Ny", "dolgozo_hajos_ny", false},
    {"ZQueryDolgozo_LofAlk", "dolgozo_lofalk", false},
    {"ZQueryDolgozo_EgyebAlk", "dolgozo_egyebalk", false},
    {"ZQueryEgyeb_Nyilatkozat", "egyeb_nyilatkozat", false},
    {"ZQueryEgyeb_Szerzodes", "egyeb_szerzodes", false},
    {"ZQueryKockazat_Felmero", "kockazat_felmero", false},
    {"ZQueryKockazat_FelmeroPszicho", "kockazat_felmeropszicho", false},
    {"ZQueryKockazat_FelmeroVegyi", "kockazat_felmerovegyi", false},
    {"ZQueryKockazat_FelmeroEve", "kockazat_felmeroeve", false},
    {"ZQueryNaptar", "naptar", false},
    {"ZQueryBioKockazat", "biokockazat", false},
    {"ZQueryBioKockazat_Pont", "biokockazat_pont", false},
    {"ZQueryFixData_Beutalas", "fixdata_beutalas", false},
};
} // namespace

TDM &DM() { return *instance; }
bool hasDM() { return instance != nullptr; }

void SetUpOwnerQuery(db::Query &owner)
{
    owner.sql = {QStringLiteral("SELECT *"), QStringLiteral("FROM tulajdonos")};
    owner.updateMode = db::Query::UpdateMode::WhereAll;
    owner.notCompared = {QStringLiteral("naploszam"), QStringLiteral("naplodatum")};
}

TDM::TDM(QObject *parent) : QObject(parent), fileVersion_(QStringLiteral(ZENKA_VERSION))
{
    // Set first, so DM() already answers while the datasets are being prepared.
    instance = this;
    setup(ZQueryUser, "ZQueryUser", {"SELECT *", "FROM zenka_user"}, true);
    // The SQL is left empty here because SetUpOwnerQuery fills it in. The order matters: setup()
    // assigns the SQL it is given, so calling it second would wipe the statement.
    setup(ZQueryTulajdonos, "ZQueryTulajdonos", {}, true);
    SetUpOwnerQuery(ZQueryTulajdonos);
    setup(ZQueryPartner, "ZQueryPartner", {"select * ", "from partner", "order by nev"}, true);
    setup(ZQueryTelephely, "ZQueryTelephely",
          {"select * ", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod asc"}, true);
    ZQueryTelephely.updateMode = db::Query::UpdateMode::WhereAll;
    setup(ZQueryUser_Group, "ZQueryUser_Group", {"SELECT *", "FROM zenka_user_group", "order by group_name"}, false);
    setup(ZQueryServer_Down, "ZQueryServer_Down", {"SELECT *", "FROM downserver"}, true);
    setup(ZQueryVerzio, "ZQueryVerzio", {"SELECT *", "FROM verzio"}, true);
    // Finds a row when the table exists in the public schema. The comparison is case-sensitive and
    // PostgreSQL stores unquoted names in lower case, so :tablename has to be given as stored.
    setup(TableTest_data, "TableTest_data",
          {"select *", "from information_schema.tables", "where table_name = :tablename", "and table_schema = 'public'"},
          false);
    // Has no statement of its own; one must be assigned before each different use.
    setup(CreateTable, "CreateTable", {}, false);
    setup(GetTelepulesQuery, "GetTelepulesQuery", {"select *", "from fixdata_helyseg", "where isz = :paramisz"}, false);
    GetTelepulesQuery.readOnly = true;
    setup(GetIszamQuery, "GetIszamQuery", {"select *", "from fixdata_helyseg", "where telepules = :paramTelepules"},
          false);
    GetIszamQuery.readOnly = true;
    setup(ZQueryKockazat_PszMinta, "ZQueryKockazat_PszMinta", {"select * ", "from kockazat_pszminta", "order by nev"},
          true);
    // The vector holds pointers, so a dataset stays at its address while the vector grows and the
    // pointer given to the registry remains good.
    for (const auto &[name, table, stamped] : kTableQueries) {
        auto q = std::make_unique<db::Query>(&ZConnection, this);
        setup(*q, QString::fromLatin1(name), {"select *", "from " + QString::fromLatin1(table)}, stamped);
        tableQueries_.push_back(std::move(q));
    }
}

// ZConnection is declared before the datasets, so it is also destroyed after them; a dataset moved
// above it in the class would outlive its connection.
TDM::~TDM()
{
    // The datasets go before the connection they read through.
    for (auto &q : tableQueries_)
        q->close();
    for (db::Query *q : {&ZQueryUser, &ZQueryTulajdonos, &ZQueryPartner, &ZQueryTelephely, &ZQueryUser_Group,
                         &ZQueryServer_Down, &ZQueryVerzio, &TableTest_data, &CreateTable, &GetTelepulesQuery,
                         &GetIszamQuery, &ZQueryKockazat_PszMinta})
        q->close();
    // Clears the pointer only if it is still this module's: if a second module was made meanwhile,
    // DM() already means that one and must keep working.
    if (instance == this)
        instance = nullptr;
}

void TDM::setup(db::Query &q, const QString &name, const QStringList &sql, bool stamped)
{
    q.setObjectName(name);
    q.setConnection(&ZConnection);
    q.sql = sql;
    // The handler captures the module, not the dataset, which arrives as its argument; a stamped
    // dataset must therefore not post once the module is gone.
    if (stamped)
        q.beforePost.addLast([this](db::Dataset &d) { ZQueryBeforePost(d); });
    registry.add(name, &q);
}

QString TDM::programVersion() const { return versionForComparison(GetVersionText(fileVersion_)); }

bool TDM::DataModuleCreate()
{
    // Closes a connection left from an earlier call, so that the open below works with the
    // settings read now.
    ZConnection.close();
    StepSplashWindowProgress();
    MainTableType &s = AppSettings();
    s.ProgramDir = programDirectory();
    LoadSettings();

    db::ConnectionParams p;
    p.host = s.Host;
    p.port = s.Port;
    p.database = s.DataBase;
    p.user = s.User;
    p.password = s.Password;
    // Reset before the attempt, so a failure of an earlier call does not linger after a successful
    // one.
    s.ConnectFailed = false;
    try {
        ZConnection.open(p);
    } catch (const db::DbError &) {
        SplashSink::current().setConnectionStatus(QStringLiteral("Nem sikerült!"));
        ui::showMessage(QStringLiteral("Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!"));
        s.ConnectFailed = true;
        // quit() has an effect only while an event loop is running, so the caller must also act on
        // the false result. Errors other than DbError are not caught here and pass on to the
        // caller.
        QCoreApplication::quit();
        return false;
    }
    SplashSink::current().setConnectionStatus(QStringLiteral("Sikerült!"));
    DeleteIECache.Execute();
    // A schema half made would fail in every window: the start stops.
    if (!CreateMissingTables())
        return false;
    RunUpdateScripts();
    // Comes last so that columns of tables made or changed by the two steps before it are covered
    // too.
    UseHungarianCollation();
    return true;
}

} // namespace zenka
