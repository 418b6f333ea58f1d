#pragma once
// Test seam of the main window, for tests that start ZenkaNet as a process:
//
//   ZENKA_AUTOLOGIN=<name>:<password>  The login window is not shown: the name
//                                      and password (split at the first ":")
//                                      are typed into it and submitted. When the
//                                      first show has finished, the main window
//                                      closes itself after kAutoLoginCloseMs as
//                                      its "Kilépés" command does, so that the
//                                      test sees a whole run end.
//
// A real installation never sets it.
#include <QString>

namespace zenka {

struct AutoLogin {
    bool set = false;
    QString name;
    QString password;
};

AutoLogin autoLoginFromEnvironment();

inline constexpr int kAutoLoginCloseMs = 2500;

} // namespace zenka
