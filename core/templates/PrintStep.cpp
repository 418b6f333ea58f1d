/*
 * Runs a print function at most twice, logging what it throws as a standard exception instead of
 * passing it on. The function must bear being started again from its beginning after failing
 * halfway.
 */
#include "core/templates/PrintStep.h"

#include "core/templates/TemplateTexts.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QCoreApplication>

namespace zenka {

void RunPrintStep(const QString &name, const std::function<void()> &print)
{
    try {
        // The db::Abort handler has to stand before the general one, which would otherwise catch
        // it and retry.
        print();
    } catch (const db::Abort &e) {
        // Stopped on purpose: not tried again, nothing shown.
        ui::logKeptError(QStringLiteral("Megszakított nyomtatás: ") + name, e);
    } catch (const std::exception &e) {
        ui::logKeptError(QStringLiteral("Nyomtatás (újrapróbálva): ") + name, e);
        try {
            print();
        } catch (const db::Abort &again) {
            // Handlers of the outer try do not cover what is thrown inside one of them, so the
            // retry needs its own pair.
            ui::logKeptError(QStringLiteral("Megszakított nyomtatás: ") + name, again);
        } catch (const std::exception &again) {
            ui::logKeptError(QStringLiteral("Sikertelen nyomtatás: ") + name, again);
            ui::showMessage(kPrintFailed);
        }
    }
    QCoreApplication::processEvents();
}

} // namespace zenka
