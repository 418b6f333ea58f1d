/*
 * Fills the start-up's window table with pairs of a class name and a function that creates that
 * window. Registering builds no window: a form's constructor runs only when its function is
 * called, and each call makes a new object. The functions capture nothing, so they stay usable
 * after the registration has returned.
 */
#include "journals/JournalWindows.h"

#include "core/startup/WindowTable.h"
#include "journals/imports/TFormAdminImport.h"
#include "journals/imports/TFormAdminImport_Visual.h"
#include "journals/migration/TFormAdmin_Convert.h"
#include "journals/migration/TFormAdmin_Convert_2.h"
#include "journals/migration/TFormAdmin_Convert_All.h"
#include "journals/migration/TFormAdmin_Convert_Dolgozo.h"
#include "journals/console/TFormAdmin_Teszt.h"
#include "journals/exchange/TFormExcelToPostgres.h"
#include "journals/daybooks/TFormNaplo_Forgalmi.h"
#include "journals/daybooks/TFormNaplo_Oltas.h"
#include "journals/exchange/TFormPostgresToExcel.h"
#include "journals/statistics/TFormNaplo_Statisztika.h"

namespace zenka {

void registerJournalWindows()
{
    // Each window of the subsystem adds its line here as it is built.
    registerWindowFactory("TFormAdmin_Teszt", []() -> QWidget * { return new TFormAdmin_Teszt; });
    // The stated return type gives the lambdas one common result, a plain QWidget pointer, though
    // each creates a different class. No parent is passed, so the window's lifetime is the
    // business of whoever calls the factory.
    registerWindowFactory("TFormAdmin_Convert_All", []() -> QWidget * { return new TFormAdmin_Convert_All; });
    registerWindowFactory("TFormAdminImport", []() -> QWidget * { return new TFormAdminImport; });
    registerWindowFactory("TFormAdminImport_Visual", []() -> QWidget * { return new TFormAdminImport_Visual; });
    registerWindowFactory("TFormPostgresToExcel", []() -> QWidget * { return new TFormPostgresToExcel; });
    registerWindowFactory("TFormExcelToPostgres", []() -> QWidget * { return new TFormExcelToPostgres; });
    registerWindowFactory("TFormNaplo_Oltas", []() -> QWidget * { return new TFormNaplo_Oltas; });
    registerWindowFactory("TFormNaplo_Forgalmi", []() -> QWidget * { return new TFormNaplo_Forgalmi; });
    registerWindowFactory("TFormNaplo_Statisztika", []() -> QWidget * { return new TFormNaplo_Statisztika; });
    registerWindowFactory("TFormAdmin_Convert", []() -> QWidget * { return new TFormAdmin_Convert; });
    registerWindowFactory("TFormAdmin_Convert_2", []() -> QWidget * { return new TFormAdmin_Convert_2; });
    registerWindowFactory("TFormAdmin_Convert_Dolgozo", []() -> QWidget * { return new TFormAdmin_Convert_Dolgozo; });
}

} // namespace zenka
