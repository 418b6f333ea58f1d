/*
 * Loads and saves the settings in a temporary program folder. The tests write raw bytes to the ini
 * file, call LoadSettings, look at the global AppSettings(), and often save and read the file
 * again from disk. Because that object is global, the fixture clears it before and after each
 * test. Messages and the selected printer are recorded by the fixture's own dialogs and printers.
 * The test at the end calls readNetworkSettings, which gets its path and fallback password as
 * arguments.
 */
#include "core/AppSettings.h"

#include "platform/files/IniFile.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"
#include "shared/NetworkSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

const QString kLoadFailed = QString::fromUtf8("Hiányzó ZENKANET.INI fájl, a betöltés megszakadt!");
const QString kPrinterFailed = QString::fromUtf8("Nem lehet a nyomtatót beállítani!");

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The reset also empties ProgramDir, so the folder is set after it. The path needs its
        // closing slash.
        AppSettings() = {};
        AppSettings().ProgramDir = dir.path() + u'/';
    }
    void TearDown() override { AppSettings() = {}; }

    void writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("zenkanet.ini")) const
    {
        QFile f(dir.filePath(name));
        // WriteOnly truncates, so each call replaces the whole file and no key of an earlier case
        // is left behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes(const QString &name = QStringLiteral("zenkanet.ini")) const
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // A key of the file as written by SaveSettings.
    QString saved(const char *section, const char *key) const
    {
        // A new IniFile reads what is on disk, not what the settings hold in memory. The text
        // "<missing>" tells an absent key from an empty one.
        files::IniFile ini(dir.filePath("zenkanet.ini"));
        EXPECT_TRUE(ini.load());
        return ini.readString(section, key, "<missing>");
    }

    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    system::FakePrinters printers{{"PDF", "Office Laser"}, "PDF"};
};

TEST_F(AppSettingsTest, MissingFileReadsNothing)
{
    AppSettings().Host = "kept";
    // A missing file counts as success and changes nothing. Even the defaults are not applied:
    // FormColor stays 0 and Port stays empty.
    EXPECT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().Host, "kept");
    EXPECT_TRUE(AppSettings().Port.isEmpty());
    EXPECT_EQ(AppSettings().FormColor, 0);
    EXPECT_EQ(AppSettings().LimitNum, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AppSettingsTest, OnlyNetworkSectionGivesTheDefaults)
{
    writeFile("[Network]\nHost=srv\n");
    writeFile("[Defaults]\nDatabasePassword=from-install\n", "defaults.ini");
    ASSERT_TRUE(LoadSettings());

    const MainTableType &s = AppSettings();
    // Once the file exists, each key absent from it gets its default, whole sections included.
    // Only Host comes from the file here, and the password default comes from defaults.ini.
    EXPECT_EQ(s.FormColor, 0x0077D0FB);
    EXPECT_EQ(s.PanelColor, 0x008FD9FC);
    EXPECT_EQ(s.GridColor, 0x00E0F3F3);
    EXPECT_EQ(s.GridTitleColor, 0x00B5E4F2);
    EXPECT_EQ(s.DBNavColor, 0x0005A2F5);
    EXPECT_EQ(s.Picture, "0");
    EXPECT_EQ(s.LimitNum, 50);
    EXPECT_FALSE(s.NoLimit);
    EXPECT_EQ(s.Street, "2");
    EXPECT_EQ(s.Printer, "");
    EXPECT_EQ(s.PrintPerPage, "Nem");
    EXPECT_EQ(s.LastUser, "");
    EXPECT_EQ(s.Host, "srv");
    EXPECT_EQ(s.Port, "5432");
    EXPECT_EQ(s.Protocol, "postgresql-7.3");
    EXPECT_EQ(s.DataBase, "zenka");
    EXPECT_EQ(s.User, "zenka");
    EXPECT_EQ(s.Password, "from-install");
    // An empty printer name stays empty in the settings, yet the system's default printer is
    // selected.
    EXPECT_EQ(printers.selected, "PDF");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AppSettingsTest, PasswordDefaultBelongsToTheInstallation)
{
    writeFile("[Network]\n");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().Password, "") << "no built-in password without defaults.ini";

    // File name, section and key are all found in another letter case.
    writeFile("[defaults]\ndatabasepassword=from-install\n", "DEFAULTS.INI");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().Password, "from-install");

    // DEFAULTS.INI is still in the folder, so this shows that the file's own password wins over
    // the installation's.
    writeFile("[Network]\nPassword=own\n");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().Password, "own");
}

