/*
 * Looks up one installation default, reading defaults.ini afresh on each call, so nothing is
 * cached between calls.
 */
#include "core/InstallDefaults.h"

#include "core/AppSettings.h"
#include "platform/files/IniFile.h"

namespace zenka {

QString installDefault(const QString &key)
{
    files::IniFile ini(programFilePath(QStringLiteral("defaults.ini")));
    if (!ini.load())
        return {};
    return ini.readString(QStringLiteral("Defaults"), key);
}

} // namespace zenka
