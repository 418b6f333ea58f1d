/*
 * Turns the ZENKA_AUTOLOGIN variable into a login name and password.
 */
#include "core/mainwindow/AutoLogin.h"

#include <QtGlobal>

namespace zenka {

AutoLogin autoLoginFromEnvironment()
{
    AutoLogin a;
    const QString value = qEnvironmentVariable("ZENKA_AUTOLOGIN");
    const int colon = value.indexOf(QLatin1Char(':'));
    // -1 means no colon, 0 an empty name.
    if (colon <= 0)
        return a;
    a.set = true;
    a.name = value.left(colon);
    a.password = value.mid(colon + 1);
    return a;
}

} // namespace zenka
