/*
 * Moves the six connection fields between the Network section of an ini file and a NetworkSettings
 * value. The path overload loads the file and passes it to the overload that supplies the built-in
 * defaults, which in turn calls the one that reads the keys. Reading and writing both go through
 * clipped, so the same width limits hold in either direction.
 */
#include "shared/NetworkSettings.h"

#include "platform/files/IniFile.h"

namespace zenka {

namespace {
const QString kSection = QStringLiteral("Network");
}

NetworkSettings clipped(NetworkSettings s)
{
    // Shorter text is left alone; a Port of "543210" becomes "54321".
    s.Host.truncate(HostWidth);
    s.Port.truncate(PortWidth);
    s.Protocol.truncate(ProtocolWidth);
    s.DataBase.truncate(DataBaseWidth);
    s.User.truncate(UserWidth);
    s.Password.truncate(PasswordWidth);
    return s;
}

NetworkSettings readNetworkSettings(const files::IniFile &ini, const QString &defaultPassword)
{
    // The initializer is positional and all six fields are QString, so reordering the struct would
    // compile and silently swap defaults.
    return readNetworkSettings(ini, NetworkSettings{QStringLiteral("localhost"), QStringLiteral("5432"),
                                                    QStringLiteral("postgresql-7.3"), QStringLiteral("zenka"),
                                                    QStringLiteral("zenka"), defaultPassword});
}

NetworkSettings readNetworkSettings(const files::IniFile &ini, const NetworkSettings &defaults)
{
    NetworkSettings s;
    s.Host = ini.readString(kSection, QStringLiteral("Host"), defaults.Host);
    s.Port = ini.readString(kSection, QStringLiteral("Port"), defaults.Port);
    s.Protocol = ini.readString(kSection, QStringLiteral("Protocol"), defaults.Protocol);
    s.DataBase = ini.readString(kSection, QStringLiteral("DataBase"), defaults.DataBase);
    s.User = ini.readString(kSection, QStringLiteral("User"), defaults.User);
    s.Password = ini.readString(kSection, QStringLiteral("Password"), defaults.Password);
    // Defaults are cut here too, since they arrive through the same fields.
    return clipped(std::move(s));
}

NetworkSettings readNetworkSettings(const QString &iniPath, const QString &defaultPassword, bool *ok)
{
    files::IniFile ini(iniPath);
    const bool loaded = ini.load();
    if (ok)
        *ok = loaded;
    // A failed load yields six empty strings, not the defaults, so "localhost" never stands in for
    // an unreadable file.
    if (!loaded)
        return {};
    return readNetworkSettings(ini, defaultPassword);
}

void writeNetworkSettings(files::IniFile &ini, const NetworkSettings &settings)
{
    // Cuts a copy, leaving the caller's value as it was.
    const NetworkSettings s = clipped(settings);
    ini.writeString(kSection, QStringLiteral("Host"), s.Host);
    ini.writeString(kSection, QStringLiteral("Port"), s.Port);
    ini.writeString(kSection, QStringLiteral("Protocol"), s.Protocol);
    ini.writeString(kSection, QStringLiteral("DataBase"), s.DataBase);
    ini.writeString(kSection, QStringLiteral("User"), s.User);
    ini.writeString(kSection, QStringLiteral("Password"), s.Password);
}

} // namespace zenka
