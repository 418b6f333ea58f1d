/*
 * Keeps the run's one settings record and its program-wide flags, and moves the record to and from
 * an INI file in the program folder. Loading parses the keys straight into the record, while
 * saving erases the sections it owns and writes them again from the record. Both pass the
 * connection fields through NetworkSettings and then select the printer. The file's path is built
 * from ProgramDir, so that field must be set before the first load or save.
 */
#include "core/AppSettings.h"

#include "core/InstallDefaults.h"
#include "platform/files/IniFile.h"
#include "platform/files/PathCase.h"
#include "platform/system/Printers.h"
#include "platform/ui/Dialogs.h"
#include "shared/NetworkSettings.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace zenka {

namespace {

// The reader and the writer share these section names, so a renamed section no longer finds the
// values in existing files. The last one is used here just for erasing, as the network keys are
// read and written elsewhere.
const QString kColors = QStringLiteral("Colors");
const QString kOption = QStringLiteral("Option");
const QString kPrint = QStringLiteral("Print");
const QString kLogin = QStringLiteral("Login");
const QString kNetwork = QStringLiteral("Network");

// The connection fields of the settings record.
void takeNetwork(MainTableType &s, const NetworkSettings &n)
{
    s.Host = n.Host;
    s.Port = n.Port;
    s.Protocol = n.Protocol;
    s.DataBase = n.DataBase;
    s.User = n.User;
    s.Password = n.Password;
}

// An integer as the settings file writes it: decimal, or hexadecimal after "$"
// (or "0x"); eight hexadecimal digits wrap into the negative range, as the
// platform's system colours do.
std::optional<int> parseInteger(const QString &text)
{
    QString hex;
    if (text.startsWith(u'$'))
        hex = text.mid(1);
    else if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        hex = text.mid(2);
    else {
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        return ok ? std::optional<int>(v) : std::nullopt;
    }
    // At most eight digits fit 32 bits, so the conversion below cannot overflow. A bare "$" is no
    // number.
    if (hex.isEmpty() || hex.size() > 8)
        return std::nullopt;
    // The conversion below does not report failure, so a stray character has to be turned away
    // here or "$12G4" would pass as 0.
    for (QChar c : hex)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return std::nullopt;
    // "$0005A2F5" gives 369397, while "$FF000005" exceeds the int range and wraps to -16777211.
    return static_cast<int>(hex.toUInt(nullptr, 16));
}

// Reads every key in file order; stops at the first one that is not an integer
// where one is needed, so that the later fields keep their values.
bool readSettings(const files::IniFile &ini, MainTableType &s)
{
    // The default is text too and takes the same route through parseInteger. The field changes
    // only on success, so a bad value leaves what the record held.
    const auto readInt = [&](const QString &section, const char *key, const char *def, int &field) {
        const auto v = parseInteger(ini.readString(section, QLatin1String(key), QLatin1String(def)));
        if (v)
            field = *v;
        return v.has_value();
    };
    const auto read = [&](const QString &section, const char *key, const char *def) {
        return ini.readString(section, QLatin1String(key), QLatin1String(def));
    };

    // The chain stops at the first bad value without undoing the earlier ones: a bad "Grid" leaves
    // the form and panel colours already replaced and the other three as they were.
    if (!readInt(kColors, "Form", "$0077D0FB", s.FormColor)
        || !readInt(kColors, "Panel", "$008FD9FC", s.PanelColor)
        || !readInt(kColors, "Grid", "$00E0F3F3", s.GridColor)
        || !readInt(kColors, "GridTitle", "$00B5E4F2", s.GridTitleColor)
        || !readInt(kColors, "DBNav", "$0005A2F5", s.DBNavColor))
        return false;

    s.Picture = read(kOption, "Picture", "0");
    if (!readInt(kOption, "LimitNum", "50", s.LimitNum))
        return false;
    // A page size out of range is no error and is not clamped to the nearer bound: 0 and 20000
    // both become 50.
    if (s.LimitNum < 1 || s.LimitNum > 10000)
        s.LimitNum = 50;
    // Any text but "0" switches paging off, which covers the "-1" that SaveSettings writes.
    s.NoLimit = read(kOption, "Limit", "0") != QStringLiteral("0");
    s.Street = read(kOption, "Street", "2");

    s.Printer = read(kPrint, "Printer", "");
    s.PrintPerPage = read(kPrint, "PrintPerPage", "Nem");

    s.LastUser = read(kLogin, "LastUser", "");

    // The connection fields come last, so a bad colour or page size above leaves them untouched as
    // well.
    const NetworkSettings n = readNetworkSettings(ini, installDefault(QStringLiteral("DatabasePassword")));
    takeNetwork(s, n);
    return true;
}

// Makes the printer named by the settings current (its name matched without
// regard to case), or the system's default printer when it is not installed.
void selectPrinter(const QString &name)
{
    system::PrinterService &service = system::printerService();
    QString chosen = service.find(name);
    // The replacement is silent and does not reach the record, so the next save still writes the
    // name of the printer that was not found.
    if (chosen.isEmpty())
        chosen = service.defaultPrinter();
    if (!service.select(chosen))
        ui::showMessage(QStringLiteral("Nem lehet a nyomtatót beállítani!"));
}

} // namespace

