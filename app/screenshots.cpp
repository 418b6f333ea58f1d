// Saves PNG pictures of the program's windows, so that anyone can look at
// them without starting the program: zenka_screenshots OUTPUT_FOLDER.
// Runs on the offscreen platform; windows that show rows read them from the
// database named by the zenkanet.ini of the program folder given as
// ZENKA_PROGRAM_FOLDER (tools/screenshot lays that out).
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/SplashProgress.h"
#include "app/ProgramWindows.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/mainwindow/TFormReadMe.h"
#include "core/mainwindow/TFormServerDown.h"
#include "core/startup/Startup.h"
#include "core/startup/TFormLoad.h"
#include "core/startup/WindowTable.h"
#include "platform/ui/Dialogs.h"
#include "employers/codes/TFormFixdata_BioMinta.h"
#include "employers/codes/TFormFixdata_Eve.h"
#include "employers/codes/TFormFixdata_Vegyianyagok.h"
#include "journals/console/TFormAdmin_Teszt.h"

#include <QPlainTextEdit>
#include "platform/ui/IconTheme.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Pictures are taken in two passes: first the windows of the program's window table, when the demo
// database is ready, then a fixed list of shots whose functions bring a window into a state worth
// showing. Both passes share one DemoDatabase, made in main, which holds the data module and the
// open transaction with the demo rows. A window that throws or cannot be saved is counted and the
// run goes on; the count decides the exit code. The database has to be connected before windows
// are made, and the main window has to come last.
struct Shot {
    const char *file;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The start-up sequence does not run here, so its finished state is set by hand: the status texts,
// then the progress steps. The database maximum of 12 is set before its 12 steps.
std::unique_ptr<QWidget> splash()
{
    auto w = std::make_unique<zenka::TFormLoad>();
    w->setConnectionStatus(QStringLiteral("Sikerült!"));
    w->setPrinterStatus(QStringLiteral("Rendben"));
    w->setVersionStatus(QStringLiteral("Ellenőrzés befejezve!"));
    for (int i = 0; i < 40; ++i)
        w->stepWindowProgress();
    w->stepPrintProgress(30);
    w->setDatabaseProgressMax(12);
    for (int i = 0; i < 12; ++i)
        w->stepDatabaseProgress();
    return w;
}

// The database of the pictures: the program folder named by the environment
// (ZENKA_SCREENSHOT_PROGRAM_DIR, or ZENKA_PROGRAM_FOLDER) gives the settings;
// the missing tables are created and demo rows go into empty tables inside a
// transaction that is rolled back when the pictures are done. Without a
// folder or a server the windows show empty lists.
class DemoDatabase {
public:
    // The object registers itself, so the shot functions, which take no database argument, reach
    // it through the static ready().
    DemoDatabase() { instance_ = this; }
    ~DemoDatabase()
    {
        // The transaction works on the connection inside dm_, so it has to end while the data
        // module still exists.
        demoRows_.reset();   // rolls the demo rows back
        dm_.reset();
        instance_ = nullptr;
    }
    // Connects at the first call; true when demo rows can be read.
    static bool ready() { return instance_ && instance_->connect(); }

private:
    // Tries once and remembers the outcome. tried_ is set before anything can fail, so after a
    // failure later calls return false at once instead of connecting again.
    bool connect()
    {
        if (tried_)
            return connected_;
        tried_ = true;
        zenka::MainTableType &s = zenka::AppSettings();
        s.FormColor = 0x0077D0FB;
        s.PanelColor = 0x008FD9FC;
        s.GridColor = 0x00E0F3F3;
        s.GridTitleColor = 0x00B5E4F2;
        s.DBNavColor = 0x0005A2F5;
        s.LimitNum = 50;
        s.CurrentUser = QStringLiteral("admin");
        // Made before the checks that may return early, so a data module exists even when there is
        // no folder or server.
        dm_ = std::make_unique<zenka::TDM>();
        QString dir = qEnvironmentVariable("ZENKA_SCREENSHOT_PROGRAM_DIR");
        if (dir.isEmpty())
            dir = qEnvironmentVariable("ZENKA_PROGRAM_FOLDER");
        if (dir.isEmpty())
            return false;
        // absolutePath gives no closing slash, so one is added: "prog" under /home/u becomes
        // /home/u/prog/.
        s.ProgramDir = QDir(dir).absolutePath() + QLatin1Char('/');
        if (!zenka::LoadSettings())
            return false;
        // Set again after the settings are loaded, so the pictures show this user whatever
        // LoadSettings left there.
        s.CurrentUser = QStringLiteral("admin");
        try {
            dm_->ZConnection.open({s.Host, s.Port, s.DataBase, s.User, s.Password});
            // Runs before the transaction opens, so the tables it creates stay in the database;
            // the rollback takes back only what follows.
            dm_->CreateMissingTables();
            demoRows_ = std::make_unique<zenka::db::Transaction>(dm_->ZConnection);
            // The rows are never committed. They can be read through this connection only, which
            // is why the windows have to use the same data module.
            fillIfEmpty(QStringLiteral("fixdata_vegyianyag"),
                        "INSERT INTO fixdata_vegyianyag (nev, euszam, cas, veszely, h_mondat, p_mondat, jellege,"
                        " halmazallapot) VALUES"
                        " ('Aceton', '200-662-2', '67-64-1', 'GHS02, GHS07, ', 'H225, H319, H336',"
                        "  'P210, P233, P305+P351+P338', 'gyúlékony', 'folyadék'),"
                        " ('Etanol', '200-578-6', '64-17-5', 'GHS02, GHS07, ', 'H225, H319', 'P210, P233',"
                        "  'gyúlékony', 'folyadék'),"
                        " ('Hidrogén-peroxid 30 %', '231-765-0', '7722-84-1', 'GHS05, GHS07, ', 'H302, H318',"
                        "  'P280, P305+P351+P338', 'maró', 'folyadék'),"
                        " ('Nátrium-hidroxid', '215-185-5', '1310-73-2', 'GHS05, ', 'H290, H314',"
                        "  'P280, P303+P361+P353', 'maró', 'szilárd'),"
                        " ('Toluol', '203-625-9', '108-88-3', 'GHS02, GHS07, GHS08, ',"
                        "  'H225, H304, H315, H336, H361d, H373', 'P210, P260, P301+P310', 'mérgező', 'folyadék')");
            fillIfEmpty(QStringLiteral("fixdata_egyenivedelem"),
                        "INSERT INTO fixdata_egyenivedelem (szuloszov, nev, szabvany, szulo) VALUES"
                        " ('1.', 'Fejvédelem', NULL, true),"
                        " ('1.01.', 'Ipari védősisak', 'MSZ EN 397', false),"
                        " ('2.', 'Hallásvédelem', NULL, true),"
                        " ('2.01.', 'Füldugó', 'MSZ EN 352-2', false),"
                        " ('2.02.', 'Fültok', 'MSZ EN 352-1', false),"
                        " ('3.', 'Szem- és arcvédelem', NULL, true),"
                        " ('3.01.', 'Védőszemüveg', 'MSZ EN 166', false),"
                        " ('3.02.', 'Hegesztőpajzs', 'MSZ EN 175', false),"
                        " ('4.', 'Légzésvédelem', NULL, true),"
                        " ('4.01.', 'Szűrőbetétes félálarc', 'MSZ EN 140', false),"
                        " ('5.', 'Kézvédelem', NULL, true),"
                        " ('5.01.', 'Vegyszerálló védőkesztyű', 'MSZ EN ISO 374-1', false),"
                        " ('5.02.', 'Mechanikai védőkesztyű', 'MSZ EN 388', false)");
            // Reached only when every step above succeeded. An exception leaves connected_ false,
            // and the pictures that need the database are then left out.
            connected_ = true;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "no demo database: %s\n", e.what());
        }
        return connected_;
    }
    // The count arrives as text, hence the comparison with "0". A table that already has rows is
    // left alone, and the pictures show those rows instead of the demo ones.
    void fillIfEmpty(const QString &table, const char *insert)
    {
        zenka::db::ResultPtr r = dm_->ZConnection.exec(QStringLiteral("select count(*) from ") + table);
        if (QByteArray(PQgetvalue(r.get(), 0, 0)) == "0")
            dm_->ZConnection.exec(QString::fromUtf8(insert));
    }

