/*
 * Describes the list of operations and illnesses and adds a picker for the BNO code to its window.
 * surgeryDecl() supplies the declaration; the constructor then places the picker button beside the
 * code editor and sets up the print. A click runs PickBnoCode(), which lends this window's dataset
 * to the code window, so that the pick goes into the row without passing through this class.
 */
#include "employees/sheets/TFormDolgozok_Mutet.h"

#include "core/mainwindow/TFormFomenu.h"
#include "core/startup/WindowOptions.h"
#include "core/templates/EditorPanel.h"
#include "employers/codes/TFormFixdata_BNO.h"
#include "employees/RecordLayouts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TextButton.h"

#include <QLabel>
#include <QToolButton>

namespace zenka {

namespace {
EmployeeRecordDecl surgeryDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_mutet"), QStringLiteral("ZQueryDolgozo_Mutet"));
    s.name = QStringLiteral("FormDolgozok_Mutet");
    s.caption = QStringLiteral("Műtétek, betegségek");
    s.fields = {{QStringLiteral("who"), QStringLiteral("BNO")}, {QStringLiteral("nev"), QStringLiteral("Műtét, betegség")},
                {QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}};
    s.required = {QStringLiteral("dolgozo_mutet_pkod"), QStringLiteral("dolgozo_mutet_tkod"),
                  QStringLiteral("dolgozo_mutet_dkod")};
    s.gridColumns = {{QStringLiteral("who"), QStringLiteral("BNO"), 70},
                     {QStringLiteral("nev"), QStringLiteral("Műtét, betegség"), 320},
                     {QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    // The code first, with the picker button right of it.
    s.editors = {edit("who", "BNO:").named("DBEditWho").minWidth(80), edit("nev", "Műtét, betegség:").minWidth(320).span(2),
                 memo("megjegyzes", "Megjegyzés:", 3).span(2), dateEdit("datum_kelt", "Dátum:")};
    s.firstEditor = QStringLiteral("nev");
    s.printTitle = QStringLiteral("Műtétek, betegségek");
    return s;
}
} // namespace

TFormDolgozok_Mutet::TFormDolgozok_Mutet(QWidget *parent) : EmployeeRecordWindow(surgeryDecl(), parent)
{
    // The editor is looked up by its column name, not by the widget name DBEditWho given in the
    // declaration.
    QWidget *code = editor(QStringLiteral("who"));
    NyilvSpeedButton = ui::textButton(PanelAlap, QStringLiteral("NyilvSpeedButton"), QStringLiteral("..."),
                                      QStringLiteral("BNO kód kiválasztása"));
    AddBesideEditor(PanelAlap, code, NyilvSpeedButton);
    // Tab runs from the code to the button and on to the name. The button is created after the
    // declared editors, so without these two calls it would come later in the order.
    setTabOrder(code, NyilvSpeedButton);
    setTabOrder(NyilvSpeedButton, editor(QStringLiteral("nev")));
    // No edit guard: the pick works on a saved row and on one being edited.
    connect(NyilvSpeedButton, &QToolButton::clicked, this, &TFormDolgozok_Mutet::PickBnoCode);

    PrintOperationLines(detailBand(), printRows(), RecordPage.bandWidth());
}

void TFormDolgozok_Mutet::PickBnoCode()
{
    // Without a picker window there is nothing to open, and the row stays as it was.
    auto *picker = programWindow<TFormFixdata_BNO>();
    if (!picker)
        return;
    setSelectMode(picker, true);
    picker->Target.setDataset(&dataset());
    // Set just for this dialog and cleared after exec() returns. The picker is not created here,
    // so a flag left on could still be set at its next use.
    picker->Target.insertsIntoEmptyList = true;
    ui::Dialogs::current().exec(*picker);
    picker->Target.insertsIntoEmptyList = false;
}

} // namespace zenka