MainTableType &AppSettings()
{
    // Built at the first call, so it is ready whichever unit asks for it first.
    static MainTableType settings;
    return settings;
}

ProgramState &programState()
{
    static ProgramState state;
    return state;
}

QString programFilePath(const QString &fileName)
{
    return files::resolveIgnoringCase(AppSettings().ProgramDir, fileName);
}

QString settingsFilePath() { return programFilePath(QStringLiteral("zenkanet.ini")); }

bool LoadSettings()
{
    MainTableType &s = AppSettings();
    files::IniFile ini(settingsFilePath());
    // Leaves before selectPrinter: without a file the current printer stays as it is, like the
    // record.
    if (!QFileInfo::exists(ini.path()))
        return true;
    const bool ok = ini.load() && readSettings(ini, s);
    if (!ok)
        ui::showMessage(QStringLiteral("Hiányzó ZENKANET.INI fájl, a betöltés megszakadt!"));
    // Runs after a failed read too, with whatever name the record then holds; a bad colour stops
    // the reading before the printer's key, so that is the earlier name.
    selectPrinter(s.Printer);
    return ok;
}

bool ForgetLastUser()
{
    // Cleared first, so the running program forgets the user even when the file cannot be read or
    // written.
    AppSettings().LastUser.clear();
    files::IniFile ini(settingsFilePath());
    if (!QFileInfo::exists(ini.path()))
        return true;
    if (!ini.load())
        return false;
    // Changes this one key in the loaded file rather than calling SaveSettings, so unsaved changes
    // in the record do not reach the file.
    ini.writeString(kLogin, QStringLiteral("LastUser"), QString());
    return ini.save();
}

bool SaveSettings()
{
    MainTableType &s = AppSettings();
    files::IniFile ini(settingsFilePath());
    // The file is loaded before it is rewritten so that sections not listed below survive the
    // save.
    bool ok = ini.load();
    if (ok) {
        // Erasing drops every key of these sections, so a key newly added to one of them must also
        // be written below or each save loses it.
        for (const QString &section : {kColors, kPrint, kOption, kNetwork, kLogin})
            ini.eraseSection(section);

        ini.writeString(kColors, QStringLiteral("Form"), QString::number(s.FormColor));
        ini.writeString(kColors, QStringLiteral("Panel"), QString::number(s.PanelColor));
        ini.writeString(kColors, QStringLiteral("Grid"), QString::number(s.GridColor));
        ini.writeString(kColors, QStringLiteral("GridTitle"), QString::number(s.GridTitleColor));
        ini.writeString(kColors, QStringLiteral("DBNav"), QString::number(s.DBNavColor));

        // The connection fields hold no more than their widths, in the record as in the file.
        const NetworkSettings n = clipped({s.Host, s.Port, s.Protocol, s.DataBase, s.User, s.Password});
        takeNetwork(s, n);
        writeNetworkSettings(ini, n);

        // The key takes the current user, not the record's LastUser, which stays unchanged until
        // the next load reads this value.
        ini.writeString(kLogin, QStringLiteral("LastUser"), s.CurrentUser);

        ini.writeString(kOption, QStringLiteral("Picture"), s.Picture);
        ini.writeString(kOption, QStringLiteral("Limit"), s.NoLimit ? QStringLiteral("-1") : QStringLiteral("0"));
        ini.writeString(kOption, QStringLiteral("LimitNum"), QString::number(s.LimitNum));
        ini.writeString(kOption, QStringLiteral("Street"), s.Street);

        ini.writeString(kPrint, QStringLiteral("Printer"), s.Printer);
        ini.writeString(kPrint, QStringLiteral("PrintPerPage"), s.PrintPerPage);

        ok = ini.save();
    }
    // The printer is selected even when the save failed, so the choice still holds for this run;
    // the result tells of the file alone.
    selectPrinter(s.Printer);
    return ok;
}

} // namespace zenka