    // Points to the object living in main without owning it; null before it is made and after it
    // is destroyed, and ready() then returns false.
    static inline DemoDatabase *instance_ = nullptr;
    std::unique_ptr<zenka::TDM> dm_;
    std::unique_ptr<zenka::db::Transaction> demoRows_;
    bool tried_ = false;
    bool connected_ = false;
};

// Serves two pictures of one window class. The mode is set before the window is shown, and the
// help button's handler is called only in the normal mode.
std::unique_ptr<QWidget> chemicals(bool selectMode)
{
    DemoDatabase::ready();
    auto w = std::make_unique<zenka::TFormFixdata_Vegyianyagok>();
    w->SelectMode = selectMode;
    w->show();
    if (!selectMode)
        w->SpeedButtonHelpVClick();
    return w;
}

std::unique_ptr<QWidget> protectiveEquipment()
{
    DemoDatabase::ready();
    auto w = std::make_unique<zenka::TFormFixdata_Eve>();
    w->show();
    // Moves to the demo row 3.01. (Védőszemüveg), so that the picture shows a row from inside the
    // list as the current one.
    w->dataset().locate(QStringLiteral("szuloszov"), QStringLiteral("3.01."));
    return w;
}

// The biological agent templates with two demo templates (rolled back with the rest).
std::unique_ptr<QWidget> bioTemplates()
{
    // This table is filled here and not in connect(). The insert goes through the same connection,
    // so it falls into the open demo transaction and is rolled back with it.
    if (DemoDatabase::ready() && zenka::hasDM()) {
        zenka::db::Connection &c = zenka::DM().ZConnection;
        zenka::db::ResultPtr r = c.exec(QStringLiteral("select count(*) from fixdata_biominta"));
        if (QByteArray(PQgetvalue(r.get(), 0, 0)) == "0")
            c.exec(QStringLiteral(
                "INSERT INTO fixdata_biominta (nev, bnokod, forras, kovetkezmeny, valoszinuseg, intezkedes,"
                " biologiai, e_megbetegedes, e_terjedes, e_megelozes, e_kezeles, e_csoportositas, e_intezkedes,"
                " k_biologiai, k_megbetegedes, k_terjedes, k_megelozes, k_kezeles, k_csoportositas, k_intezkedes)"
                " VALUES ('Tetanusz', 'A35', 'Talajjal, trágyával szennyezett sérülések',"
                "  '4.) Súlyos, nem életveszélyes megbetegedés', 'D. Lehetséges, Elviselhető kockázat',"
                "  'Védőoltás, sebellátás, védőkesztyű', true, true, false, true, true, true, true, 'Lényeges',"
                "  'Lényeges', 'Lényegtelen', 'Kell foglalkozni vele', 'Lényeges', 'Lényegtelen', 'Lényeges'),"
                " ('Hepatitis B', 'B16', 'Vérrel, testnedvekkel való érintkezés',"
                "  '5.) Súlyos, életveszélyes kimenetelű megbetegedés', 'C. Bekövetkezhet, Mérsékelt kockázat',"
                "  'Védőoltás, szúrásbiztos eszközök', true, true, true, true, true, true, true, 'Lényeges',"
                "  'Lényeges', 'Lényeges', 'Lényeges', 'Kell foglalkozni vele', 'Lényegtelen', 'Lényeges')"));
    }
    auto w = std::make_unique<zenka::TFormFixdata_BioMinta>();
    w->show();
    // Without an open dataset there is no row to look for, and the window is pictured as it is.
    if (w->dataset().active())
        w->dataset().locate(QStringLiteral("nev"), QStringLiteral("Tetanusz"));
    return w;
}

