/*
 * Edits a single database row on two pages, whose fields come from the declaration lists at the
 * top. The window works on a query of its own, separate from the shared one in DM(), so unfinished
 * typing does not show up elsewhere. The constructor prepares the query, lays out the editors and
 * gives the row, the first editor and the save button to the base class through editsRow().
 * FormShow() reads the row afresh and begins a new one if the table is empty. refreshSharedCopy()
 * reloads the shared query from the database.
 */
#include "core/owner/TFormTulajdonos.h"

#include "core/TDM.h"
#include "core/controls/PostcodeTownLookup.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/UiErrors.h"

#include <QDate>
#include <QLabel>
#include <QScopeGuard>
#include <QToolButton>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zenka {

namespace {

const QString kPhoneMask = QStringLiteral("(99)999-99-99");
const QString kTaxMask = QStringLiteral("99999999-9-99");
const QString kPostcode = QStringLiteral("isz");
const QString kTown = QStringLiteral("telepules");

// The first string of each entry is the column name, and the constructor finds editors by it.
// Renaming "nev", "telepules" or "antszengedely" here must be matched in those lookups.
std::vector<EditorDecl> ownerEditors()
{
    using namespace editors;
    return {
        edit("nev", "Név:").named("DBEditNev").span(2),
        // One caption before postcode, town and street.
        edit("isz", "Cím:").named("DBEditIsz"),
        edit("telepules", "").named("DBEditTelepules"),
        edit("cim", "").named("DBEditCim").span(2),
        maskEdit("telefon", "Telefon:", kPhoneMask).named("DBEditTelefon"),
        maskEdit("fax", "Fax:", kPhoneMask).named("DBEditFax"),
        maskEdit("adoszam", "Adószám:", kTaxMask).named("DBEditAdoszam"),
        edit("email", "Email:").named("DBEditEmail"),
        edit("kapcsolat", "Kapcsolattartó:").named("DBEditKapcsolat"),
        edit("bankszamla", "Bankszámlasz.:").named("DBEditBankszamla"),
        edit("cegjegyzek", "Cégjegyzékszám:").named("DBEditCegjegyzek"),
        edit("antszengedely", "ANTSZ engedély szám:").named("DBEditAntsz"),
    };
}

std::vector<EditorDecl> statisticsEditors()
{
    using namespace editors;
    // Two groups share one list: the first caption of each group also carries its heading, for the
    // doctors at "alk_o_fo" and for other staff at "alk_e_apolo". Moving either entry would move
    // the heading with it.
    return {
        edit("alk_o_fo", "Orvosok száma: Főállású:"),
        edit("alk_o_resz", "Részállású:"),
        edit("alk_o_egyeb", "Egyéb:"),
        edit("alk_o_kuzorv", "Kizárólag üzemorvosi tevékenységet folytató:"),
        edit("alk_o_etev", "Egyéb tevékenységet is folytató:"),
        edit("alk_o_uszak", "Üzemorvostan szakképesítéssel rendelkező:"),
        edit("alk_e_apolo", "Egyéb személyek száma: Ápolók:"),
        edit("alk_e_egyeb", "Alkalmazott egyéb személyek:"),
        edit("alk_e_diplomas", "Egyéb diplomás:"),
        edit("alk_e_szakapolo", "Szakképzett fogl-eü. ápoló:"),
        edit("alk_e_egyebszak", "Egyéb szakdolgozó:"),
    };
}

} // namespace

