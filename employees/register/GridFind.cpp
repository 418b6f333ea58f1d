/*
 * Connects a grid's typing to a find panel and the panel's text to a partial-key locate in the
 * grid's dataset.
 */
#include "employees/register/GridFind.h"

#include "core/controls/NameEdit.h"
#include "core/templates/TemplateWindow.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FindPanel.h"
#include "platform/ui/UiErrors.h"

#include <QLineEdit>

namespace zenka {

ui::DBGrid *MakeListGrid(QWidget *parent, const QString &name)
{
    auto *grid = new ui::DBGrid(parent);
    grid->setObjectName(name);
    grid->setColors(ui::colorFromBgr(0x00E0F3F3), ui::colorFromBgr(0x00B5E4F2));
    return grid;
}

// Grid and panel are kept as references and not owned, so both must outlive this object.
GridFind::GridFind(ui::DBGrid &grid, ui::FindPanel &panel, QString column, QObject *parent)
    : QObject(parent), grid_(grid), panel_(panel), column_(std::move(column))
{
    panel_.hide();
    connect(&grid_, &ui::DBGrid::keyTyped, this, [this](const QString &typed) {
        if (TemplateWindow::opensFindPanel(typed))
            panel_.openWith(typed);
    });
    connect(&panel_, &ui::FindPanel::textChanged, this, [this](const QString &) { find(); });
}

void GridFind::find()
{
    const QString text = CapitalizeFindEdit(*panel_.EditFind);
    db::Dataset *list = grid_.dataset();
    // An emptied edit leaves the list on its current row.
    if (!list || !list->active() || text.isEmpty())
        return;
    // The result of locate is not looked at: moved runs even when no row matched, so its handler
    // must cope with an unchanged row.
    ui::guarded([&] {
        list->locate(column_, text, db::LocatePartialKey);
        if (moved)
            moved();
    });
}

} // namespace zenka
