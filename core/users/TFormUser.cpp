/*
 * Maintains the users in zenka_user, with their group, password and rights. userDecl describes the
 * list, editors and commands to RecordWindow, and the constructor hangs this window's own rules on
 * the dataset's events. FirstUser carries one fact from the insert to the save: that the list was
 * empty. beforeSave then settles the superuser flag, the rights, the group key and the password
 * before the row is written. ApplySuperuserLock shows the matching restrictions on screen whenever
 * the row or its state changes.
 */
#include "core/users/TFormUser.h"

#include "core/AppSettings.h"

#include "core/TDM.h"
#include "core/mainwindow/TFormFomenu.h"
#include "core/templates/TemplateTexts.h"
#include "core/users/CurrentUser.h"
#include "core/users/PasswordField.h"
#include "core/users/TFormUser_Group.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiErrors.h"

#include <QDate>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace zenka {

namespace {

const QString kSuperuser = QStringLiteral("superuser");
const QString kWarningTitle = QStringLiteral("Figyelmeztetés a felhasználónak!");

// Ties a check box caption to its boolean column in zenka_user. Both are UTF-8 literals and are
// converted with fromUtf8 where they are used.
struct RightBox {
    const char *caption;
    const char *column;
};

// This table feeds the check boxes in userDecl and the list in RightColumns. A new entry therefore
// gets its box, the superuser lock and the forced value at save together, but its column must
// exist in zenka_user.
const RightBox kRights[] = {
    {"Partner felvétele", "u_partner"},
    {"Dolgozó felvétele", "u_dolgozo"},
    {"Vegyianyagok felvétele", "u_vegyi"},
    {"Egyénivédőeszközök felvétele", "u_egyeniv"},
    {"Rendelők felvétele", "u_rendelok"},
    {"Felmérések felvétele", "u_kockazat"},
    {"Utcanevek felvétele", "u_utcanev"},
    {"Tulajdonos adatainak felvétele", "u_tulajdonos"},
    {"Naptár használata", "u_naptar"},
    {"Statisztikai adatok gyüjtése", "u_statisztika"},
    {"Páciensek felvétele", "u_paciens"},
    {"Egyéb adatok felvétele", "u_egyeb"},
};
// Shown in a group box of its own, but handled like kRights everywhere else, because RightColumns
// joins the two tables.
const RightBox kSecurityRights[] = {
    {"Adatok importálása", "u_import"},
    {"ZENKA adatbázis importálása", "u_zenkaimport"},
    {"Biztonsági mentés végzése", "u_backup"},
    {"Felhasználók karbantartása", "u_user"},
    {"Tesztlabor használata", "u_teszt"},
};
// Rights without a check box.
const char *const kHiddenRights[] = {"u_feor", "u_teaor", "u_alairas"};
// The display options the first user of an empty list starts with; a
// superuser's later saves leave his own choices (and the logged-in flag,
// which only the login writes) as they are.
const char *const kFirstUserOptions[] = {"naptarki", "dolgozo_kilepett", "alairas_van", "kelthely_van"};

// Names given here are used again by the constructor: SpeedButton13 to find the declared button,
// ZQueryUser_Group as the combo's list, and the column names to fetch the editors.
RecordWindowDecl userDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormUser");
    s.caption = QStringLiteral("Adminisztrátor - Felhasználók karbantartása");
    s.datasetName = QStringLiteral("ZQueryFelhasznalo");
    s.sql = {QStringLiteral("SELECT *"), QStringLiteral("FROM zenka_user"), QStringLiteral("order by superuser, nev")};
    s.table = QStringLiteral("zenka_user");
    s.key = QStringLiteral("user_kod");
    s.paged = false;
    s.fields = {{"user_gkod", {}, true, 0, 0},
                {"superuser", {}, true, 0, 0},
                {"felhasznalo", "Belépési név", true, 0, -1},
                {"jelszo", "Jelszó", true, 0, -1},
                {"nev", "Felhasználó neve", true, 0, -1},
                {"group_name", "Csoport", true, 0, -1}};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Felhasználó neve"), 260},
                     {QStringLiteral("group_name"), QStringLiteral("Csoport"), 150}};
    s.editors = {
        edit("nev", "Felhasználó neve:").named("DBEditNev"),
        edit("felhasznalo", "Belépési név:").named("DBEditUser"),
        password("jelszo", "Jelszó:").named("DBEditPassword"),
        lookupCombo("group_name", "Felhasználói csoport:", "ZQueryUser_Group", "group_name", "group_name")
            .named("DBLookupComboBox1"),
    };
    EditorGroupDecl rights{QStringLiteral("GroupBoxJogok"), QString(), {}, 3};
    for (const RightBox &r : kRights)
        rights.editors.push_back(check(QString::fromUtf8(r.column), QString::fromUtf8(r.caption)));
    EditorGroupDecl security{QStringLiteral("GroupBoxBiztonsag"), QStringLiteral(" Biztonsági elemek elérése "), {}, 3};
    for (const RightBox &r : kSecurityRights)
        security.editors.push_back(check(QString::fromUtf8(r.column), QString::fromUtf8(r.caption)));
    s.editorGroups = {rights, security};
    s.firstEditor = QStringLiteral("nev");
    s.besideGrid = {.name = "PanelInfo", .colorBgr = 0x00E1FFFF, .alignTop = true};
    s.navigatorButtons = {{.name = "SpeedButton13", .caption = "Csoport", .hint = "Felhasználói csoport felvétele",
                           .icon = QStyle::SP_FileDialogNewFolder}};
    s.routines = RoutineOptions::full();
    s.routines.transactions.remove = false;
    s.helpTopic = 352;
    return s;
}

} // namespace

