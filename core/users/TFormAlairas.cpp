/*
 * Declares a record window on the alairas table that can also serve as a picker. signatoryDecl
 * describes the query, fields, editors and select bar to RecordWindow, and the constructor fetches
 * the declared buttons by name and connects them. FormShow clears the last result and shows either
 * the editors with the navigator or the select bar, according to SelectMode. Choosing a row copies
 * its two texts and closes the window, and a user with the u_alairas flag can unfold the editors
 * while in select mode.
 */
#include "core/users/TFormAlairas.h"

#include "core/users/CurrentUser.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/UiErrors.h"

#include <QToolButton>

namespace zenka {

namespace {

RecordWindowDecl signatoryDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormAlairas");
    s.caption = QStringLiteral("Aláírások");
    s.datasetName = QStringLiteral("ZQueryAlairas");
    s.sql = {QStringLiteral("select *"), QStringLiteral("from alairas"), QStringLiteral("order by nev")};
    s.table = QStringLiteral("alairas");
    s.key = QStringLiteral("alairas_kod");
    // Neither is required: a signatory may have no certificate number.
    s.fields = {{"nev", "Név", false, 0, -1}, {"beosztas", "Bizonyítvány száma (beosztás)", false, 0, -1}};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Név"), 260},
                     {QStringLiteral("beosztas"), QStringLiteral("Bizonyítvány száma (beosztás)"), 220}};
    s.editors = {edit("nev", "Név:").named("DBEditNev"), edit("beosztas", "Bizonyítvány szám:").named("DBEditBeosztas")};
    s.firstEditor = QStringLiteral("nev");
    s.searchField = QStringLiteral("nev");
    // The preset is assigned first and the two key options after it, otherwise it would overwrite
    // them.
    s.routines = RoutineOptions::older();
    s.routines.keys.escNeedsEnabledGrid = false;
    s.routines.keys.pagingButtons = false;
    // The bar starts hidden and FormShow reveals it in select mode; of the two fold buttons, the
    // one that folds starts hidden because the editors start folded there.
    s.topBar = {.name = "PanelSelect",
                .buttons = {{.name = "SpeedButtonSelected", .caption = "Kiválasztás"},
                            {.name = "SpeedButtonSelectClose", .caption = "Kilépés"}},
                .rightButtons = {{.name = "SpeedButtonUpRoll", .icon = QStyle::SP_ArrowDown},
                                 {.name = "SpeedButtonDownroll", .icon = QStyle::SP_ArrowUp, .hidden = true}},
                .hidden = true};
    return s;
}

} // namespace

TFormAlairas::TFormAlairas(QWidget *parent) : RecordWindow(signatoryDecl(), parent)
{
    PanelSelect = topBar();
    // These names must match the ones declared in signatoryDecl, since the buttons are looked up
    // by them.
    SpeedButtonSelected = declaredButton(QStringLiteral("SpeedButtonSelected"));
    SpeedButtonSelectClose = declaredButton(QStringLiteral("SpeedButtonSelectClose"));
    SpeedButtonUpRoll = declaredButton(QStringLiteral("SpeedButtonUpRoll"));
    SpeedButtonDownroll = declaredButton(QStringLiteral("SpeedButtonDownroll"));
    connect(SpeedButtonSelected, &QToolButton::clicked, this, &TFormAlairas::SpeedButtonSelectedClick);
    connect(SpeedButtonSelectClose, &QToolButton::clicked, this, &TFormAlairas::SpeedButtonSelectCloseClick);
    connect(SpeedButtonUpRoll, &QToolButton::clicked, this, &TFormAlairas::SpeedButtonUpRollClick);
    connect(SpeedButtonDownroll, &QToolButton::clicked, this, &TFormAlairas::SpeedButtonDownrollClick);
    // The print button is not used here.
    SpeedButtonPrint->hide();
    // In select mode the list is edited only while the editors are unfolded.
    routines().canEdit.add([this] { return !PanelAlap->isHidden(); }, this);
}

void TFormAlairas::FormShow()
{
    // The result is reset before the window appears, so closing it in any way other than by
    // choosing a row counts as cancelled.
    Cancelled = true;
    SelectedNev.clear();
    SelectedBeosztas.clear();
    RecordWindow::FormShow();
    PanelSelect->setVisible(SelectMode);
    // The canEdit rule added in the constructor looks at this panel, so hiding it also blocks
    // editing, and unfolding it lifts that block.
    PanelAlap->setVisible(!SelectMode);
    DBNavPanel->setVisible(!SelectMode);
    SpeedButtonUpRoll->show();
    SpeedButtonDownroll->hide();
}

void TFormAlairas::SpeedButtonSelectedClick()
{
    // A choice is ignored while a row is being edited, so unsaved text cannot become the result.
    if (IsEditing())
        return;
    db::Query &d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    SelectedNev = d.fieldByName(QStringLiteral("nev")).asString();
    SelectedBeosztas = d.fieldByName(QStringLiteral("beosztas")).asString();
    Cancelled = false;
    close();
}

void TFormAlairas::SpeedButtonSelectCloseClick()
{
    Cancelled = true;
    close();
}

void TFormAlairas::SpeedButtonUpRollClick()
{
    // Starts as false and turns true only when the flag was really read as set.
    bool allowed = false;
    ui::guarded([&] { allowed = CurrentUserFlag(QStringLiteral("u_alairas")); });
    if (!allowed)
        return;
    PanelAlap->show();
    DBNavPanel->show();
    SpeedButtonUpRoll->hide();
    SpeedButtonDownroll->show();
}

void TFormAlairas::SpeedButtonDownrollClick()
{
    PanelAlap->hide();
    DBNavPanel->hide();
    SpeedButtonDownroll->hide();
    SpeedButtonUpRoll->show();
}

} // namespace zenka
