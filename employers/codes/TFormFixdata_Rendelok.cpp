/*
 * Edits the register of surgeries and, in select mode, also serves as a picker that returns a
 * row's key. surgeriesDecl describes the window, and the constructor looks up the declared buttons
 * by name and connects them. FormShow resets the result, SpeedButtonSelectedClick sets it, and
 * both closing buttons end the showing. The street and institution buttons work the other way
 * round: they open further pickers that write into the current row here.
 */
#include "employers/codes/TFormFixdata_Rendelok.h"

#include "core/controls/PostcodeTownLookup.h"
#include "core/templates/SelectModeBar.h"
#include "employers/codes/TFormFixdata_Beutalas.h"
#include "core/startup/ProgramWindow.h"
#include "employers/codes/PickStreet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>

namespace zenka {


namespace {

RecordWindowDecl surgeriesDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormFixdata_Rendelok");
    s.caption = QStringLiteral("Rendelők");
    s.datasetName = QStringLiteral("ZQueryFixdata_Rendelok");
    s.sql = {QStringLiteral("select *"), QStringLiteral("from fixdata_rendelok"), QStringLiteral("order by nev")};
    s.table = QStringLiteral("fixdata_rendelok");
    s.key = QStringLiteral("fixdata_rendelok_kod");
    s.fields = {{QStringLiteral("nev"), QStringLiteral("Rendelő neve")}};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Rendelő neve"), 240},
                     {QStringLiteral("telepules"), QStringLiteral("Település"), 120},
                     {QStringLiteral("terulet"), QStringLiteral("Terület"), 240},
                     {QStringLiteral("intezmenykod"), QStringLiteral("Intézménykód"), 100}};
    // The town and the street have empty captions because they follow the postcode, whose caption
    // "Címe:" serves for the whole address.
    s.editors = {
        edit("nev", "Szakrendelő neve:").named("RendeloNevDBEdit").span(2),
        edit("isz", "Címe:"),
        edit("telepules", ""),
        edit("cim", "").named("CimDBEdit").span(2),
        edit("terulet", "Beutalás helye:").span(2),
        edit("intezmenykod", "Intézménykód:"),
        maskEdit("telefon", "Telefon (xx)xxx-xx-xx:", "(99)999-99-99"),
        check("pszicho", "Pszichológiai szakrendelés"),
        check("szakrendelo", "Szakrendelő"),
    };
    s.firstEditor = QStringLiteral("nev");
    s.searchField = QStringLiteral("nev");
    s.findCapitalizeFirst = true;
    // Cancel, edit and save as in the older set; insert and delete as in the full one.
    s.routines = RoutineOptions::older();
    // These lines adjust the set that older() has just returned, so they must stay after that
    // assignment, which would otherwise overwrite them.
    s.routines.transactions.post = true;
    s.routines.transactions.remove = true;
    s.routines.deletes.reportError = true;
    s.helpTopic = 49;
    s.topBar = {.name = "PanelSelect",
                .buttons = {{.name = "SpeedButtonSelectClose", .caption = "Kilépés"},
                            {.name = "SpeedButtonSelected", .caption = "Kiválasztás"}},
                .rightButtons = {{.name = "SpeedButtonUpRoll", .hint = "Adatok szerkesztése", .icon = QStyle::SP_ArrowUp},
                                 {.name = "SpeedButtonDownroll", .hint = "Adatok kiválasztása",
                                  .icon = QStyle::SP_ArrowDown, .hidden = true}},
                .hidden = true};
    s.navigatorButtons = {{.name = "SpeedButtonUtca", .hint = "Utcanév kiválasztása", .icon = QStyle::SP_DirHomeIcon},
                          {.name = "SpeedButton1", .hint = "Intézménykód kiválasztása",
                           .icon = QStyle::SP_FileDialogDetailedView}};
    return s;
}

} // namespace