TEST_F(AppSettingsTest, LimitSwitchReadsAndWritesItsForms)
{
    // Only 0 switches NoLimit off; a word, 1 and -1 all switch it on. Saving knows two forms, -1
    // and 0, so a file with Limit=1 comes back with -1.
    struct Case {
        const char *inFile;
        bool noLimit;
        const char *written;
    } cases[] = {{"abc", true, "-1"}, {"0", false, "0"}, {"-1", true, "-1"}, {"1", true, "-1"}};
    for (const Case &c : cases) {
        writeFile(QByteArray("[Option]\nLimit=") + c.inFile + "\n");
        ASSERT_TRUE(LoadSettings());
        EXPECT_EQ(AppSettings().NoLimit, c.noLimit) << c.inFile;
        ASSERT_TRUE(SaveSettings());
        EXPECT_EQ(saved("Option", "Limit"), c.written) << c.inFile;
    }
}

TEST_F(AppSettingsTest, ColoursReadDecimalOrDollarHexAndWriteDecimal)
{
    // Eight hex digits can exceed a signed int and then wrap: $FF00000F is 4278190095, less
    // 4294967296 gives -16777201. The decimal form of that number must read back to the same
    // colour, since that is how it is saved.
    struct Case {
        const char *inFile;
        int colour;
        const char *written;
    } cases[] = {{"16777215", 0xFFFFFF, "16777215"},
                 {"$00FFFFFF", 0xFFFFFF, "16777215"},
                 {"$ff", 255, "255"},
                 {"$FF00000F", -16777201, "-16777201"},  // a system colour
                 {"-16777201", -16777201, "-16777201"}};
    for (const Case &c : cases) {
        writeFile(QByteArray("[Colors]\nForm=") + c.inFile + "\n");
        ASSERT_TRUE(LoadSettings()) << c.inFile;
        EXPECT_EQ(AppSettings().FormColor, c.colour) << c.inFile;
        ASSERT_TRUE(SaveSettings());
        EXPECT_EQ(saved("Colors", "Form"), c.written) << c.inFile;
    }
}

TEST_F(AppSettingsTest, PageSizeOutsideItsRangeReadsAsFifty)
{
    // The range is 1 to 10000 with both ends allowed. A number outside it is replaced, not moved
    // to the nearest end: 10001 gives 50, not 10000. No failure is reported, unlike for text that
    // is no integer.
    const std::pair<const char *, int> cases[] = {
        {"0", 50}, {"-5", 50}, {"10001", 50}, {"1", 1}, {"10000", 10000}, {"120", 120}};
    for (const auto &[inFile, limit] : cases) {
        writeFile(QByteArray("[Option]\nLimitNum=") + inFile + "\n");
        ASSERT_TRUE(LoadSettings()) << inFile;
        EXPECT_EQ(AppSettings().LimitNum, limit) << inFile;
    }
}

TEST_F(AppSettingsTest, ConnectionTextsAreCutToTheirWidths)
{
    // Thirty letters and then ten digits: a cut at 30 must drop exactly the digits.
    const QString host40 = QString("h").repeated(30) + "0123456789";
    // The widths are 30 for Host and Password, 5 for Port and 50 for DataBase; each value here is
    // longer than its width.
    writeFile("[Network]\nHost=" + host40.toUtf8() + "\nPort=543210\nDataBase=" + QByteArray(60, 'd')
              + "\nPassword=" + QByteArray(35, 'p') + "\n");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().Host, host40.left(30));
    EXPECT_EQ(AppSettings().Port, "54321");
    EXPECT_EQ(AppSettings().DataBase, QString(50, 'd'));
    EXPECT_EQ(AppSettings().Password, QString(30, 'p'));

    // A longer value set at run time is written cut as well.
    AppSettings().User = QString(31, 'u');
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(saved("Network", "Host"), host40.left(30));
    EXPECT_EQ(saved("Network", "Port"), "54321");
    EXPECT_EQ(saved("Network", "User"), QString(30, 'u'));
}

TEST_F(AppSettingsTest, LastUserIsReplacedByTheCurrentUser)
{
    writeFile("[Login]\nLastUser=earlier\n");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().LastUser, "earlier");
    // Saving writes CurrentUser under the LastUser key, so the loaded "earlier" is lost from the
    // file.
    AppSettings().CurrentUser = "kata";
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(saved("Login", "LastUser"), "kata");
}

