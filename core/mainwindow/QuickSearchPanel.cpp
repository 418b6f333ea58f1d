/*
 * Finds an employee as the user types and opens the register on the one double-clicked. reload()
 * must run first: it connects the three queries, picks the list's SQL for the logged-in user and
 * opens it; until then a search or a double click ends early because ZQueryDolgozo is not active.
 * Each change of the edit reaches EditFindChange(), which shows or hides the grid and moves the
 * query to the match. A double click lends the employee's partner and site to the user's record
 * and to programState() while openRegister runs, then puts the user's own back.
 */
#include "core/mainwindow/QuickSearchPanel.h"
#include "core/login/Rights.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/controls/NameEdit.h"
#include "core/TextRoutines.h"
#include "core/mainwindow/StatusBarNames.h"
#include "core/users/CurrentUser.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {
// Compared with the whole statusz value of a row, so the spelling must be exactly the one stored
// in the database.
const QString kExited = QStringLiteral("Kilépett");
const QString kAway = QStringLiteral("Ideiglenesen távol");
// In a Qt input mask each 9 is a required digit, and the part after the semicolon is the character
// shown for a blank. EditFindChange() looks for that same underscore, so the two must change
// together.
const QString kTajMask = QStringLiteral("999-999-999;_");
} // namespace

QStringList QuickSearchPanel::EmployeeSql(const QString &login, bool patients)
{
    // This text has no :usergroup parameter, which is why reload() asks for the parameter before
    // setting it. The patients flag changes nothing here, as no row is left out.
    if (login == QLatin1String("admin"))
        return {QStringLiteral("select * "), QStringLiteral("from dolgozo"), QStringLiteral("order by nev")};
    // The where clause has a single condition, so the patients' "or" can follow it without
    // brackets. A further "and" condition would need them, or it would bind to only one side of
    // the "or".
    QStringList sql{QStringLiteral("select * "), QStringLiteral("from dolgozo"),
                    QStringLiteral("where dolgozo_pkod in (select partner_kod from partner where group_name=:usergroup)")};
    // The patients belong to no group: whoever made their pseudo-partner
    // stamped it with his own.
    if (patients)
        sql << QStringLiteral("or dolgozo_pkod = %1").arg(PaciensPartnerKod);
    sql << QStringLiteral("order by nev");
    return sql;
}

