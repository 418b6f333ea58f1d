/*
 * Builds the program's shared queries over one database connection and brings the database up at
 * start. The constructor gives the queries their name, connection and SQL through setup() and
 * publishes the object for DM() and hasDM(). DataModuleCreate() then loads the settings, connects
 * with them and, only once connected, turns to the missing tables and the upgrade scripts. The
 * destructor closes the queries and withdraws the shared pointer.
 */
#include "core/DataModule.h"

#include "core/AppSettings.h"
#include "core/SplashProgress.h"
#include "core/Version.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>

namespace zenka {

namespace {
TDM *instance = nullptr;

// The per-table datasets that the migration and the table import use.
const char *const kTableQueries[] = {
    "ZQueryPartner_Kapcsolat", "ZQueryFixData_Helyseg", "ZQueryFixData_TEAOR", "ZQueryFixdata_Expozicio",
    "ZQueryFixdata_Feor", "ZQueryFixdata_Pszichoalap", "ZQueryFixdata_Egyenivedelem", "ZQueryFixdata_Vegyianyag",
    "ZQueryFixdata_Utcanevek", "ZQueryFixData_Jogsikod", "ZQueryFixdata_Bno", "ZQueryFixdata_Ver",
    "ZQueryFixdata_Vizelet", "ZQueryFixdata_Rendelok", "ZQueryKockazat_PszElemzes", "ZQueryKockazat_PszElemzesPont",
    "ZQueryKockazat_PszMintaPont", "ZQueryFixdata_BioMinta", "ZQueryDolgozo", "ZQueryDolgozo_Feor",
    "ZQueryDolgozo_Alap", "ZQueryDolgozo_Beutalok", "ZQueryDolgozo_OrvAlk", "ZQueryDolgozo_Allergia",
    "ZQueryDolgozo_Audio", "ZQueryDolgozo_Csalad", "ZQueryDolgozo_Ellatas", "ZQueryDolgozo_Exp",
    "ZQueryDolgozo_Exp_Bio", "ZQueryDolgozo_Gyogyszer", "ZQueryDolgozo_Labor", "ZQueryDolgozo_Labor_Ver",
    "ZQueryDolgozo_Labor_Vizelet", "ZQueryDolgozo_Mutet", "ZQueryDolgozo_Oltas", "ZQueryDolgozo_Oltas_Ny",
    "ZQueryDolgozo_Panasz", "ZQueryDolgozo_Spirometria", "ZQueryDolgozo_Foglalkoz", "ZQueryDolgozo_GepAlk",
    "ZQueryDolgozo_Hajos", "ZQueryDolgozo_Hajos_Ny", "ZQueryDolgozo_LofAlk", "ZQueryDolgozo_EgyebAlk",
    "ZQueryEgyeb_Nyilatkozat", "ZQueryEgyeb_Szerzodes", "ZQueryKockazat_Felmero", "ZQueryKockazat_FelmeroPszicho",
    "ZQueryKockazat_FelmeroVegyi", "ZQueryKockazat_FelmeroEve", "ZQueryNaptar", "ZQueryBioKockazat",
    "ZQueryBioKockazat_Pont", "ZQueryFixData_Beutalas",
};
} // namespace

// Dereferences without a check, so a TDM must exist; code that may run outside its lifetime asks
// hasDM() first, as the postcode link does.
TDM &DM() { return *instance; }
bool hasDM() { return instance != nullptr; }

TDM::TDM(QObject *parent) : QObject(parent), fileVersion_(QStringLiteral(ZENKA_VERSION))
{
    instance = this;
    setup(ZQueryUser, "ZQueryUser", {"SELECT *", "FROM zenka_user"}, true);
    setup(ZQueryTulajdonos, "ZQueryTulajdonos", {"SELECT *", "FROM tulajdonos"}, true);
    setup(ZQueryPartner, "ZQueryPartner", {"select * ", "from partner", "order by nev"}, true);
    setup(ZQueryTelephely, "ZQueryTelephely",
          {"select * ", "from telephely", "where telephely_pkod=:parampkod", "order by telephely_kod asc"}, true);
    ZQueryTelephely.updateMode = db::Query::UpdateMode::WhereAll;
    setup(ZQueryUser_Group, "ZQueryUser_Group", {"SELECT *", "FROM zenka_user_group", "order by group_name"}, false);
    setup(ZQueryServer_Down, "ZQueryServer_Down", {"SELECT *", "FROM downserver"}, true);
    setup(ZQueryVerzio, "ZQueryVerzio", {"SELECT *", "FROM verzio"}, true);
    // TableExists() sets the name and takes a non-empty result as yes; the schema condition keeps
    // same-named tables of other schemas from counting.
    setup(TableTest_data, "TableTest_data",
          {"select *", "from information_schema.tables", "where table_name = :tablename", "and table_schema = 'public'"},
          false);
    // Starts with no SQL: the script runner loads each script file's text into it before
    // executing.
    setup(CreateTable, "CreateTable", {}, false);
    setup(GetTelepulesQuery, "GetTelepulesQuery", {"select *", "from fixdata_helyseg", "where isz = :paramisz"}, false);
    GetTelepulesQuery.readOnly = true;
    setup(GetIszamQuery, "GetIszamQuery", {"select *", "from fixdata_helyseg", "where telepules = :paramTelepules"},
          false);
    GetIszamQuery.readOnly = true;
    setup(ZQueryKockazat_PszMinta, "ZQueryKockazat_PszMinta", {"select * ", "from kockazat_pszminta", "order by nev"},
          true);
    for (const char *name : kTableQueries) {
        auto q = std::make_unique<db::Query>(&ZConnection, this);
        // Drops the six characters of "ZQuery" and lowers the rest: "ZQueryFixData_Helyseg" gives
        // fixdata_helyseg, so a name in the list must match its table apart from letter case.
        const QString table = QString::fromLatin1(name).mid(6).toLower();
        setup(*q, QString::fromLatin1(name), {"select *", "from " + table}, false);
        // Moving the pointer leaves the query at the same address, so the one setup() registered
        // stays valid.
        tableQueries_.push_back(std::move(q));
    }
}

TDM::~TDM()
{
    // The datasets go before the connection they read through.
    for (auto &q : tableQueries_)
        q->close();
    for (db::Query *q : {&ZQueryUser, &ZQueryTulajdonos, &ZQueryPartner, &ZQueryTelephely, &ZQueryUser_Group,
                         &ZQueryServer_Down, &ZQueryVerzio, &TableTest_data, &CreateTable, &GetTelepulesQuery,
                         &GetIszamQuery, &ZQueryKockazat_PszMinta})
        q->close();
    // A TDM constructed later may have taken the pointer over; then it stays.
    if (instance == this)
        instance = nullptr;
}

void TDM::setup(db::Query &q, const QString &name, const QStringList &sql, bool stamped)
{
    q.setObjectName(name);
    q.setConnection(&ZConnection);
    q.sql = sql;
    // Stamped queries pass through ZQueryBeforePost before a row is posted; the handler captures
    // this, so such a query must not post once the TDM is gone.
    if (stamped)
        q.beforePost.addLast([this](db::Dataset &d) { ZQueryBeforePost(d); });
    registry.add(name, &q);
}

// RunUpdateScripts() compares this text with the owner row's verzio column and stores it there
// after the scripts succeed, so a change of its format makes stored versions differ.
QString TDM::programVersion() const { return versionForComparison(GetVersionText(fileVersion_)); }

void TDM::DataModuleCreate()
{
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
    s.ConnectFailed = false;
    try {
        ZConnection.open(p);
    } catch (const db::DbError &) {
        SplashSink::current().setConnectionStatus(QStringLiteral("Nem sikerült!"));
        ui::showMessage(QStringLiteral("Mivel nem sikerült az adatbázishoz csatlakozni a program leáll!"));
        s.ConnectFailed = true;
        // quit() only asks the event loop to end; the return is what keeps the schema steps from
        // running without a connection.
        QCoreApplication::quit();
        return;
    }
    SplashSink::current().setConnectionStatus(QStringLiteral("Sikerült!"));
    DeleteIECache.Execute();
    CreateMissingTables();
    RunUpdateScripts();
}

} // namespace zenka
