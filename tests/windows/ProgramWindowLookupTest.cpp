// Windows reach each other through the program's window table, as the
// running program does: nothing is made beforehand, every picker a caller
// names is made on demand, and every help button reaches the help window.
#include "app/ProgramWindows.h"
#include "core/help/TFormHelpWin.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <vector>

using namespace zenka;

namespace {

// Drives the program's windows through a StartupWindows built from the real creation table, with
// the main window's factory taken out. SetUp() lays down a working site, a survey and one employee
// so that the windows have rows to open on, then creates the table; the tests look windows up by
// class name and click their buttons. Dialogs come back through the handler queue of the base
// fixture, which recordModals() fills, while the help window is looked up directly after a click.
// What a button should open is held in two lists: the caller cases, and windowTopics() checked
// against the topics read by helpTopics().
class ProgramWindowLookupTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        addWorkingSiteWithSurvey();
        database.exec(QStringLiteral(
            "INSERT INTO dolgozo (dolgozo_pkod, dolgozo_tkod, nev, statusz) SELECT telephely_pkod, telephely_kod,"
            " 'Kiss Anna', 'Munkában' FROM telephely;"));
        registerProgramWindows();
        // The program's table without its main window: the windows under test
        // are made by the table when first asked for, as in the program.
        for (const WindowFactoryEntry &e : windowCreationTable())
            table.push_back(e);
        // The main window keeps its place as entry 0 but loses its factory. The loops below rely
        // on that: they start at index 1 and also skip an entry whose create is null.
        table.front().create = nullptr;
        windows = std::make_unique<StartupWindows>();
        windows->create(table);
    }
    void TearDown() override
    {
        // The windows must be destroyed while the base fixture's data module still stands, so this
        // comes before the base TearDown().
        windows.reset();
        ProgramWindowsFixture::TearDown();
    }
    // Every modal window shown is noted by its class and closed unseen.
    void recordModals(QStringList &opened)
    {
        // Handlers left from an earlier call hold a reference to that caller's list, which may be
        // out of scope by now, so they are dropped first. The new ones also capture by reference:
        // the list passed in must live until the clicks are done.
        dialogs.modalHandlers.clear();
        // One click should open one window; the spare handlers let further ones be noted too, so
        // that the comparison in the test shows them by name.
        for (int i = 0; i < 8; ++i)
            dialogs.modalHandlers.push_back([&opened](QDialog &d) {
                opened << windowClassName(d.metaObject()->className());
                // Rejected tells the caller that nothing was picked, so the test needs no row in
                // any picker.
                return int(QDialog::Rejected);
            });
    }
    // Returns null when the table has no such window, which the caller must check. The wait uses
    // EXPECT because a fatal gtest assertion cannot stand in a function that returns a value.
    QWidget *shown(const char *className)
    {
        QWidget *w = findProgramWindow(QString::fromLatin1(className));
        if (w) {
            w->show();
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // Declared before windows, so it is also destroyed after it.
    std::vector<WindowFactoryEntry> table;
    std::unique_ptr<StartupWindows> windows;
};

// The topics the help table has a row for.
QSet<int> helpTopics()
{
    QSet<int> topics;
    QFile f(QStringLiteral(ZENKA_SOURCE_DIR "/help/HelpData.txt"));
    // An unreadable file gives an empty set, which the help test rejects at its start instead of
    // failing on every topic.
    if (!f.open(QIODevice::ReadOnly))
        return topics;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        // The topic number is the ninth tab-separated cell. toInt() gives 0 for text that is no
        // number, so heading lines fall out along with short ones: a ninth cell of "41" adds 41,
        // one of "abc" adds nothing.
        if (cells.size() > 8 && cells[8].toInt() > 0)
            topics << cells[8].toInt();
    }
    return topics;
}

} // namespace

TEST_F(ProgramWindowLookupTest, EveryWindowOfTheTableIsOfItsOwnClass)
{
    for (size_t i = 1; i < table.size(); ++i) {
        const WindowFactoryEntry &e = table[i];
        if (!e.create)
            continue;
        SCOPED_TRACE(e.className);
        QWidget *w = windows->window(QString::fromLatin1(e.className));
        if (!w)
            continue;   // an entry that keeps no window (the preview)
        // This catches a table entry whose name and factory disagree. It also catches a window
        // class without its own Q_OBJECT, since className() would then give the base class's name
        // and a lookup by class would miss the window.
        EXPECT_EQ(windowClassName(w->metaObject()->className()), QString::fromLatin1(e.className))
            << "programWindow<T>() finds a window by its class";
    }
}

