#pragma once
// The print step of the program's printouts: prepare and preview; a failure
// is logged and tried once more, a second one is logged too and tells the
// user "Hiba a nyomtatás során! Próbálja újra"; the deliberate abort
// (db::Abort) is logged and neither tried again nor shown; pending events
// are processed afterwards.
#include <QString>
#include <functional>

namespace zenka {

// `name` says in the log what was printed.
void RunPrintStep(const QString &name, const std::function<void()> &print);

} // namespace zenka
