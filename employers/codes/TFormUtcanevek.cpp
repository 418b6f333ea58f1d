/*
 * Runs the street-name list, both for editing and as a picker that returns a name with its street
 * type. The table kStreetTypes drives the type choice: it gives the declaration its radio buttons,
 * the constructor the names to look them up by, and the pick its appended text. FormShow resets
 * the result, and SpeedButtonSelectedClick fills it, stores the type's number in the settings and
 * closes.
 */
#include "employers/codes/TFormUtcanevek.h"

#include "core/AppSettings.h"
#include "core/templates/SelectModeBar.h"
#include "platform/ui/UiErrors.h"

#include <QRadioButton>
#include <QToolButton>

namespace zenka {


namespace {

// `name` is the radio button's object name, `caption` its label, and `appended` the text put after
// the street name, blanks included.
struct StreetType {
    const char *name;
    const char *caption;
    const char *appended;
};

// The index in this table is the street type everywhere here, and the number in the Street setting
// follows from it. The count must match the size of RadioButtons, and reordering would change the
// meaning of stored numbers.
const StreetType kStreetTypes[] = {
    {"RadioButton1", "út", " út "},   {"RadioButton2", "utca", " utca "}, {"RadioButton3", "tér", " tér "},
    {"RadioButton4", "dülő", " dülő "}, {"RadioButton5", "u.", " u. "},     {"RadioButton6", "(üres)", ""},
};

RecordWindowDecl streetsDecl()
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = QStringLiteral("FormUtcanevek");
    s.caption = QStringLiteral("Közterület nevek felvétele");
    s.datasetName = QStringLiteral("ZQueryFixdata_Utcanevek");
    s.sql = {QStringLiteral("select * "), QStringLiteral("from fixdata_utcanevek"), QStringLiteral("order by nev")};
    s.table = QStringLiteral("fixdata_utcanevek");
    s.key = QStringLiteral("fixdata_utcanevek_kod");
    s.fields = {{QStringLiteral("nev"), QStringLiteral("Utcanevek")}};
    s.gridColumns = {{QStringLiteral("nev"), QStringLiteral("Utcanevek"), 320}};
    s.editors = {edit("nev", "Közterület megnevezése (Max.: 60 karakter):").named("UtcaNevDBEdit").span(2)};
    s.searchField = QStringLiteral("nev");
    s.findCapitalizeFirst = true;
    s.routines = RoutineOptions::older();
    // A refused delete reaches the error box with the server's text.
    s.routines.deletes.reportError = true;
    s.helpTopic = 46;
    std::vector<ButtonDecl> choices;
    // Captions contain accented letters and need UTF-8; the object names are plain ASCII.
    for (const StreetType &t : kStreetTypes)
        choices.push_back({.name = QString::fromLatin1(t.name), .caption = QString::fromUtf8(t.caption)});
    s.topBar = {.name = "PanelSelect",
                .buttons = {{.name = "SpeedButtonSelected", .caption = "Kiválasztás"},
                            {.name = "SpeedButtonSelectClose", .caption = "Kilépés"}},
                .choices = choices,
                .checkedChoice = "RadioButton2",
                .rightButtons = {{.name = "SpeedButtonUpRoll", .hint = "Adatok szerkesztése", .icon = QStyle::SP_ArrowUp},
                                 {.name = "SpeedButtonDownroll", .hint = "Adatok kiválasztása",
                                  .icon = QStyle::SP_ArrowDown, .hidden = true}},
                .hidden = true};
    return s;
}

} // namespace

TFormUtcanevek::TFormUtcanevek(QWidget *parent) : RecordWindow(streetsDecl(), parent)
{
    selectBar = new SelectModeBar(*this, SelectMode, QStringLiteral("u_utcanev"));
    SpeedButtonSelected = declaredButton(QStringLiteral("SpeedButtonSelected"));
    SpeedButtonSelectClose = declaredButton(QStringLiteral("SpeedButtonSelectClose"));
    for (size_t i = 0; i < RadioButtons.size(); ++i)
        RadioButtons[i] = declaredChoice(QString::fromLatin1(kStreetTypes[i].name));
    connect(SpeedButtonSelected, &QToolButton::clicked, this, &TFormUtcanevek::SpeedButtonSelectedClick);
    connect(SpeedButtonSelectClose, &QToolButton::clicked, this, &TFormUtcanevek::SpeedButtonSelectCloseClick);
    routines().deleteRefused.add(
        [](const std::exception &e) {
            ui::reportError(e);
            return true;
        },
        this);
}

TFormUtcanevek::~TFormUtcanevek() = default;

// The index is not checked and must be 0 to 5. Index 5 adds nothing.
QString TFormUtcanevek::StreetTypeText(int index) { return QString::fromUtf8(kStreetTypes[index].appended); }

// The setting counts from 1, so "utca" at index 1 is stored as "2".
QString TFormUtcanevek::StreetTypeNumber(int index) { return QString::number(index + 1); }

int TFormUtcanevek::checkedStreetType() const
{
    for (size_t i = 0; i < RadioButtons.size(); ++i)
        if (RadioButtons[i]->isChecked())
            return int(i);
    // With no button checked the type is "utca", the same one the declaration checks at the start.
    return 1;
}

void TFormUtcanevek::FormShow()
{
    Cancelled = true;
    SelectedText.clear();
    // The base window is shown first, and the select bar then does its own part for the showing.
    RecordWindow::FormShow();
    selectBar->FormShow();
}

void TFormUtcanevek::SpeedButtonSelectedClick()
{
    db::Query &d = dataset();
    // Without a current row, or with one still being edited, the click does nothing and the window
    // stays open.
    if (!d.active() || d.isEmpty() || IsEditing())
        return;
    const int type = checkedStreetType();
    // A row "Duna" with type 1 gives "Duna utca ", with the closing blank kept.
    SelectedText = d.fieldByName(QStringLiteral("nev")).asString() + StreetTypeText(type);
    AppSettings().Street = StreetTypeNumber(type);
    Cancelled = false;
    close();
}

void TFormUtcanevek::SpeedButtonSelectCloseClick()
{
    Cancelled = true;
    close();
}

} // namespace zenka
