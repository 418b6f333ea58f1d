/*
 * Lets the user choose a surgery in the register window and copies its name and address into a
 * record. PickSurgery runs the dialog and reads the chosen row from the database by its key;
 * PickSurgeryInto checks the target row, calls PickSurgery and writes four of the five values.
 */
#include "employees/SurgeryPick.h"

#include "core/templates/TypedRows.h"
#include "core/TDM.h"
#include "core/startup/ProgramWindow.h"
#include "core/startup/WindowOptions.h"
#include "employers/codes/TFormFixdata_Rendelok.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

namespace zenka {

std::optional<PickedSurgery> PickSurgery()
{
    auto *surgeries = programWindow<TFormFixdata_Rendelok>();
    if (!surgeries)
        return std::nullopt;
    // Has to be set before the window is run, as exec returns only once the user has finished.
    setSelectMode(surgeries, true);
    ui::Dialogs::current().exec(*surgeries);
    if (surgeries->Cancelled || !surgeries->SelectedKod)
        return std::nullopt;
    // Assigned only by the last statement of the guarded block, so it stays empty if the block
    // ends earlier.
    std::optional<PickedSurgery> picked;
    ui::guarded([&] {
        db::Query surgery(&DM().ZConnection);
        surgery.readOnly = true;
        surgery.sql = {QStringLiteral("select nev, isz, telepules, cim, intezmenykod"), QStringLiteral("from fixdata_rendelok"),
                       QStringLiteral("where fixdata_rendelok_kod=:kod")};
        surgery.setParam(QStringLiteral("kod"), surgeries->SelectedKod);
        surgery.open();
        if (surgery.isEmpty())
            return;   // gone from the register meanwhile
        auto text = [&](const char *c) { return surgery.fieldByName(QString::fromLatin1(c)).asString(); };
        picked = PickedSurgery{text("nev"), text("isz"), text("telepules"), text("cim"), text("intezmenykod")};
    });
    return picked;
}

bool PickSurgeryInto(db::Query &row)
{
    // Checked before the register opens, so the user is not asked to pick for a row that is not
    // there.
    if (!row.active() || row.isEmpty())
        return false;
    const std::optional<PickedSurgery> s = PickSurgery();
    if (!s)
        return false;
    return ChangeCurrentRow(row, [&] {
        row.fieldByName(QStringLiteral("rendelo_nev")).setAsString(s->nev);
        row.fieldByName(QStringLiteral("rendelo_isz")).setAsString(s->isz);
        row.fieldByName(QStringLiteral("rendelo_telepules")).setAsString(s->telepules);
        row.fieldByName(QStringLiteral("rendelo_cim")).setAsString(s->cim);
    });
}

} // namespace zenka
