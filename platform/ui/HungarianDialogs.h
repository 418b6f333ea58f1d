#pragma once
// The standard dialogs in Hungarian: Qt's own translation (qtbase_hu.qm), so
// that message-box buttons and the file, print and colour dialogs read
// "Igen", "Nem", "Mégse" and so on. The program installs it first thing, before
// any message box can appear.
#include <QString>
#include <memory>

class QTranslator;

namespace zenka {

// Loads qtbase_hu.qm from the program folder's "translations" folder, else
// from Qt's own translations folder, and installs it in the application.
// The translator stays installed while the returned object lives; nullptr
// when neither folder has the file.
std::unique_ptr<QTranslator> installHungarianDialogs(const QString &programDir);

} // namespace zenka