TEST_F(AppSettingsTest, AValueThatIsNotAnIntegerStopsTheReading)
{
    // The old values differ from both the defaults and the texts in the files, so a field that was
    // wrongly read or wrongly reset shows up in the comparison.
    MainTableType before;
    before.ProgramDir = AppSettings().ProgramDir;
    before.FormColor = before.PanelColor = before.GridColor = before.DBNavColor = -1;
    before.Picture = before.Street = before.Host = before.LastUser = "old";
    before.NoLimit = true;
    before.LimitNum = 77;

    // Grid fails: Form and Panel are read, everything after Grid keeps its value.
    AppSettings() = before;
    writeFile("[Colors]\nForm=1\nGrid=zzz\nDBNav=5\n[Network]\nHost=new\n");
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(dialogs.texts(), QStringList({kLoadFailed}));
    MainTableType expected = before;
    expected.FormColor = 1;
    // Panel is absent from the file, but the reading passed it before it came to Grid, so it
    // already has its default. A failed load is not rolled back.
    expected.PanelColor = 0x008FD9FC;
    EXPECT_EQ(AppSettings(), expected);

    // The page size fails: the colours and Picture are read, Limit and on are not.
    dialogs.shown.clear();
    // The first failed load changed two colours, so the starting state is put back.
    AppSettings() = before;
    writeFile("[Option]\nPicture=1\nLimitNum=abc\nLimit=0\nStreet=1\n[Login]\nLastUser=new\n");
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(dialogs.texts(), QStringList({kLoadFailed}));
    expected = before;
    // The file has no Colors section, so all five colours take their defaults before the page size
    // stops the reading. NoLimit stays true although the file says Limit=0, and LastUser stays
    // "old".
    expected.FormColor = 0x0077D0FB;
    expected.PanelColor = 0x008FD9FC;
    expected.GridColor = 0x00E0F3F3;
    expected.GridTitleColor = 0x00B5E4F2;
    expected.DBNavColor = 0x0005A2F5;
    expected.Picture = "1";
    EXPECT_EQ(AppSettings(), expected);
}

TEST_F(AppSettingsTest, SaveRewritesItsSectionsInOrderAndKeepsTheRest)
{
    writeFile("; workstation 3\n"
              "[Colors]\n"
              "Form=1\n"
              "Obsolete=x\n"
              "[Extra]\n"
              "Keep=yes\n"
              "[Network]\n"
              "Host=a\n"
              "[Print]\n"
              "Printer=PDF\n");
    ASSERT_TRUE(LoadSettings());
    AppSettings().CurrentUser = "admin";
    AppSettings().Password = "pw";
    ASSERT_TRUE(SaveSettings());
    // The sections that SaveSettings owns are taken out and written again at the end in a fixed
    // order. Whatever else they held goes with them, as Obsolete=x does, while the leading remark
    // and the Extra section stay. Keys that were absent are written with their defaults in
    // decimal: Panel's 0x008FD9FC becomes 9427452.
    EXPECT_EQ(QString::fromUtf8(fileBytes()),
              "; workstation 3\n"
              "[Extra]\n"
              "Keep=yes\n"
              "\n[Colors]\nForm=1\nPanel=9427452\nGrid=14742515\nGridTitle=11920626\nDBNav=369397\n"
              "\n[Network]\nHost=a\nPort=5432\nProtocol=postgresql-7.3\nDataBase=zenka\nUser=zenka\nPassword=pw\n"
              "\n[Login]\nLastUser=admin\n"
              "\n[Option]\nPicture=0\nLimit=0\nLimitNum=50\nStreet=2\n"
              "\n[Print]\nPrinter=PDF\nPrintPerPage=Nem\n");
}

TEST_F(AppSettingsTest, WhatIsSavedLoadsBackTheSame)
{
    MainTableType &s = AppSettings();
    s.FormColor = 1;
    s.PanelColor = 2;
    s.GridColor = 3;
    s.GridTitleColor = 4;
    s.DBNavColor = 5;
    s.Host = "db.rendelo.hu";
    s.Port = "5433";
    s.Protocol = "postgresql";
    s.DataBase = QString::fromUtf8("zenka_győr");
    s.User = "zenka";
    // The leading blank and the quote must survive, although an unquoted value in the file loses
    // its outer blanks on reading.
    s.Password = " secret\"";
    s.NoLimit = true;
    s.Picture = "1";
    s.Printer = "Office Laser";
    s.PrintPerPage = "Igen";
    s.CurrentUser = QString::fromUtf8("Kovács Ödön");
    s.LimitNum = 200;
    s.Street = "1";
    ASSERT_TRUE(SaveSettings());

    // This has to be a copy, because s refers to the global object that is cleared below. The user
    // moves from CurrentUser to LastUser, as CurrentUser itself is not read back.
    MainTableType expected = s;
    expected.LastUser = expected.CurrentUser;
    expected.CurrentUser.clear();
    const QString programDir = s.ProgramDir;
    s = {};
    // Without the program folder LoadSettings would not look for the file where it was saved.
    s.ProgramDir = programDir;
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(s, expected);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AppSettingsTest, NamesMatchWithoutRegardToCase)
{
    writeFile("[NETWORK]\nHOST=srv\n[colors]\nform=5\n", "ZENKANET.INI");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().Host, "srv");
    EXPECT_EQ(AppSettings().FormColor, 5);
    ASSERT_TRUE(SaveSettings());
    // Saving goes to the file already there under its own spelling; a second one in lower case
    // must not appear.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ZENKANET.INI"}));
}

