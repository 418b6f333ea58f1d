#include "core/controls/TDirectoryDialog.h"

#include "core/controls/TFormDirectoryDialog.h"
#include "platform/ui/Colors.h"
#include "platform/ui/LastFolder.h"

#include <memory>

namespace zenka {

TDirectoryDialog::TDirectoryDialog(QObject *parent)
    : QObject(parent), Color(ui::colorFromBgr(0x00BBF0F7)), DirColor(ui::colorFromBgr(0x00E0F3F3))
{
}

QString &TDirectoryDialog::programLastFolder() { return ui::programLastFolder(); }

bool TDirectoryDialog::Execute()
{
    // A dialog without a folder of its own opens where the program's last pick was.
    const QString own = Directory;
    if (Directory.isEmpty())
        Directory = programLastFolder();
    auto form = std::make_unique<TFormDirectoryDialog>();
    form->RunDirectoryDialog(*this);
    if (form->Chosen)
        programLastFolder() = Directory;
    else
        Directory = own;
    return form->Chosen;
}

} // namespace zenka