// Built once, on the first call, so the returned reference stays valid. It holds the 12 columns of
// kRights followed by the 5 of kSecurityRights. The hidden rights are not in it, since they have
// no box to lock or tick; beforeSave sets them separately.
const QStringList &TFormUser::RightColumns()
{
    static const QStringList columns = [] {
        QStringList l;
        for (const RightBox &r : kRights)
            l << QString::fromUtf8(r.column);
        for (const RightBox &r : kSecurityRights)
            l << QString::fromUtf8(r.column);
        return l;
    }();
    return columns;
}

TFormUser::TFormUser(QWidget *parent) : RecordWindow(userDecl(), parent)
{
    // The group combo declared in userDecl refers to its list by this object name, so the two must
    // stay equal.
    ZQueryUser_Group.setObjectName(QStringLiteral("ZQueryUser_Group"));
    ZQueryUser_Group.setConnection(dataset().connection());
    ZQueryUser_Group.readOnly = true;
    ZQueryUser_Group.sql = {QStringLiteral("SELECT *"), QStringLiteral("FROM zenka_user_group"),
                            QStringLiteral("order by group_name")};
    addDataset(&ZQueryUser_Group);

    // This window's navigator words its two list commands shorter.
    SpeedButtonInsert->setText(QStringLiteral("Új <Ins>"));
    SpeedButtonDelete->setText(QStringLiteral("Törlés <Del>"));
    DBEditNev = editor(QStringLiteral("nev"));
    DBEditUser = editor(QStringLiteral("felhasznalo"));
    DBEditPassword = editor(QStringLiteral("jelszo"));
    newGroupButton = declaredButton(QStringLiteral("SpeedButton13"));
    connect(newGroupButton, &QToolButton::clicked, this, &TFormUser::SpeedButton13Click);
    // A new password replaces the stored one whole.
    SelectWholeOnFocus(DBEditPassword);

    auto *info = new QLabel(QStringLiteral("Felhasználók létrehozása a hálózaton belül történő azonosítás végett\n\n"
                                           "Kötelezően meg kell adni a felhasználó nevét, bejelentkezési nevét és "
                                           "jelszavát!"),
                            besideGrid());
    info->setObjectName(QStringLiteral("LabelInfo"));
    info->setWordWrap(true);
    info->setMaximumWidth(260);
    besideGrid()->layout()->addWidget(info);

    db::Query &d = dataset();
    // Emptiness is tested before the insert, while the new row is not yet in the list. Once set,
    // the flag survives further inserts until beforeSave or FormShow clears it.
    d.beforeInsert.add([this](db::Dataset &ds) { FirstUser = FirstUser || ds.isEmpty(); }, this);
    // Gives each boolean column a definite false, display options included, so that a box left
    // untouched is saved as false and not as null. It also makes a new row start as no superuser.
    d.afterInsert.add(
        [](db::Dataset &ds) {
            for (int i = 0; i < ds.fieldCount(); ++i)
                if (ds.fieldAt(i).dataType() == db::FieldType::Boolean)
                    ds.fieldAt(i).setValue(false);
        },
        this);
    d.beforePost.add([this](db::Dataset &ds) { beforeSave(ds); }, this);
    // Two refusals, each ending in abortOperation so that the delete does not go on: first the
    // superuser rows, then the row of the login in use.
    d.beforeDelete.add(
        [](db::Dataset &ds) {
            if (ds.fieldByName(kSuperuser).asBoolean()) {
                ui::showWarning(QStringLiteral("Az admint nem lehet törölni!"), kWarningTitle);
                db::abortOperation();
            }
            // The row of the login in use stays while it is in use.
            const QString login = ds.fieldByName(QStringLiteral("felhasznalo")).asString();
            // Case is ignored, so a stored "Nurse" matches a current login "nurse". A row with an
            // empty login skips the comparison, otherwise it would match an empty current login.
            if (!login.isEmpty() && login.compare(AppSettings().CurrentUser, Qt::CaseInsensitive) == 0) {
                ui::showWarning(QStringLiteral("A bejelentkezett felhasználó nem törölhető!"), kWarningTitle);
                db::abortOperation();
            }
        },
        this);
    // The lock depends on the current row, on the insert state and on the loaded rows, so all
    // three signals lead to the same method.
    connect(&d, &db::Dataset::rowChanged, this, &TFormUser::ApplySuperuserLock);
    connect(&d, &db::Dataset::stateChanged, this, &TFormUser::ApplySuperuserLock);
    connect(&d, &db::Dataset::rowsReset, this, &TFormUser::ApplySuperuserLock);

    // Choosing a group in the combo stores its key too.
    d.afterOpen.add(
        [this](db::Dataset &ds) {
            // The key is copied only while the group list stands on the row with the very name
            // just set. For any other text the group list's current row says nothing about the
            // name, and user_gkod is left alone.
            ds.fieldByName(QStringLiteral("group_name")).onChange = [this](db::Field &f) {
                if (ZQueryUser_Group.active() && !f.isNull()
                    && ZQueryUser_Group.fieldByName(QStringLiteral("group_name")).asString() == f.asString())
                    f.dataset().fieldByName(QStringLiteral("user_gkod"))
                        .setValue(ZQueryUser_Group.fieldByName(QStringLiteral("user_group_kod")).value());
            };
        },
        this);

    routines().saveRefused.add(
        [](const std::exception &e) {
            const auto *error = dynamic_cast<const db::DbError *>(&e);
            // 23505 is PostgreSQL's SQLSTATE for a unique violation. Other errors return false and
            // are not answered here.
            if (!error || error->sqlState != QLatin1String("23505"))
                return false;
            ui::showMessage(QStringLiteral("Ilyen felhasználói név már létezik!"));
            return true;
        },
        this);
    // The saved row may be that of the logged-in user, so the shared copy is opened again before
    // work goes on in the name edit.
    routines().afterSave.add(
        [this] {
            ReopenCurrentUser();
            DBEditNev->setFocus(Qt::OtherFocusReason);
        },
        this);
}