TEST_F(ProgramWindowLookupTest, EachCallerOpensItsPickersWithNoWindowMadeBeforehand)
{
    // The cases run in order on one set of windows, so a picker named more than once, such as
    // TFormUtcanevek, is first needed in the earliest case that names it.
    const struct {
        const char *caller;
        const char *button;
        const char *picker;
    } cases[] = {
        {"TFormFixdata_Rendelok", "SpeedButtonUtca", "TFormUtcanevek"},
        {"TFormFixdata_Rendelok", "SpeedButton1", "TFormFixdata_Beutalas"},
        {"TFormPartner", "SpeedButtonTEAORSelect", "TFormTeaor"},
        {"TFormPartner", "SpeedButton2", "TFormUtcanevek"},
        {"TFormPartner", "SpeedButton34", "TFormHelp15"},
        {"TFormDolgozok", "SpeedButtonUtca", "TFormUtcanevek"},
        {"TFormDolgozok", "SpeedButtonHelp15", "TFormHelp15"},
        {"TFormDolgozok", "SpeedButton39", "TFormHelp16"},
        {"TFormDolgozok", "SpeedButton32", "TFormFeor"},
        {"TFormDolgozok", "SpeedButton35", "TForm_Web_Feor"},
        {"TFormDolgozok_Mutet", "NyilvSpeedButton", "TFormFixdata_BNO"},
        {"TFormDolgozo_Alapstatusz", "SpeedButtonHelpBmi", "TFormHelp9"},
        {"TFormDolgozo_Alapstatusz", "SpeedButtonHelpPszicho", "TFormHelp2"},
        {"TFormDolgozo_Alapstatusz", "SpeedButtonHelpFokozott", "TFormHelp1"},
        {"TFormDolgozo_Alapstatusz", "SpeedButtonHelpMuszak", "TFormHelp17"},
        {"TFormDolgozo_Alapstatusz", "SpeedButtonHelpJarvany", "TFormHelp3"},
        {"TFormDolgozo_Alapstatusz", "SpeedButtonHelpBaleset", "TFormHelp4"},
        {"TFormKockazat_Zenka", "SpeedButtonVegyiInsert", "TFormFixdata_Vegyianyagok"},
        {"TFormKockazat_PszVizsgalat", "SpeedButton8", "TFormHelp8"},
        {"TFormUser", "SpeedButton13", "TFormUser_Group"},
        {"TFormDolgozo_GepAlk", "NyilvSpeedButton", "TFormJogsikod"},
        {"TFormDolgozo_GepAlk", "SpeedButton4", "TFormHelp11"},
        {"TFormDolgozo_GepAlk", "SpeedButton5", "TFormHelp14"},
        {"TFormDolgozo_GepAlk", "SpeedButton6", "TFormHelp13"},
        {"TFormDolgozo_LofAlk", "SpeedButtonHelp6", "TFormHelp6"},
        {"TFormDolgozo_LofAlk", "SpeedButtonHelp7", "TFormHelp7"},
        {"TFormBeutalok", "SpeedButtonRendelo3", "TFormFixdata_Rendelok"},
    };
    // The group window is a superuser's.
    database.exec("UPDATE zenka_user SET superuser = true");
    // The UPDATE changes the database alone; the dataset still holds the login's row as SetUp()
    // read it, so it is reopened to see the new superuser value.
    dm->ZQueryUser.close();
    dm->ZQueryUser.open();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.caller) + " " + c.button);
        QWidget *caller = shown(c.caller);
        ASSERT_NE(caller, nullptr);
        auto *button = caller->findChild<QAbstractButton *>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QStringList opened;
        recordModals(opened);
        button->click();
        // The whole list is compared, so a button that opens nothing, the wrong window or a second
        // window fails. The dialog texts in the message show what the program said instead of
        // opening the picker.
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.picker)}) << dialogs.texts().join("|").toStdString();
        // The caller's row is left as it was.
        for (auto *d : caller->findChildren<db::Dataset *>())
            if (d->isEditing())
                d->cancel();
        // Hidden so that a later case with the same caller, as with the five of TFormDolgozok,
        // shows it anew.
        caller->hide();
    }
}