// Builds the widgets and prepares the queries without opening them. The signals are connected
// last, so nothing set up here starts a search.
QuickSearchPanel::QuickSearchPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("PanelFind"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);

    auto *strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("Dolgozó keresése:"), this));
    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setFixedWidth(240);
    strip->addWidget(EditFind);
    SpeedButtonClear = new QToolButton(this);
    SpeedButtonClear->setObjectName(QStringLiteral("SpeedButtonClear"));
    SpeedButtonClear->setText(QStringLiteral("X"));
    SpeedButtonClear->setToolTip(QStringLiteral("Keresőmező törlése"));
    strip->addWidget(SpeedButtonClear);
    SpeedButtonOptions = new QToolButton(this);
    SpeedButtonOptions->setObjectName(QStringLiteral("SpeedButtonOptions"));
    SpeedButtonOptions->setText(QStringLiteral("..."));
    SpeedButtonOptions->setToolTip(QStringLiteral("Keresési beállítások"));
    strip->addWidget(SpeedButtonOptions);

    PanelOption = new QFrame(this);
    PanelOption->setObjectName(QStringLiteral("PanelOption"));
    auto *options = new QHBoxLayout(PanelOption);
    options->setContentsMargins(0, 0, 0, 0);
    byNameButton = new QRadioButton(QStringLiteral("Név szerinti keresés"), PanelOption);
    byNameButton->setObjectName(QStringLiteral("RadioButton1"));
    byNameButton->setChecked(true);
    byTajButton = new QRadioButton(QStringLiteral("TAJ-szám szerinti keresés"), PanelOption);
    byTajButton->setObjectName(QStringLiteral("RadioButton2"));
    auto *hideOptions = new QToolButton(PanelOption);
    hideOptions->setObjectName(QStringLiteral("SpeedButtonOptionClose"));
    hideOptions->setText(QStringLiteral("X"));
    options->addWidget(byNameButton);
    options->addWidget(byTajButton);
    options->addWidget(hideOptions);
    PanelOption->hide();
    strip->addWidget(PanelOption);
    strip->addStretch();
    column->addLayout(strip);

    DBGridFind = new ui::DBGrid(this);
    DBGridFind->setObjectName(QStringLiteral("DBGridFind"));
    DBGridFind->setToolTip(QStringLiteral("Dupla kattintásra a dolgozó adataira ugrik"));
    DBGridFind->setDataset(&ZQueryDolgozo);
    DBGridFind->setColumns({{QStringLiteral("nev"), QStringLiteral("Név"), 200},
                            {QStringLiteral("leanykorinev"), QStringLiteral("Születési név"), 160},
                            {QStringLiteral("anyn"), QStringLiteral("Anyja neve"), 160},
                            {QStringLiteral("szuletes_hely"), QStringLiteral("Születési hely"), 120},
                            {QStringLiteral("datum_szuletes"), QStringLiteral("Születési dátum"), 110},
                            {QStringLiteral("taj"), QStringLiteral("TAJ"), 100}});
    DBGridFind->setMinimumHeight(200);
    DBGridFind->hide();
    column->addWidget(DBGridFind);
    // Called with a row number; the default QColor at the end is an invalid one and stands for no
    // colour of its own.
    DBGridFind->tableModel().rowColor = [this](int row) -> QColor {
        const QString status = DBGridFind->tableModel().value(row, QStringLiteral("statusz")).toString();
        if (status == kExited)
            return ui::colorFromBgr(0x003D97F1);
        if (status == kAway)
            return ui::colorFromBgr(0x0000FFFF);
        return {};
    };

    for (db::Query *q : {&ZQueryDolgozo, &ZQueryPartner, &ZQueryTelephely})
        q->readOnly = true;
    ZQueryDolgozo.setObjectName(QStringLiteral("ZQueryDolgozo"));
    ZQueryPartner.setObjectName(QStringLiteral("ZQueryPartner"));
    ZQueryTelephely.setObjectName(QStringLiteral("ZQueryTelephely"));
    // Only a starting text: reload() replaces it with the one for the logged-in user before it
    // opens the query.
    ZQueryDolgozo.sql = EmployeeSql(QStringLiteral("admin"));
    ZQueryPartner.sql = {QStringLiteral("select * "), QStringLiteral("from partner"), QStringLiteral("order by nev")};
    ZQueryTelephely.sql = {QStringLiteral("select * "), QStringLiteral("from telephely"),
                           QStringLiteral("where telephely_pkod=:parampkod"), QStringLiteral("order by telephely_kod asc")};

    // The clear button only empties the edit; the grid then disappears through this connection, as
    // EditFindChange() gets an empty text.
    connect(EditFind, &QLineEdit::textChanged, this, &QuickSearchPanel::EditFindChange);
    connect(SpeedButtonClear, &QToolButton::clicked, EditFind, &QLineEdit::clear);
    connect(SpeedButtonOptions, &QToolButton::clicked, PanelOption, &QWidget::show);
    connect(hideOptions, &QToolButton::clicked, PanelOption, &QWidget::hide);
    connect(byNameButton, &QRadioButton::clicked, this, &QuickSearchPanel::RadioButton1Click);
    connect(byTajButton, &QRadioButton::clicked, this, &QuickSearchPanel::RadioButton2Click);
    connect(DBGridFind, &QAbstractItemView::doubleClicked, this, &QuickSearchPanel::DBGridFindDblClick);
}

QuickSearchPanel::~QuickSearchPanel() = default;

void QuickSearchPanel::reload()
{
    if (!hasDM())
        return;
    setEnabled(true);
    ui::guarded([this] {
        for (db::Query *q : {&ZQueryDolgozo, &ZQueryPartner, &ZQueryTelephely})
            q->setConnection(&DM().ZConnection);
        // Closed before the user is looked up, so that when none is found the list stays empty
        // instead of showing the previous user's employees.
        ZQueryDolgozo.close();
        if (!LocateCurrentUser())
            return;
        const db::Query &user = DM().ZQueryUser;
        ZQueryDolgozo.sql = EmployeeSql(user.fieldByName(QStringLiteral("felhasznalo")).asString(),
                                        commandAllowed(user, QStringLiteral("ActionPaciensek")));
        if (ZQueryDolgozo.findParam(QStringLiteral("usergroup")))
            ZQueryDolgozo.setParam(QStringLiteral("usergroup"), user.fieldByName(QStringLiteral("group_name")).value());
        ZQueryDolgozo.open();
        // The query has just been opened anew, so the text still standing in the edit is sought
        // again to bring the list back to its match.
        if (!EditFind->text().isEmpty())
            EditFindChange(EditFind->text());
    });
}