// A flag left by an insert that was never saved is cleared first. The groups are read before the
// base class shows the users, so that the combo has its list when the first row appears.
void TFormUser::FormShow()
{
    FirstUser = false;
    ui::guarded([this] {
        ZQueryUser_Group.close();
        ZQueryUser_Group.open();
    });
    RecordWindow::FormShow();
    ApplySuperuserLock();
    ui::guarded([] { LocateCurrentUser(); });
}

// Sets each control both ways, because the same editors serve one row after another. A row being
// inserted is not locked even if its superuser flag is set, so its login name and password can be
// typed.
void TFormUser::ApplySuperuserLock()
{
    db::Query &d = dataset();
    const bool superRow = d.active() && !d.isEmpty() && d.fieldByName(kSuperuser).asBoolean()
                          && d.state() != db::DatasetState::Insert;
    // A superuser may use every command whatever his row stores: his boxes
    // show them all ticked (shown only, nothing is written).
    for (const QString &column : RightColumns())
        if (auto *box = editorAs<ui::DBCheckBox>(column)) {
            box->setEnabled(!superRow);
            if (superRow) {
                // The tick is for display only. Without the blocker, setChecked would emit the
                // box's signals as if the user had changed the right.
                const QSignalBlocker block(box);
                box->setChecked(true);
            } else {
                // Takes the field's real value again; otherwise the ticks forced for a superuser
                // would still show on the next ordinary row.
                box->refresh();
            }
        }
    DBEditUser->setEnabled(!superRow);
    // Only a superuser changes a superuser's password.
    bool lockPassword = false;
    // The logged-in user's flag is asked for on superuser rows only. beforeSave makes the same
    // check again when the row is posted, so the disabled edit is not the sole barrier.
    if (superRow)
        ui::guarded([&] { lockPassword = !CurrentUserFlag(kSuperuser); });
    DBEditPassword->setEnabled(!lockPassword);
}

