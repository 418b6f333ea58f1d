/*
 * Gives a dialog show, close and key behaviour around handlers that a derived window overrides.
 * Showing runs FormShow and hiding runs FormClose, while done first asks about typed rows and can
 * keep the window open. The datasets named through keepsTypedRows decide whether it asks.
 */
#include "core/templates/PlainWindow.h"

#include "core/help/ShowHelpTopic.h"
#include "core/templates/TemplateWindow.h"
#include "core/templates/TypedRows.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/UiErrors.h"

#include <QKeyEvent>
#include <QShowEvent>
#include <QToolButton>

namespace zenka {

PlainWindow::PlainWindow(QWidget *parent) : QDialog(parent), keys(new ui::KeyRules(this))
{
    // The help button shows the window's topic in the help window.
    connect(this, &PlainWindow::helpRequested, this, [](int topic) { ShowHelpTopic(topic); });
}

void PlainWindow::applySettingsColors(QWidget *panel, QWidget *navigator)
{
    const ui::WindowColors colors = TemplateWindow::settingsColors();
    ui::setPanelColor(this, colors.form);
    if (panel)
        ui::setPanelColor(panel, colors.panel);
    if (navigator)
        ui::setPanelColor(navigator, colors.navigator);
}

void PlainWindow::bindHelpButton(QToolButton *button, int topic)
{
    if (button && topic != 0)
        connect(button, &QToolButton::clicked, this, [this, topic] { emit helpRequested(topic); });
}

bool PlainWindow::holdsTypedValues() const
{
    // A list destroyed before the window leaves a null QPointer here, which counts as holding
    // nothing.
    for (const auto &d : typedRows_)
        if (d && d->holdsTyped())
            return true;
    return false;
}

void PlainWindow::keepsTypedRows(db::Dataset *dataset) { typedRows_ << dataset; }

void PlainWindow::done(int result)
{
    // Returning before QDialog::done leaves the window shown, because the hiding happens there. A
    // window already hidden is not asked about.
    if (isVisible() && !MayDropTypedValues(holdsTypedValues()))
        return;
    QDialog::done(result);
}

void PlainWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimized window, and
    // must not run FormShow again.
    if (!event->spontaneous())
        ui::guarded([this] { FormShow(); });
}

void PlainWindow::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        ui::guarded([this] { FormClose(); });
    QDialog::hideEvent(event);
}

void PlainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

} // namespace zenka
