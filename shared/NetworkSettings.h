#pragma once
// The database connection keys of the settings file (section "Network"), read the
// same way by the program and by the restore utility.
#include <QString>

namespace zenka {

namespace files { class IniFile; }

struct NetworkSettings {
    QString Host;
    QString Port;
    QString Protocol;
    QString DataBase;
    QString User;
    QString Password;
};

// The longest text each connection key keeps; longer values are cut.
inline constexpr int HostWidth = 30;
inline constexpr int PortWidth = 5;
inline constexpr int ProtocolWidth = 30;
inline constexpr int DataBaseWidth = 50;
inline constexpr int UserWidth = 30;
inline constexpr int PasswordWidth = 30;

// Cuts every field to its width.
NetworkSettings clipped(NetworkSettings s);

// The Network keys of a loaded settings file, each with its default
// (`defaultPassword` for the password), cut to their widths.
NetworkSettings readNetworkSettings(const files::IniFile &ini, const QString &defaultPassword);
// The same with every default given (the restore utility's are all empty).
NetworkSettings readNetworkSettings(const files::IniFile &ini, const NetworkSettings &defaults);

// The same from the file at `iniPath`. A missing file gives the defaults;
// `ok` (when given) turns false when an existing file cannot be read, and the
// result is then empty.
NetworkSettings readNetworkSettings(const QString &iniPath, const QString &defaultPassword, bool *ok = nullptr);

// Writes the fields (cut to their widths) into the Network section of `ini`.
void writeNetworkSettings(files::IniFile &ini, const NetworkSettings &s);

} // namespace zenka