// The help topics the program's windows ask for, as the help window's topic
// list has them; every other window's help button does nothing.
const QHash<QString, int> &windowTopics()
{
    // Keyed by class because windows may share a topic: the three TFormNaplo_ windows all ask for
    // 52. value() gives 0 for a class not listed, so the test asks contains() first.
    static const QHash<QString, int> topics = {
        {"TFormTulajdonos", 31}, {"TFormOptions", 32}, {"TFormConnect", 36}, {"TFormPartner", 41},
        {"TFormDolgozok", 42}, {"TFormDolgozok_Lekerdezes", 43}, {"TFormFixdata_BNO", 45},
        {"TFormUtcanevek", 46}, {"TFormFixdata_Rendelok", 49}, {"TFormJogszabaly", 50},
        {"TFormNaplo_Statisztika", 52}, {"TFormNaplo_Forgalmi", 52}, {"TFormNaplo_Oltas", 52},
        {"TFormNaptar", 53}, {"TFormEgyeb_Kerdoiv", 54}, {"TFormDolgozo_Alapstatusz", 61},
        {"TFormUser", 352}, {"TFormBackup", 354}, {"TFormDolgozo_OrvAlk", 421}, {"TFormDolgozo_GepAlk", 422},
        {"TFormDolgozo_Foglalkoz", 423}, {"TFormDolgozo_LofAlk", 424}, {"TFormDolgozo_Bakteriologia", 425},
        {"TFormDolgozo_EgyebAlk", 426}, {"TFormDolgozo_Hajos", 427}, {"TFormDolgozo_Oltas", 428},
        {"TFormBioKockazat", 512},
    };
    return topics;
}

TEST_F(ProgramWindowLookupTest, EveryHelpButtonShowsItsWindowsTopic)
{
    const QSet<int> topics = helpTopics();
    ASSERT_FALSE(topics.isEmpty());
    // Matches "SpeedButtonHelp", "SpeedButtonHelp_Abc" and "ToolButtonHelp", but not
    // "SpeedButtonHelp15" or "SpeedButtonHelpBmi": without the underscore nothing may follow.
    // Those open pickers of their own and are covered by the caller cases.
    static const QRegularExpression helpButton(QStringLiteral("^(SpeedButtonHelp(_[A-Za-z]+)?|ToolButtonHelp)$"));
    // Help buttons that their windows name otherwise.
    const QHash<QString, QString> otherHelpButtons = {{"TFormConnect", "SpeedButton1"},
                                                      {"TFormEgyeb_Kerdoiv", "ToolButton6"}};
    // Without this set a listed window whose help button was renamed would pass unnoticed, since
    // the inner loop would find nothing to check. The closing loop compares it with the list,
    // leaving out windows the table cannot make.
    QSet<QString> pressed;
    for (size_t i = 1; i < table.size(); ++i) {
        const WindowFactoryEntry &e = table[i];
        const QString className = QString::fromLatin1(e.className);
        if (!e.create || className == QLatin1String("TFormHelpWin"))
            continue;
        SCOPED_TRACE(e.className);
        QWidget *w = windows->window(className);
        if (!w)
            continue;
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
            // The "-" default matters: without it value() would return an empty string for an
            // unlisted class, and that equals the object name of every unnamed button.
            if (!helpButton.match(b->objectName()).hasMatch()
                && b->objectName() != otherHelpButtons.value(className, QStringLiteral("-")))
                continue;
            SCOPED_TRACE(b->objectName().toStdString());
            // Clears what the previous button left. Otherwise a dead button could pass on old
            // state: two TFormNaplo_ windows in a row both expect 52. Before the first successful
            // press there may be no help window yet, hence the null check.
            if (auto *help = madeProgramWindow<TFormHelpWin>()) {
                help->hide();
                help->HelpContextNo = 0;
            }
            // click() does nothing on a disabled button, and a window may have disabled its own
            // for want of data.
            b->setEnabled(true);
            b->click();
            pressed << className;
            // Looked up again because the click itself may have made the window.
            auto *help = madeProgramWindow<TFormHelpWin>();
            if (!windowTopics().contains(className)) {
                EXPECT_TRUE(!help || !help->isVisible()) << "a window without a topic asks for none";
                continue;
            }
            ASSERT_NE(help, nullptr) << "the help window is made when a help button asks for it";
            EXPECT_TRUE(help->isVisible());
            EXPECT_EQ(help->HelpContextNo, windowTopics().value(className));
            // The number matching the list is not enough; the help table must have a row for it as
            // well.
            EXPECT_TRUE(topics.contains(help->HelpContextNo)) << "topic " << help->HelpContextNo << " has a page";
        }
        w->hide();
    }
    // Every window of the list that the program has was reached through its button.
    for (auto it = windowTopics().cbegin(); it != windowTopics().cend(); ++it)
        if (StartupWindows::current()->canMake(it.key()))
            EXPECT_TRUE(pressed.contains(it.key())) << it.key().toStdString() << " has no help button that was pressed";
}