void QuickSearchPanel::closeDatasets()
{
    ZQueryDolgozo.close();
    ZQueryPartner.close();
    ZQueryTelephely.close();
}

void QuickSearchPanel::clear()
{
    // The queries go first: clearing the edit calls EditFindChange(), which then finds
    // ZQueryDolgozo closed and seeks nothing.
    closeDatasets();
    EditFind->clear();
    DBGridFind->hide();
    setEnabled(false);
}

void QuickSearchPanel::EditFindChange(const QString &text)
{
    // Final only for a search by name. Under the TAJ mask the text of an empty field still holds
    // the mask's dashes, so the visibility is decided again below.
    DBGridFind->setVisible(!text.isEmpty());
    QString sought = text;
    if (byNameButton->isChecked()) {
        sought = CapitalizeFindEdit(*EditFind);
    } else {
        // What has been typed into the mask: up to its first blank.
        sought = EditFind->displayText();
        // With 1234 typed the edit displays "123-4__-___", and cutting at the first underscore
        // leaves "123-4". With nothing typed the cut leaves an empty string, and the grid is
        // hidden.
        const int blank = sought.indexOf(QLatin1Char('_'));
        if (blank >= 0)
            sought.truncate(blank);
        DBGridFind->setVisible(!sought.isEmpty() && sought != QLatin1String("-"));
    }
    if (!ZQueryDolgozo.active() || sought.isEmpty())
        return;
    ui::guarded([&] {
        // Moves to a row that begins with the sought text; the SQL is untouched, so the other
        // employees stay in the list. The result is not used, so a search without a match gives no
        // message.
        ZQueryDolgozo.locate(byNameButton->isChecked() ? QStringLiteral("nev") : QStringLiteral("taj"), sought,
                             db::LocatePartialKey);
    });
}

void QuickSearchPanel::RadioButton1Click()
{
    // The mask comes off before the clearing, because a masked field keeps its dashes even when
    // cleared. The radio button is already checked when its click arrives, so EditFindChange()
    // works by the new mode.
    EditFind->setInputMask(QString());
    EditFind->clear();
}

void QuickSearchPanel::RadioButton2Click()
{
    EditFind->clear();
    EditFind->setInputMask(kTajMask);
    EditFind->setCursorPosition(0);
}

// The status bar names the partner and site (without the prefixes).
void QuickSearchPanel::showNames(int partnerKod, int siteKod)
{
    ShowPartnerAndSiteNames(ZQueryPartner, ZQueryTelephely, partnerKod, siteKod, partnerPanel, sitePanel);
}

void QuickSearchPanel::DBGridFindDblClick()
{
    if (!ZQueryDolgozo.active() || ZQueryDolgozo.isEmpty())
        return;
    ui::guarded([this] {
        ProgramState &state = programState();
        state.JumpMode = true;
        state.PaciensMod = false;
        // Set up before the first return below, so JumpMode is switched off on every way out.
        // Guards run in reverse order, so the user's own partner and site are restored while
        // JumpMode is still on.
        const auto endJump = qScopeGuard([&state] { state.JumpMode = false; });
        if (!LocateCurrentUser())
            return;
        // The user's keys and the employee's are copied into integers before anything is changed.
        // With a user on 3/1 and an employee on 7/2, the record is set to 7/2 for the register and
        // returns to 3/1.
        const int savedPartner = DM().ZQueryUser.fieldByName(QStringLiteral("partner_kod")).asInteger();
        const int savedSite = DM().ZQueryUser.fieldByName(QStringLiteral("telephely_kod")).asInteger();
        const int partnerKod = ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_pkod")).asInteger();
        const int siteKod = ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_tkod")).asInteger();
        state.JumpDolgozoKod = ZQueryDolgozo.fieldByName(QStringLiteral("dolgozo_kod")).asInteger();
        SetCurrentUserWorkingKeys(partnerKod, siteKod);
        // The user's own working partner and site come back whatever the register did.
        const auto restore = qScopeGuard([&] {
            // This runs in a destructor, possibly while an exception is already under way; one
            // that escaped from here would end the program, hence a guard of its own.
            ui::guarded([&] {
                SetCurrentUserWorkingKeys(savedPartner, savedSite);
                showNames(savedPartner, savedSite);
            });
        });
        showNames(partnerKod, siteKod);
        // The call must not return before the register is closed, because the restoring starts as
        // soon as this block ends.
        if (openRegister)
            openRegister();
    });
}

} // namespace zenka