std::unique_ptr<QWidget> console()
{
    auto w = std::make_unique<zenka::TFormAdmin_Teszt>();
    w->show();
    // The text has to be in place before the button's handler is called directly below. In LIKE
    // the underscore stands for any one character, so 'pg_%' leaves out every name of pg and at
    // least one more character.
    w->queryEdit->setPlainText(QStringLiteral(
        "SELECT tablename FROM pg_tables where (tablename not like 'pg_%') and (tablename not like 'sql_%') order by tablename"));
    w->SpeedButton1Click();
    return w;
}

std::unique_ptr<QWidget> mainWindow()
{
    auto w = std::make_unique<zenka::TFormFomenu>();
    // Saving a picture processes events, so a timer left running could fire in the middle of it.
    w->TimerServerDown.stop();
    // The window state is reset first, so that the fixed size applies to a normal window and not
    // to a maximised one.
    w->setWindowState(Qt::WindowNoState);
    w->resize(1100, 720);
    w->PanelPartner->setText(QStringLiteral("Partner: Minta Gyártó Kft."));
    w->PanelTelephely->setText(QStringLiteral("Telephely: Központi üzem"));
    w->PanelUser->setText(QStringLiteral("admin"));
    // No login has run here, so these commands are enabled by name for the picture, as the panel
    // texts above are filled by hand.
    for (const char *name : {"ActionOptions", "ActionFelhasznalo", "ActionTulajdonos"})
        w->setCommandEnabled(QString::fromLatin1(name), true);
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is constructed, since Qt picks its platform plugin
    // there. It replaces a value set from outside.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zenka::ui::installIconTheme(QCoreApplication::applicationDirPath());
    // Declared before the window table, so it is destroyed after it: the windows go first, then
    // the demo rows and the data module.
    DemoDatabase demo;
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // Creates missing parent folders too. The result is not looked at here; a folder that cannot
    // be made shows up as "cannot write" for each picture.
    QDir().mkpath(out);
    const Shot shots[] = {
        {"splash.png", splash},
        {"vegyianyagok.png", [] { return chemicals(false); }},
        {"vegyianyagok_valasztas.png", [] { return chemicals(true); }},
        {"egyeni_vedoeszkozok.png", protectiveEquipment},
        {"biologiai_mintak.png", bioTemplates},
        {"teszt_labor.png", console},
        {"elso_inditas.png", [] { return std::unique_ptr<QWidget>(new zenka::TFormReadMe); }},
        {"szerver_hiba.png", [] { return std::unique_ptr<QWidget>(new zenka::TFormServerDown); }},
        // Last: the main window logs the user out and closes the connection
        // when it is destroyed.
        {"main-window.png", mainWindow},
    };
    int failed = 0;
    // Connects now, before the window table creates its windows, so that they find the data module
    // and the demo rows.
    const bool database = DemoDatabase::ready();
    // Shows the window and lets pending events run, so that layout and painting are done before
    // the grab. Showing a window that is already visible does no harm. The file's suffix selects
    // the picture format.
    const auto save = [&](QWidget &w, const QString &file) {
        w.show();
        QApplication::processEvents();
        const QString path = out + QLatin1Char('/') + file;
        if (w.grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failed;
        }
    };
    // Every other registered window as it first opens, named after its class
    // (the dialogs they might raise are recorded and answered No). They are
    // made through the program's window table, as the program makes them, so
    // that a window reaches the others it asks for; the table lives to the
    // end, as the program's does (its end closes the data module's work).
    zenka::StartupWindows table;
    if (database) {
        zenka::registerProgramWindows();
        // Lives until the end of this block, so the 1000 prepared answers serve the whole first
        // pass and not one window each.
        zenka::ui::ScriptedDialogs quiet;
        quiet.answers.assign(1000, zenka::ui::Answer::No);
        // Classes this pass leaves out. They have their own shot in the list, except TFormConnect,
        // which gets no picture at all. The names must equal the className of the table entries.
        const QStringList shotAbove = {"TFormFomenu", "TFormConnect", "TFormFixdata_Vegyianyagok", "TFormFixdata_Eve",
                                       "TFormFixdata_BioMinta", "TFormAdmin_Teszt", "TFormReadMe", "TFormServerDown"};
        table.create(zenka::windowCreationTable());
        for (const zenka::WindowFactoryEntry &e : zenka::windowCreationTable()) {
            const QString name = QString::fromLatin1(e.className);
            if (!e.create || shotAbove.contains(name))
                continue;
            // Caught inside the loop, so a window that throws costs only its own picture.
            try {
                if (QWidget *w = table.window(name)) {
                    save(*w, name + QStringLiteral(".png"));
                    // The table keeps the window alive, so it is only hidden before the next one
                    // is shown.
                    w->hide();
                }
            } catch (const std::exception &ex) {
                std::fprintf(stderr, "%s: %s\n", e.className, ex.what());
                ++failed;
            }
        }
    }
    // This pass has to follow the table's: its last shot closes the connection, and the table's
    // windows would then have no data.
    for (const Shot &s : shots) {
        // The splash and the small windows need no database.
        const bool plain = !std::strcmp(s.file, "splash.png") || !std::strcmp(s.file, "elso_inditas.png") ||
                           !std::strcmp(s.file, "szerver_hiba.png");
        // A shot left out for want of a database is not counted as failed, so a run without one
        // can still return 0.
        if (!database && !plain) {
            std::fprintf(stderr, "%s: no database (set ZENKA_SCREENSHOT_PROGRAM_DIR)\n", s.file);
            continue;
        }
        // Owned by one turn of the loop, so each window is destroyed before the next is made.
        std::unique_ptr<QWidget> w;
        try {
            w = s.make();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", s.file, e.what());
            ++failed;
            continue;
        }
        save(*w, QString::fromLatin1(s.file));
    }
    // Any number of failures gives 1. The count itself would be unsuitable, as many systems keep
    // only the low 8 bits of an exit code, and 256 would read as 0.
    return failed ? 1 : 0;
}
