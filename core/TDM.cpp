#include "core/TDM.h"

#include "core/AppSettings.h"
#include "core/SplashProgress.h"
#include "core/Version.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <utility>

namespace zenka {

namespace {
TDM *instance = nullptr;

// The per-table datasets that the migration and the table import use, each
// with the table it reads.
const std::pair<const char *, const char *> kTableQueries[] = {
    {"ZQueryPartner_Kapcsolat", "partner_kapcsolat"},
    {"ZQueryFixData_Helyseg", "fixdata_helyseg"},
    {"ZQueryFixData_TEAOR", "fixdata_teaor"},
    {"ZQueryFixdata_Expozicio", "fixdata_expozicio"},
    {"ZQueryFixdata_Feor", "fixdata_feor"},
    {"ZQueryFixdata_Pszichoalap", "fixdata_pszichoalap"},
    {"ZQueryFixdata_Egyenivedelem", "fixdata_egyenivedelem"},
    {"ZQueryFixdata_Vegyianyag", "fixdata_vegyianyag"},
    {"ZQueryFixdata_Utcanevek", "fixdata_utcanevek"},
    {"ZQueryFixData_Jogsikod", "fixdata_jogsikod"},
    {"ZQueryFixdata_Bno", "fixdata_bno"},
    {"ZQueryFixdata_Ver", "fixdata_ver"},
    {"ZQueryFixdata_Vizelet", "fixdata_vizelet"},
    {"ZQueryFixdata_Rendelok", "fixdata_rendelok"},
    {"ZQueryKockazat_PszElemzes", "kockazat_pszelemzes"},
    {"ZQueryKockazat_PszElemzesPont", "kockazat_pszelemzespont"},
    {"ZQueryKockazat_PszMintaPont", "kockazat_pszmintapont"},
    {"ZQueryFixdata_BioMinta", "fixdata_biominta"},
    {"ZQueryDolgozo", "dolgozo"},
    {"ZQueryDolgozo_Feor", "dolgozo_feor"},
    {"ZQueryDolgozo_Alap", "dolgozo_alap"},
    {"ZQueryDolgozo_Beutalok", "dolgozo_beutalo"},
    {"ZQueryDolgozo_OrvAlk", "dolgozo_orvalk"},
    {"ZQueryDolgozo_Allergia", "dolgozo_allergia"},
    {"ZQueryDolgozo_Audio", "dolgozo_audio"},
    {"ZQueryDolgozo_Csalad", "dolgozo_csalad"},
    {"ZQueryDolgozo_Ellatas", "dolgozo_ellatas"},
    {"ZQueryDolgozo_Exp", "dolgozo_exp"},
    {"ZQueryDolgozo_Exp_Bio", "dolgozo_exp_bio"},
    {"ZQueryDolgozo_Gyogyszer", "dolgozo_gyogyszer"},
    {"ZQueryDolgozo_Labor", "dolgozo_labor"},
    {"ZQueryDolgozo_Labor_Ver", "dolgozo_labor_ver"},
    {"ZQueryDolgozo_Labor_Vizelet", "dolgozo_labor_vizelet"},
    {"ZQueryDolgozo_Mutet", "dolgozo_mutet"},
    {"ZQueryDolgozo_Oltas", "dolgozo_oltas"},
    {"ZQueryDolgozo_Oltas_Ny", "dolgozo_oltas_ny"},
    {"ZQueryDolgozo_Panasz", "dolgozo_panasz"},
    {"ZQueryDolgozo_Spirometria", "dolgozo_spirometria"},
    {"ZQueryDolgozo_Foglalkoz", "dolgozo_foglalkoz"},
    {"ZQueryDolgozo_GepAlk", "dolgozo_gepalk"},
    {"ZQueryDolgozo_Hajos", "dolgozo_hajos"},
    {"ZQueryDolgozo_Hajos_Ny", "dolgozo_hajos_ny"},
    {"ZQueryDolgozo_LofAlk", "dolgozo_lofalk"},
    {"ZQueryDolgozo_EgyebAlk", "dolgozo_egyebalk"},
    {"ZQueryEgyeb_Nyilatkozat", "egyeb_nyilatkozat"},
    {"ZQueryEgyeb_Szerzodes", "egyeb_szerzodes"},
    {"ZQueryKockazat_Felmero", "kockazat_felmero"},
    {"ZQueryKockazat_FelmeroPszicho", "kockazat_felmeropszicho"},
    {"ZQueryKockazat_FelmeroVegyi", "kockazat_felmerovegyi"},
    {"ZQueryKockazat_FelmeroEve", "kockazat_felmeroeve"},
    {"ZQueryNaptar", "naptar"},
    {"ZQueryBioKockazat", "biokockazat"},
    {"ZQueryBioKockazat_Pont", "biokockazat_pont"},
    {"ZQueryFixData_Beutalas", "fixdata_beutalas"},
};
} // namespace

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
    setup(TableTest_data, "TableTest_data",
          {"select *", "from information_schema.tables", "where table_name = :tablename", "and table_schema = 'public'"},
          false);
    setup(CreateTable, "CreateTable", {}, false);
    setup(GetTelepulesQuery, "GetTelepulesQuery", {"select *", "from fixdata_helyseg", "where isz = :paramisz"}, false);
    GetTelepulesQuery.readOnly = true;
    setup(GetIszamQuery, "GetIszamQuery", {"select *", "from fixdata_helyseg", "where telepules = :paramTelepules"},
          false);
    GetIszamQuery.readOnly = true;
    setup(ZQueryKockazat_PszMinta, "ZQueryKockazat_PszMinta", {"select * ", "from kockazat_pszminta", "order by nev"},
          true);
    for (const auto &[name, table] : kTableQueries) {
        auto q = std::make_unique<db::Query>(&ZConnection, this);
        setup(*q, QString::fromLatin1(name), {"select *", "from " + QString::fromLatin1(table)}, false);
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
    if (instance == this)
        instance = nullptr;
}

void TDM::setup(db::Query &q, const QString &name, const QStringList &sql, bool stamped)
{
    q.setObjectName(name);
    q.setConnection(&ZConnection);
    q.sql = sql;
    if (stamped)
        q.beforePost.addLast([this](db::Dataset &d) { ZQueryBeforePost(d); });
    registry.add(name, &q);
}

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
        QCoreApplication::quit();
        return;
    }
    SplashSink::current().setConnectionStatus(QStringLiteral("Sikerült!"));
    DeleteIECache.Execute();
    CreateMissingTables();
    RunUpdateScripts();
}

} // namespace zenka
