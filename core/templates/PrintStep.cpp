#include "core/templates/PrintStep.h"

#include "core/templates/TemplateTexts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QCoreApplication>

namespace zenka {

void RunPrintStep(const QString &name, const std::function<void()> &print)
{
    try {
        print();
    } catch (const std::exception &e) {
        ui::logKeptError(QStringLiteral("Nyomtatás (újrapróbálva): ") + name, e);
        try {
            print();
        } catch (const std::exception &) {
            ui::showMessage(kPrintFailed);
        }
    }
    QCoreApplication::processEvents();
}

} // namespace zenka