TFormTulajdonos::TFormTulajdonos(QWidget *parent) : SingleRowEditor(parent)
{
    setObjectName(QStringLiteral("FormTulajdonos"));
    setWindowTitle(QStringLiteral("Tulajdonos"));

    ZQueryTulajdonos.setObjectName(QStringLiteral("ZQueryTulajdonos"));
    // The window can be built without the data module, but FormShow() uses DM() without asking and
    // needs it.
    if (hasDM())
        ZQueryTulajdonos.setConnection(&DM().ZConnection);
    SetUpOwnerQuery(ZQueryTulajdonos);
    ZQueryTulajdonos.declareField({"nev", "Név", true, 0, -1});
    // Runs before each post, so the stamped fields go out in the same write as the user's changes.
    ZQueryTulajdonos.beforePost.addLast([](db::Dataset &d) { DM().StampAuditFields(d); }, this);
    // Tied to opening because FormShow() closes and reopens the query at each showing; the watch
    // is set up again each time.
    ZQueryTulajdonos.afterOpen.add([](db::Dataset &d) { WatchPostcodeAndTown(d, kPostcode, kTown); }, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PanelColor = new QFrame(this);
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    column->addWidget(PanelColor, 1);
    auto *panelColumn = new QVBoxLayout(PanelColor);
    pages = new ui::PageControl(PanelColor);
    pages->setObjectName(QStringLiteral("PageControl1"));
    panelColumn->addWidget(pages);
    auto *ownerPage = new QWidget(pages);
    ownerPage->setObjectName(QStringLiteral("TabSheetTulajdonos"));
    ownerEditors_ = LayoutEditors(ownerPage, ownerEditors(), ZQueryTulajdonos, 2);
    pages->addTab(ownerPage, QStringLiteral("Tulajdonos adatai"));
    auto *statisticsPage = new QWidget(pages);
    statisticsPage->setObjectName(QStringLiteral("TabSheetStatisztika"));
    statisticsEditors_ = LayoutEditors(statisticsPage, statisticsEditors(), ZQueryTulajdonos, 1);
    pages->addTab(statisticsPage, QStringLiteral("Statisztikai adatok"));
    // The licence number is kept but not shown.
    for (QWidget *w : {ownerEditors_.editor(QStringLiteral("antszengedely")),
                       static_cast<QWidget *>(ownerEditors_.captions.value(QStringLiteral("antszengedely")))})
        if (w)
            w->hide();
    // Must be set before editsRow() below; FormShow() and focusFirstEditor() use it as well.
    DBEditNev = ownerEditors_.editor(QStringLiteral("nev"));
    SelectFilledTownOnEntry(qobject_cast<QLineEdit *>(ownerEditors_.editor(kTown)), ZQueryTulajdonos, kTown);

    DBNavColor = new ui::NavigatorBar(this);
    DBNavColor->setObjectName(QStringLiteral("DBNavColor"));
    SpeedButtonPost = DBNavColor->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonExit = DBNavColor->addButton(QStringLiteral("SpeedButtonExit"), QStringLiteral("Kilépés <Esc>"));
    DBNavColor->addStretch();
    SpeedButtonHelp = DBNavColor->addButton(QStringLiteral("SpeedButtonHelp"), {},
                                            QStringLiteral("Segítség a programhoz"), QStyle::SP_MessageBoxQuestion);
    column->addWidget(DBNavColor);
    editsRow(ZQueryTulajdonos, DBEditNev, SpeedButtonPost);
    // The button and Esc take the same route through DoExit(), so both go through the closing
    // procedure.
    connect(SpeedButtonExit, &QToolButton::clicked, this, &TFormTulajdonos::DoExit);
    bindHelpButton(SpeedButtonHelp, 31);
    keys->bind(Qt::Key_Escape, [this] { DoExit(); });
    resize(640, 420);
}

void TFormTulajdonos::FormShow()
{
    applySettingsColors(PanelColor, DBNavColor);
    // Closing first forces a new read, so nothing from an earlier showing remains and changes
    // saved elsewhere appear.
    ZQueryTulajdonos.close();
    ZQueryTulajdonos.open();
    if (ZQueryTulajdonos.isEmpty()) {
        // No owner row yet: the window makes it when saved.
        ZQueryTulajdonos.append();
        // Neither column has an editor in this window, so a new row gets its starting values here:
        // number 1 and today's date. An existing row keeps its own.
        ZQueryTulajdonos.fieldByName(QStringLiteral("naploszam")).setAsInteger(1);
        ZQueryTulajdonos.fieldByName(QStringLiteral("naplodatum")).setAsDate(QDate::currentDate());
    }
    db::Query &shared = DM().ZQueryTulajdonos;
    if (!shared.active())
        shared.open();
    // The page comes first: the name editor cannot take the focus while the statistics page covers
    // it.
    pages->setCurrentIndex(0);
    DBEditNev->setFocus(Qt::OtherFocusReason);
}

void TFormTulajdonos::focusFirstEditor()
{
    // The user may be on the statistics page, so the page holding the name editor is brought
    // forward before the focus is set.
    pages->setCurrentIndex(0);
    DBEditNev->setFocus(Qt::OtherFocusReason);
}

void TFormTulajdonos::refreshSharedCopy()
{
    // This window writes through its own query, so the shared one keeps the old values until it is
    // read again.
    DM().ZQueryTulajdonos.close();
    DM().ZQueryTulajdonos.open();
}

// Closing asks first when the user typed into the row; hiding drops it.
void TFormTulajdonos::DoExit() { close(); }

} // namespace zenka
