/*
 * Exercises IniFile from raw bytes on disk to values read, and from edits back to the bytes saved.
 * Tests put a file in a temporary directory, load it, then query it or change it in memory. Those
 * that save compare the exact bytes or the permissions, or load a second object from the same
 * path. The rules pinned here are case-blind lookup, untouched surrounding text, owner-only saved
 * files, and UTF-8 with a Windows-1250 fallback.
 */
#include "platform/files/IniFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zenka::files::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("test.ini")) const { return dir.filePath(name); }

    // A failed ASSERT leaves only this helper, not the calling test, so the caller still runs on
    // and fails at its own checks.
    void writeBytes(const QByteArray &bytes, const QString &name = QStringLiteral("test.ini")) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Uses EXPECT because ASSERT needs a function returning void.
    QByteArray readBytes(const QString &name = QStringLiteral("test.ini")) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // The returned object keeps the default path, so a later save() overwrites the file that
    // readBytes() reads without an argument.
    IniFile loaded(const QByteArray &bytes) const
    {
        writeBytes(bytes);
        IniFile ini(path());
        EXPECT_TRUE(ini.load());
        return ini;
    }

    QTemporaryDir dir;
};

TEST_F(IniFileTest, ReadsByTheProfileRules)
{
    // Host is given three times, twice in the first section and once in its later namesake. The
    // first, db.example, must win, while Port exists only in the later section and must still be
    // found.
    const IniFile ini = loaded("orphan=before any section\n"
                               "[Network]\n"
                               "  Host  =  db.example  \n"
                               "host=second wins never\n"
                               "; Port=1\n"
                               "Quoted=\"  spaced  \"\n"
                               "Single='x'\n"
                               "Unmatched=\"x'\n"
                               "Inner=a \"b\" c\n"
                               "Empty=\n"
                               "NoEquals\n"
                               "[ Colors ] trailing text\n"
                               "Form=1\n"
                               "[network]\n"
                               "Port=5432\n"
                               "Host=late duplicate\n");

    // Outer quotes come off only when both ends match: 'x' gives x, but "x' stays whole, as do
    // quotes inside a value. Quoting is also what keeps the outer spaces of "  spaced  ".
    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"Network", "Host", "db.example"},
        {"NETWORK", "HOST", "db.example"},
        {"Network", "Quoted", "  spaced  "},
        {"Network", "Single", "x"},
        {"Network", "Unmatched", "\"x'"},
        {"Network", "Inner", "a \"b\" c"},
        {"Network", "Port", "5432"},  // second section of the same name
        {"colors", "form", "1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.readString(c.section, c.key, "dflt").toStdString(), c.expected) << c.section << "/" << c.key;

    EXPECT_TRUE(ini.hasKey("Network", "Empty"));
    // A key present with no value gives an empty string, not the default. Qt compares null and
    // empty strings as equal, so this does not tell the two apart.
    EXPECT_EQ(ini.readString("Network", "Empty", "dflt"), QString());
    EXPECT_FALSE(ini.hasKey("Network", "; Port"));
    EXPECT_FALSE(ini.hasKey("Network", "NoEquals"));
    // A key above the first header cannot be reached through an empty section name.
    EXPECT_FALSE(ini.hasKey("", "orphan"));
    EXPECT_EQ(ini.readString("Network", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Missing", "Host", "dflt"), "dflt");
    // Repeated sections are listed once, in the spelling seen first, without inner spaces or the
    // text after the bracket.
    EXPECT_EQ(ini.sectionNames(), QStringList({"Network", "Colors"}));
}

TEST_F(IniFileTest, WritingKeepsEverythingElseInPlace)
{
    IniFile ini = loaded("; settings\n"
                         "[Other]\n"
                         "keep = me\n"
                         "\n"
                         "[Colors]\n"
                         "Form=1\n"
                         "; about the panel\n"
                         "Panel=2\n"
                         "\n"
                         "; next comes Option\n"
                         "[Option]\n"
                         "Limit=0\n"
                         "[Tail]\n"
                         "x=y\n");
    ini.writeString("colors", "PANEL", "20");   // existing key, own spelling kept
    ini.writeString("Colors", "Grid", "3");     // new key after the section's last key
    // Removes the header and its Limit line up to [Tail]. The comment above the header stays,
    // since it stands before the section starts.
    ini.eraseSection("OPTION");
    ini.writeString("Print", "Printer", "PDF");  // missing section: appended
    ini.writeString("Print", "PrintPerPage", "Nem");
    ASSERT_TRUE(ini.save());

    // Grid lands directly after Panel, ahead of the blank line and comment that follow. The
    // appended section is set off by one blank line, and the second Print write joins it instead
    // of adding another header.
    EXPECT_EQ(readBytes(), QByteArray("; settings\n"
                                      "[Other]\n"
                                      "keep = me\n"
                                      "\n"
                                      "[Colors]\n"
                                      "Form=1\n"
                                      "; about the panel\n"
                                      "Panel=20\n"
                                      "Grid=3\n"
                                      "\n"
                                      "; next comes Option\n"
                                      "[Tail]\n"
                                      "x=y\n"
                                      "\n"
                                      "[Print]\n"
                                      "Printer=PDF\n"
                                      "PrintPerPage=Nem\n"));
}

TEST_F(IniFileTest, EraseRemovesEveryDuplicateSection)
{
    IniFile ini = loaded("[A]\na=1\n[B]\nb=1\n[a]\na=2\n");
    ini.eraseSection("a");
    // text() shows the edit without a save.
    EXPECT_EQ(ini.text(), "[B]\nb=1\n");
    EXPECT_FALSE(ini.hasSection("A"));
}

TEST_F(IniFileTest, ValuesThatNeedQuotesReadBackUnchanged)
{
    // Written bare, these would lose their outer spaces or quotes on reading. The last one holds a
    // line break, which a one-line value cannot carry.
    const QStringList values = {" leading", "trailing ", "\"quoted\"", "'single'", "\"", "plain = text", "multi\nline"};
    {
        IniFile ini(path());
        ASSERT_TRUE(ini.load());
        for (int i = 0; i < values.size(); ++i)
            ini.writeString("S", QString("k%1").arg(i), values[i]);
        ASSERT_TRUE(ini.save());
    }
    // A second object makes sure the values come from the disk, not from the writer's memory.
    IniFile back(path());
    ASSERT_TRUE(back.load());
    for (int i = 0; i < values.size(); ++i) {
        // The line break comes back as a single space, the one value here that changes.
        const QString expected = values[i] == "multi\nline" ? QString("multi line") : values[i];
        EXPECT_EQ(back.readString("S", QString("k%1").arg(i)), expected) << i;
    }
}

TEST_F(IniFileTest, MissingFileIsEmptyAndSaveCreatesItForTheOwnerOnly)
{
    IniFile ini(path("new.ini"));
    // A missing file counts as a successful, empty load; exists() is what tells it from a file
    // that is really empty.
    ASSERT_TRUE(ini.load());
    EXPECT_FALSE(ini.exists());
    EXPECT_TRUE(ini.sectionNames().isEmpty());

    ini.writeString("Login", "LastUser", "admin");
    ASSERT_TRUE(ini.save());
    // The first section of an empty file gets no blank line before it.
    EXPECT_EQ(readBytes("new.ini"), QByteArray("[Login]\nLastUser=admin\n"));
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The mask leaves out the current-user flags that Qt may also report, so only owner, group and
    // other bits are compared.
    EXPECT_EQ(QFile::permissions(path("new.ini")) & (others | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // An existing file that others could read is tightened on save.
    QFile::setPermissions(path("new.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    IniFile again(path("new.ini"));
    ASSERT_TRUE(again.load());
    EXPECT_TRUE(again.exists());
    // Nothing was edited, yet save() must still tighten the permissions, so it cannot return early
    // for unchanged content.
    ASSERT_TRUE(again.save());
    EXPECT_FALSE(QFile::permissions(path("new.ini")) & others);
}

TEST_F(IniFileTest, UnreadableOrUnwritableFileFails)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    IniFile directory(path("sub"));
    // A path that exists but cannot be read as a file is a failure, unlike a missing one.
    EXPECT_FALSE(directory.load());

    IniFile nowhere(path("missing/dir/x.ini"));
    ASSERT_TRUE(nowhere.load());
    nowhere.writeString("A", "b", "c");
    // Loading succeeded because the file is merely missing; the failure shows only here, as save()
    // does not create parent directories.
    EXPECT_FALSE(nowhere.save());
}

TEST_F(IniFileTest, ReadsUtf8WithBomAndKeepsCrLf)
{
    // The literal is split after \xA1 because the following c would otherwise be read as another
    // hex digit. The byte order mark must be dropped before parsing, or the first line would not
    // begin with a bracket.
    IniFile ini = loaded("\xEF\xBB\xBF[Login]\r\nLastUser=Kov\xC3\xA1" "cs \xC5\x90rs\r\n");
    EXPECT_EQ(ini.sectionNames(), QStringList({"Login"}));
    EXPECT_EQ(ini.readString("Login", "LastUser"), QString::fromUtf8("Kovács Őrs"));
    ini.writeString("Login", "LastUser", QString::fromUtf8("Tűrő"));
    ASSERT_TRUE(ini.save());
    // The changed line keeps its CRLF ending, and the file is saved as UTF-8 without the byte
    // order mark.
    EXPECT_EQ(readBytes(), QByteArray("[Login]\r\nLastUser=T\xC5\xB1r\xC5\x91\r\n"));
}

TEST_F(IniFileTest, ReadsWindows1250WhenNotUtf8)
{
    // "Árvíztűrő tükörfúrógép" in Windows-1250.
    const IniFile ini = loaded("[Option]\nStreet=\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p\n");
    // 0xC1 can never occur in valid UTF-8, so this text has to take the fallback.
    EXPECT_EQ(ini.readString("Option", "Street"), QString::fromUtf8("Árvíztűrő tükörfúrógép"));

    // The whole upper half agrees with the system's converter where it has one.
    QStringDecoder reference("windows-1250");
    // Skipping ends the test here, after the fixed sample above has already been checked.
    if (!reference.isValid())
        GTEST_SKIP() << "no Windows-1250 converter in this Qt to compare with";
    QByteArray upper;
    // The counter is an int because an 8-bit one could never pass 0xFF and end the loop.
    for (int b = 0x80; b <= 0xFF; ++b)
        if (b != 0x81 && b != 0x83 && b != 0x88 && b != 0x90 && b != 0x98)  // undefined in the code page
            upper.append(char(b));
    // The first byte, 0x80, cannot start a UTF-8 sequence, so decode() treats the whole run as
    // Windows-1250.
    EXPECT_EQ(IniFile::decode(upper), QString(reference(upper)));
}

} // namespace
