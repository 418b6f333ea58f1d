#pragma once
// The two checks before the data module: one running instance per user, and an
// installed printer.
#include <QString>

class QLockFile;

namespace zenka {

class TFormLoad;

// The lock file that keeps a second instance out: "ZenkaNet.lock" in the user's
// runtime folder.
QString singleInstanceLockPath();

// Takes `lock` for the life of the object. When another running instance holds
// it, shows "Az ZenkaNet program már fut egy példányban!" and returns false (the
// program then ends with exit code 1). A lock file that cannot be made at all
// keeps nobody out. A lock left behind by an ended process is taken over.
bool CheckSingleInstance(QLockFile &lock);

// Asks the printers seam for the installed printers. None: printerStatus reads
// "Nincsen nyomtató telepítve!", the message "A program működéséhez szükséges egy
// nyomtatónak telepítve lennie!" is shown and the result is false (the program
// then ends with exit code 1). Otherwise printerStatus reads "Rendben".
bool CheckPrinterInstalled(TFormLoad &splash);

} // namespace zenka
