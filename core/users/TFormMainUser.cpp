/*
 * Edits the single zenka_user row whose felhasznalo equals the login held in AppSettings. The
 * constructor builds the query, editors and buttons but reads nothing; FormShow binds the login
 * and opens the row, and the town list is open only between FormShow and FormClose. A post first
 * passes through HashTypedPassword and the audit stamping, and refreshSharedCopy then brings the
 * saved values into the data module's ZQueryUser. DoCancel and Refresh both depend on whether the
 * row is being edited, and rowStateChanged shows that state on the refresh button.
 */
#include "core/users/TFormMainUser.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/controls/PlaceOfIssueEdit.h"
#include "core/templates/TypedRows.h"
#include "core/users/CurrentUser.h"
#include "core/users/PasswordField.h"
#include "platform/ui/Colors.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/NavigatorBar.h"
#include "platform/ui/UiErrors.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// The column names are also the keys by which the constructor fetches single editors again: nev,
// jelszo and alairas_antsz. Changing one of these here means changing its lookup there.
std::vector<EditorDecl> profileEditors()
{
    using namespace editors;
    return {
        edit("nev", "Felhasználó neve:").named("DBEditNev"),
        edit("alairas_nev", "Aláírás:").named("DBEditAlairas"),
        infoLabel("felhasznalo", "Belépési név:").named("DBInfoLabelUser"),
        infoLabel("group_name", "Felhasználói csoport:").named("DBInfoLabelGroup"),
        password("jelszo", "Jelszó:").named("DBEditPassword"),
        edit("alairas_pecsetszam", "Pecsétszám:").named("DBEditPecsetszam"),
        edit("alairas_beosztas", "Beosztása:").named("DBEditBeosztas"),
        edit("alairas_antsz", "Kilencjegyű azonosító:").named("DBEditAntsz"),
        check("kelthely_van", "Kelthely alkalmazása").named("DBCheckBoxKelthely"),
        check("alairas_van", "Aláírás alkalmazása").named("DBCheckBoxAlairas"),
        check("naptarki", "Naptár kikapcsolása").named("DBCheckBoxNaptar"),
        check("dolgozo_kilepett", "Kilépett dolgozók szűrése").named("DBCheckBoxDolgozo"),
        check("partner_kilepett", "Kiléptetett partnerek szűrése").named("DBCheckBoxPartner"),
        check("pecsetszam_van", "Pecsétszám az aláírásoknál").named("DBCheckBoxPecsetszam"),
    };
}

} // namespace

