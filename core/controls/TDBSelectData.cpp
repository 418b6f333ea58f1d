#include "core/controls/TDBSelectData.h"

#include "core/controls/TFormSelectData.h"
#include "platform/ui/Colors.h"

#include <memory>

namespace zenka {

SelectDataProperties::SelectDataProperties()
    : ColorPanelNav(ui::colorFromBgr(0x000080FF)),
      ColorGrid(ui::colorFromBgr(0x00F2E19D)),
      ColorGridFixed(ui::colorFromBgr(0x00EEBA4F)),
      ColorGridRows(ui::colorFromBgr(0x003EBBF0))
{
}

TDBSelectData::TDBSelectData(QObject *parent) : QObject(parent) {}

bool TDBSelectData::ExecuteSelectData()
{
    // A new dialog for each call, so no earlier result survives into this one.
    auto form = std::make_unique<TFormSelectData>();
    form->applySettings(*this);
    return form->RunSelectData();
}

} // namespace zenka