// Runs before each post, with the refusal over the password ahead of the first field written.
// abortOperation does not return, so the steps after a refusal are skipped.
void TFormUser::beforeSave(db::Dataset &d)
{
    // The old value counts as well as the new one. If the flag was true and the edit made it
    // false, the row is still treated as a superuser's and the flag is set back to true below.
    const bool superRow = d.fieldByName(kSuperuser).oldValue().toBool() || d.fieldByName(kSuperuser).asBoolean();
    if (superRow && d.state() != db::DatasetState::Insert && PasswordChanged(d) && !CurrentUserFlag(kSuperuser)) {
        ui::showWarning(QStringLiteral("Szuperfelhasználó jelszavát csak szuperfelhasználó változtathatja meg!"),
                        kWarningTitle);
        db::abortOperation();
    }
    // The first user of an empty list gets the superuser flag, the 17 rights with boxes, the 3
    // hidden ones and the 4 starting options. An existing superuser gets the same without the
    // options. For others the rights stay as ticked.
    if (FirstUser || superRow) {
        // A superuser has every right.
        d.fieldByName(kSuperuser).setValue(true);
        for (const QString &column : RightColumns())
            d.fieldByName(column).setValue(true);
        for (const char *column : kHiddenRights)
            d.fieldByName(QString::fromLatin1(column)).setValue(true);
        if (FirstUser)
            for (const char *column : kFirstUserOptions)
                d.fieldByName(QString::fromLatin1(column)).setValue(true);
    } else {
        // Reached only when neither the old nor the new flag is true, so its effect is to turn a
        // null into a stored false.
        d.fieldByName(kSuperuser).setValue(false);
    }
    // Cleared even though the group check below can still refuse the post. A repeated save of the
    // same row finds superuser already true, so it takes the superuser branch again, and the
    // starting options were set in the first pass.
    FirstUser = false;
    // The group's key follows its name (typed rows and imported names too).
    db::Field &groupKey = d.fieldByName(QStringLiteral("user_gkod"));
    // Only a null key is looked up, as in a new row until the combo's handler has stored one. A
    // closed group list or an unknown name ends in the required-field warning for the group, and
    // the row is not saved.
    if (groupKey.isNull()) {
        const QString group = d.fieldByName(QStringLiteral("group_name")).asString();
        if (!ZQueryUser_Group.active() || !ZQueryUser_Group.locate(QStringLiteral("group_name"), group)) {
            ui::showWarning(RequiredFieldText(QStringLiteral("Csoport")), kUserWarningTitle);
            db::abortOperation();
        }
        groupKey.setValue(ZQueryUser_Group.fieldByName(QStringLiteral("user_group_kod")).value());
    }
    // Set for new rows only, so later edits keep the date on which the user was added.
    if (d.state() == db::DatasetState::Insert)
        d.fieldByName(QStringLiteral("datum")).setAsDate(QDate::currentDate());
    // Placed after the checks that can abort, so a refused save leaves the password in the edit as
    // it was typed.
    HashTypedPassword(d);
}

// Prefers the program's own group window if there is one. Otherwise a private one is made on first
// use and kept for later clicks; this window is its Qt parent and so deletes it.
TFormUser_Group *TFormUser::groupWindow()
{
    if (auto *w = programWindow<TFormUser_Group>())
        return w;
    if (!ownGroupWindow_)
        ownGroupWindow_ = new TFormUser_Group(this);
    return ownGroupWindow_;
}

// The flag starts as false, so the group window opens only after a check that completed with yes;
// in other cases the click has no effect. The group list is read again afterwards, because both
// the combo and the key lookup in beforeSave use it.
void TFormUser::SpeedButton13Click()
{
    bool allowed = false;
    ui::guarded([&] { allowed = CurrentUserFlag(kSuperuser); });
    if (!allowed)
        return;
    ui::Dialogs::current().exec(*groupWindow());
    ui::guarded([this] {
        ZQueryUser_Group.close();
        ZQueryUser_Group.open();
    });
}

} // namespace zenka