TFormMainUser::TFormMainUser(QWidget *parent) : SingleRowEditor(parent)
{
    setObjectName(QStringLiteral("FormMainUser"));
    setWindowTitle(QStringLiteral("Felhasználó adatai"));

    ZQueryMainUser.setObjectName(QStringLiteral("ZQueryMainUser"));
    // The window can be built without a data module; the query then gets no connection here, and
    // DM() is first needed by the post handler and the refreshes.
    if (hasDM())
        ZQueryMainUser.setConnection(&DM().ZConnection);
    ZQueryMainUser.sql = {QStringLiteral("SELECT *"), QStringLiteral("FROM zenka_user"),
                          QStringLiteral("WHERE (felhasznalo=:fh)"), QStringLiteral("order by superuser, nev")};
    ZQueryMainUser.declareField({"nev", "Felhasználó neve", true, 0, -1});
    ZQueryMainUser.declareField({"felhasznalo", "Belépési név", true, 0, -1});
    ZQueryMainUser.declareField({"jelszo", "Jelszó", true, 0, -1});
    ZQueryMainUser.declareField({"group_name", "Felhasználói csoport", true, 0, -1});
    ZQueryMainUser.declareField({"user_gkod", {}, true, 0, 0});
    ZQueryMainUser.declareField({"superuser", {}, true, 0, 0});
    // Both handlers change the row just before it is written: the typed password is replaced
    // first, and the audit fields are stamped by the handler added with addLast.
    ZQueryMainUser.beforePost.add([](db::Dataset &d) { HashTypedPassword(d); }, this);
    ZQueryMainUser.beforePost.addLast([](db::Dataset &d) { DM().StampAuditFields(d); }, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    PanelColor = new QFrame(this);
    PanelColor->setObjectName(QStringLiteral("PanelColor"));
    column->addWidget(PanelColor, 1);
    auto *panelColumn = new QVBoxLayout(PanelColor);
    auto *fields = new QWidget(PanelColor);
    panelColumn->addWidget(fields);
    editors_ = LayoutEditors(fields, profileEditors(), ZQueryMainUser, 2);
    DBEditNev = editors_.editor(QStringLiteral("nev"));
    DBEditPassword = editors_.editor(QStringLiteral("jelszo"));
    SelectWholeOnFocus(DBEditPassword);

    // The place of issue with its town list.
    auto *placeRow = new QGridLayout;
    placeRow->addWidget(new QLabel(QStringLiteral("Kelt hely:"), PanelColor), 0, 0);
    KeltHely = new PlaceOfIssueEdit(QStringLiteral("DBEditKeltHely"), QStringLiteral("DBGridHelyseg2"), PanelColor);
    KeltHely->bind(&ZQueryMainUser);
    placeRow->addWidget(KeltHely, 0, 1);
    placeRow->setColumnStretch(1, 1);
    panelColumn->addLayout(placeRow);
    panelColumn->addStretch(1);
    // Tab order: the place of issue after the signature fields.
    setTabOrder(editors_.editor(QStringLiteral("alairas_antsz")), KeltHely->edit);

    DBNavColor = new ui::NavigatorBar(this);
    DBNavColor->setObjectName(QStringLiteral("DBNavColor"));
    SpeedButtonCancel = DBNavColor->addButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Mégsem <Esc>"));
    SpeedButtonPost = DBNavColor->addButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    SpeedButtonHelp = DBNavColor->addButton(QStringLiteral("SpeedButtonHelp"), {},
                                            QStringLiteral("Segítség a programhoz"), QStyle::SP_MessageBoxQuestion);
    DBNavColor->addStretch();
    SpeedButton_Refresh = DBNavColor->addButton(QStringLiteral("SpeedButton_Refresh"), {},
                                                QStringLiteral("Tábla frissítése"), QStyle::SP_BrowserReload);
    column->addWidget(DBNavColor);
    connect(SpeedButtonCancel, &QToolButton::clicked, this, &TFormMainUser::DoCancel);
    connect(SpeedButton_Refresh, &QToolButton::clicked, this, &TFormMainUser::Refresh);

    // Cancel and Refresh are connected above, while the post button is handed to the base class
    // together with the row and the name edit it starts from.
    editsRow(ZQueryMainUser, DBEditNev, SpeedButtonPost);
    keys->bind(Qt::Key_Escape, [this] { DoCancel(); });
    resize(640, 420);
}

// The query is closed before fh is set, so each showing reads the row of the login that is current
// then, not that of an earlier showing.
void TFormMainUser::FormShow()
{
    applySettingsColors(PanelColor, DBNavColor);
    LocateCurrentUser();
    ZQueryMainUser.close();
    ZQueryMainUser.setParam(QStringLiteral("fh"), AppSettings().CurrentUser);
    ZQueryMainUser.open();
    KeltHely->openTowns();
    DBEditNev->setFocus(Qt::OtherFocusReason);
}

void TFormMainUser::FormClose()
{
    KeltHely->closeTowns();
    SingleRowEditor::FormClose();
}

// Focus and edit state are read first, because dropping the typed values can change both. If
// dropTypedValues refuses, the window stays as it is. For example, Esc in a changed password edit
// drops the text, goes back to the name edit and reads the row again; a second Esc there closes
// the window.
void TFormMainUser::DoCancel()
{
    const bool inName = focusWidget() == DBEditNev;
    const bool editing = ZQueryMainUser.isEditing();
    if (!dropTypedValues())
        return;
    if (inName) {
        close();
        return;
    }
    focusFirstEditor();
    // Refresh does nothing while the row is in edit, so this reread relies on dropTypedValues
    // having ended the edit.
    if (editing)
        Refresh();
}

// A closed ZQueryUser is not opened by the refresh step. LocateCurrentUser comes after it, because
// reading the rows again can leave the cursor on another user.
void TFormMainUser::refreshSharedCopy()
{
    if (DM().ZQueryUser.active())
        DM().ZQueryUser.refresh();
    LocateCurrentUser();
}

// Closing the query during an edit would lose the typed values, hence the early return. The fh
// parameter set by FormShow still holds, so the same login's row is read.
void TFormMainUser::Refresh()
{
    if (ZQueryMainUser.isEditing())
        return;
    ui::guarded([this] {
        ZQueryMainUser.close();
        ZQueryMainUser.open();
    });
}

// Follows the condition Refresh itself tests, so the button is enabled just when a click would
// have an effect.
void TFormMainUser::rowStateChanged() { SpeedButton_Refresh->setEnabled(!ZQueryMainUser.isEditing()); }

} // namespace zenka
