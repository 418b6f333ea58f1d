#include "core/controls/TDirectoryDialog.h"

#include "core/controls/TFormDirectoryDialog.h"
#include "platform/ui/Colors.h"

#include <memory>

namespace zenka {

TDirectoryDialog::TDirectoryDialog(QObject *parent)
    : QObject(parent), Color(ui::colorFromBgr(0x00BBF0F7)), DirColor(ui::colorFromBgr(0x00E0F3F3))
{
}

bool TDirectoryDialog::Execute()
{
    auto form = std::make_unique<TFormDirectoryDialog>();
    form->RunDirectoryDialog(*this);
    return form->Chosen;
}

} // namespace zenka