TFormFixdata_Rendelok::TFormFixdata_Rendelok(QWidget *parent) : RecordWindow(surgeriesDecl(), parent)
{
    selectBar = new SelectModeBar(*this, SelectMode, QStringLiteral("u_rendelok"));
    // The names have to match those in surgeriesDecl letter for letter, in topBar for the first
    // two and in navigatorButtons for the others. The pointers are then used by the connections
    // below.
    SpeedButtonSelected = declaredButton(QStringLiteral("SpeedButtonSelected"));
    SpeedButtonSelectClose = declaredButton(QStringLiteral("SpeedButtonSelectClose"));
    SpeedButtonUtca = declaredButton(QStringLiteral("SpeedButtonUtca"));
    pickInstitutionButton = declaredButton(QStringLiteral("SpeedButton1"));
    connect(SpeedButtonSelected, &QToolButton::clicked, this, &TFormFixdata_Rendelok::SpeedButtonSelectedClick);
    connect(SpeedButtonSelectClose, &QToolButton::clicked, this, &TFormFixdata_Rendelok::SpeedButtonSelectCloseClick);
    connect(SpeedButtonUtca, &QToolButton::clicked, this, &TFormFixdata_Rendelok::SpeedButtonUtcaClick);
    connect(pickInstitutionButton, &QToolButton::clicked, this, &TFormFixdata_Rendelok::SpeedButton1Click);
    // Outside select mode a double-click picks nothing. The mode is tested at the click and not
    // when connecting, since the same window can be shown in either mode.
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (SelectMode)
            SpeedButtonSelectedClick();
    });
    // Ties the postcode and the town of the current row to each other; both column names must be
    // those of the editors declared above.
    LinkPostcodeAndTown(dataset(), QStringLiteral("isz"), QStringLiteral("telepules"), this);
}

TFormFixdata_Rendelok::~TFormFixdata_Rendelok() = default;

void TFormFixdata_Rendelok::FormShow()
{
    // The result is reset before the window appears, so closing it without either button also
    // counts as cancelled, and a key from an earlier showing cannot be taken for a new choice.
    Cancelled = true;
    SelectedKod = 0;
    RecordWindow::FormShow();
    selectBar->FormShow();
}

void TFormFixdata_Rendelok::SpeedButtonSelectedClick()
{
    db::Query &d = dataset();
    // Nothing is chosen without a row, nor while a row is being edited: a new row might not be
    // stored yet, and its key would be of no use to the caller. The window then stays open.
    if (!d.active() || d.isEmpty() || IsEditing())
        return;
    // The key and the flag are set before close(), so they are ready when the caller goes on after
    // the showing.
    SelectedKod = d.fieldByName(QStringLiteral("fixdata_rendelok_kod")).asInteger();
    Cancelled = false;
    close();
}

void TFormFixdata_Rendelok::SpeedButtonSelectCloseClick()
{
    Cancelled = true;
    close();
}

void TFormFixdata_Rendelok::SpeedButtonUtcaClick()
{
    // The permission to edit is asked before the picker opens, so the user does not choose a
    // street that could not be written.
    if (!routines().editAllowed())
        return;
    // The focus moves to the address only after a successful pick; a cancelled one leaves it where
    // it was.
    if (PickStreet(dataset(), QStringLiteral("cim")))
        if (QWidget *cim = editor(QStringLiteral("cim")))
            cim->setFocus();
}

void TFormFixdata_Rendelok::SpeedButton1Click()
{
    if (!routines().editAllowed())
        return;
    auto *institutions = programWindow<TFormFixdata_Beutalas>();
    if (!institutions)
        return;
    // Mode and target must be set before exec, because the picker writes name, institution code
    // and field of care straight into this dataset during the showing. That is why no result is
    // read afterwards. The target is set anew at each click, as the picker window belongs to the
    // program and not to this register.
    institutions->SelectMode = true;
    institutions->Target.setDataset(&dataset());
    ui::Dialogs::current().exec(*institutions);
}

} // namespace zenka