TEST_F(AppSettingsTest, Windows1250FileIsRead)
{
    // These bytes are not valid UTF-8. FB is ű in Windows-1250 but û in Latin-1, so Street tells
    // the two apart. The literals are split because a following c or d would count as another hex
    // digit.
    writeFile("[Login]\nLastUser=Kov\xE1" "cs \xD6" "d\xF6n\n[Option]\nStreet=\xFB\n");
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(AppSettings().LastUser, QString::fromUtf8("Kovács Ödön"));
    EXPECT_EQ(AppSettings().Street, QString::fromUtf8("ű"));
}

TEST_F(AppSettingsTest, PrinterIsLookedUpOrTheDefaultIsSelected)
{
    // The name matches in any letter case, and the printer is selected by its listed spelling. An
    // unknown or empty name selects the default printer, while the setting keeps the file's text,
    // so "Gone" is not lost.
    const std::pair<const char *, const char *> cases[] = {
        {"office laser", "Office Laser"}, {"Office Laser", "Office Laser"}, {"Gone", "PDF"}, {"", "PDF"}};
    for (const auto &[inFile, selected] : cases) {
        // Cleared so that the previous round's printer cannot satisfy the check.
        printers.selected.clear();
        writeFile(QByteArray("[Print]\nPrinter=") + inFile + "\n");
        ASSERT_TRUE(LoadSettings());
        EXPECT_EQ(printers.selected, selected) << inFile;
        EXPECT_EQ(AppSettings().Printer, inFile);
    }
    EXPECT_TRUE(dialogs.shown.empty());

    printers.selected.clear();
    AppSettings().Printer = "Office Laser";
    // Saving selects the printer too, so a changed setting takes effect without another load.
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(printers.selected, "Office Laser");
}

TEST_F(AppSettingsTest, PrinterThatCannotBeSelectedIsReported)
{
    writeFile("[Print]\nPrinter=Office Laser\n");
    printers.failSelect = true;
    // A printer that refuses is only reported: loading and saving still succeed and the name is
    // kept. Each call gives its own message, so there are two after the save.
    EXPECT_TRUE(LoadSettings());
    EXPECT_EQ(dialogs.texts(), QStringList({kPrinterFailed}));
    EXPECT_EQ(AppSettings().Printer, "Office Laser");

    EXPECT_TRUE(SaveSettings());
    EXPECT_EQ(dialogs.texts(), QStringList({kPrinterFailed, kPrinterFailed}));
    EXPECT_EQ(saved("Print", "Printer"), "Office Laser");

    // A machine without printers has no default to fall back on.
    dialogs.shown.clear();
    printers.failSelect = false;
    printers.names.clear();
    printers.defaultName.clear();
    EXPECT_TRUE(LoadSettings());
    EXPECT_EQ(dialogs.texts(), QStringList({kPrinterFailed}));
}

TEST_F(AppSettingsTest, SaveFailsSilentlyWhenTheFileCannotBeWritten)
{
    AppSettings().ProgramDir = dir.filePath("no/such/folder/");
    EXPECT_FALSE(SaveSettings());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AppSettingsTest, UnreadableFileStopsTheReading)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("zenkanet.ini"));  // a folder cannot be read as a file
    AppSettings().Host = "kept";
    // Compare the missing file, where loading succeeds silently: here something bears the name but
    // cannot be read, so loading fails with a message.
    EXPECT_FALSE(LoadSettings());
    EXPECT_EQ(AppSettings().Host, "kept");
    EXPECT_TRUE(dialogs.sawText(kLoadFailed));
    EXPECT_FALSE(SaveSettings()) << "a file that could not be read is not overwritten";
}

TEST(NetworkSettingsTest, TheRestoreUtilityReadsTheSameKeys)
{
    QTemporaryDir dir;
    bool ok = false;
    // As with LoadSettings, a missing file is no failure, but here the defaults are filled in,
    // with Host as localhost and the password from the argument.
    NetworkSettings n = readNetworkSettings(dir.filePath("zenkanet.ini"), "fallback", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(n.Host, "localhost");
    EXPECT_EQ(n.Port, "5432");
    EXPECT_EQ(n.Password, "fallback");

    QFile f(dir.filePath("zenkanet.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The outer blanks go first, then the quotes, and 65432x is cut to the five characters of a
    // port.
    f.write("[network]\nhost=srv\nPort=  '65432x'  \n");
    // Closing flushes the buffered text; the reader opens the file by itself and could otherwise
    // find it empty.
    f.close();
    n = readNetworkSettings(dir.filePath("zenkanet.ini"), "fallback", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(n.Host, "srv");
    EXPECT_EQ(n.Port, "65432");

    n = readNetworkSettings(dir.path(), "fallback", &ok);
    EXPECT_FALSE(ok);
}

} // namespace
