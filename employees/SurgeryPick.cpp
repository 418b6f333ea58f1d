#include "employees/SurgeryPick.h"

#include "core/TDM.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/WindowOptions.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

bool PickSurgeryInto(db::Query &row)
{
    if (!row.active() || row.isEmpty())
        return false;
    auto *surgeries = programWindow<TFormFixdata_Rendelok>();
    if (!surgeries)
        return false;
    setSelectMode(surgeries, true);
    ui::Dialogs::current().exec(*surgeries);
    if (surgeries->Cancelled || !surgeries->SelectedKod)
        return false;
    bool wrote = false;
    ui::guarded([&] {
        db::Query surgery(&DM().ZConnection);
        surgery.readOnly = true;
        surgery.sql = {QStringLiteral("select nev, isz, telepules, cim"), QStringLiteral("from fixdata_rendelok"),
                       QStringLiteral("where fixdata_rendelok_kod=:kod")};
        surgery.setParam(QStringLiteral("kod"), surgeries->SelectedKod);
        surgery.open();
        if (surgery.isEmpty())
            return;
        if (!row.isEditing())
            row.edit();
        for (const char *c : {"nev", "isz", "telepules", "cim"})
            row.fieldByName(QStringLiteral("rendelo_") + QString::fromLatin1(c))
                .setAsString(surgery.fieldByName(QString::fromLatin1(c)).asString());
        wrote = true;
    });
    return wrote;
}

} // namespace zenka
