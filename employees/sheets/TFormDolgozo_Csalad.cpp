/*
 * Builds a window for family and personal history, together with the declaration the examined
 * person signs. familyDecl describes the pages and an empty group box for the base class; the
 * constructor then adds what the declaration leaves out: the grid of relatives by illness, the
 * place of issue and the blood group. The grid takes its field names from the member and illness
 * tables, so those must match the database columns. The printout is laid out last, and its place
 * and date are read only when it prints.
 */
#include "employees/sheets/TFormDolgozo_Csalad.h"

#include "core/TextRoutines.h"
#include "platform/ui/KeyRules.h"

#include "core/controls/PlaceOfIssueEdit.h"
#include "core/templates/EditorPanel.h"
#include "employees/FormValue.h"
#include "employees/RecordLayouts.h"
#include "platform/ui/PageControl.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace zenka {

namespace {
// The two arrays run in parallel, and buildFamilyGrid walks them with a fixed count of three. The
// first gives the front half of a field name, so each entry needs matching columns in
// dolgozo_csalad.
const char *const kMembers[] = {"apa", "anya", "teso"};
const char *const kMemberCaptions[] = {"Apa", "Anya", "Testvér"};

EmployeeRecordDecl familyDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_csalad"), QStringLiteral("ZQueryDolgozo_Csalad"));
    s.name = QStringLiteral("FormDolgozo_Csalad");
    s.caption = QStringLiteral("Családi anamnézis");
    s.fields = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}};
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    const auto page = [](const char *name, const char *caption, std::vector<EditorDecl> editors) {
        return EditorPageDecl{QString::fromLatin1(name), QString::fromUtf8(caption), std::move(editors), {}, 1};
    };
    s.editorPages = {
        {QStringLiteral("TabSheet1"),
         QStringLiteral("Személyi anamnézis"),
         {suggestCombo("dohanyzas", "Dohányzás:",
                       {"nem dohányzik", "napi 10 szál alatt", "napi 10-20 szál", "napi 20 szál felett", "leszokott"}),
          suggestCombo("alkohol", "Alkohol:",
                       {"absztinens", "alkalomszerűen fogyaszt", "depedens", "alkoholelvonó kezelés alatt", "leszokott"}),
          suggestCombo("taplalek", "Táplálkozás:",
                       {"kórosan sovány", "sovány", "alultáplált", "normálisan táplált", "mérsékelten elhízott",
                        "kórosan elhízott"}),
          suggestCombo("sport", "Sport:",
                       {"sportol, atlétika", "sportol, labdajátékok", "egyéb versenyszerű sport",
                        "rendszeres, nem versenyszerű", "rendszeres testedzés", "semmilyen testedzést nem végez"}),
          memo("megjegyzes", "További megjegyzések:", 2).span(3), dateEdit("datum_kelt", "Dátum:")},
         {},
         2},
        page("TabSheet2", "Gyermekkori", {memo("gyermekkori", "", 5)}),
        page("TabSheet3", "Belszervi", {memo("belszervi", "", 5)}),
        page("TabSheet4", "Érzékszervi", {memo("erzekszervi", "", 5)}),
        page("TabSheet5", "Idegrendszeri", {memo("idegrendszeri", "", 5)}),
        page("TabSheet6", "Sérülés (baleset)", {memo("baleset", "", 5)}),
        page("TabSheet7", "Gyógyintézeti kezelés", {memo("gyogyintezet", "", 5)}),
        page("TabSheet8", "Munkacsökkenés", {memo("munkacsokkenes", "", 5)}),
        page("TabSheet9", "Vírusok",
             {check("hiv", "HIV fertőzött"), check("hcv", "HCV vírushordozó"), check("hbv", "HBV vírushordozó")}),
    };
    // The family grid's box (filled by the window) above the pages.
    s.editorGroups = {{QStringLiteral("GroupBoxCsalad"), QString(), {}, 1}};
    s.emptyListStaysOnFirstPage = true;
    s.keepsPageBetweenShowings = true;
    s.printTitle = QStringLiteral("Nyilatkozat");
    s.clientSize = QSize(787, 640);
    return s;
}
} // namespace

// Built once on first use and shared by reference. stem is the back half of the field name, so
// changing one points the grid at another column; the order here is the order of the grid's rows.
const std::vector<TFormDolgozo_Csalad::FamilyRow> &TFormDolgozo_Csalad::FamilyRows()
{
    static const std::vector<FamilyRow> rows = {
        {"sziv", "Szív - érrendszer", "Szív -érrendszer"}, {"legzo", "Légzőszervi", "Légzőszervi"},
        {"daganat", "Daganat", "Daganat"},                 {"emeszto", "Emésztőszervi", "Emésztőszervi"},
        {"anyag", "Anyagcsere", "Anyagcsere"},             {"psziho", "Pszichológiai", "Pszichológiai"},
        {"egyeb", "Egyéb", "Egyéb"},
    };
    return rows;
}

TFormDolgozo_Csalad::TFormDolgozo_Csalad(QWidget *parent) : EmployeeRecordWindow(familyDecl(), parent)
{
    buildFamilyGrid();
    // The place of issue, then the blood group, after the date on the first page.
    QWidget *first = editorPages()->widget(0);
    DBEditKeltHely = addPlaceOfIssue(first, QStringLiteral("Kelt helye:"));
    QWidget *blood = CreateEditor(editors::suggestCombo("vercsoport", "Vércsoport:",
                                                        {"A+ ", "B+", "AB+", "0+", "A-", "B-", "AB-", "0-"})
                                      .named("DBComboBoxVercsoport"),
                                  dataset(), first);
    AddCaptionedWidget(first, QStringLiteral("Vércsoport:"), blood);
    // Chains the focus from the date to the place of issue and on to the blood group; Qt would
    // otherwise follow the order in which the widgets were created.
    setTabOrder(editor(QStringLiteral("datum_kelt")), DBEditKeltHely->edit);
    setTabOrder(DBEditKeltHely->edit, blood);
    routines().setFirstEditor(DBEditKeltHely->edit);
    // Like every clinical sheet the window binds F2 and F5 only: no page key.
    keys->unbind(Qt::Key_F9);
    buildDeclaration();
}

// Row 0 holds the members and column 0 the illnesses, so the inputs start at row 1, column 1. Each
// is bound to member_stem: m = 0 with "sziv" gives a check box on apa_sziv at row 1, column 1,
// while "egyeb" in row 7 gives text edits such as apa_egyeb.
void TFormDolgozo_Csalad::buildFamilyGrid()
{
    QGroupBox *group = editorGroup(QStringLiteral("GroupBoxCsalad"));
    auto *box = new QWidget(group);
    box->setObjectName(QStringLiteral("PanelCsalad"));
    GroupBoxCsalad = group;
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    for (int m = 0; m < 3; ++m)
        grid->addWidget(new QLabel(QString::fromUtf8(kMemberCaptions[m]), box), 0, m + 1, Qt::AlignCenter);
    int r = 1;
    for (const FamilyRow &row : FamilyRows()) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.screen), box), r, 0);
        const bool text = QLatin1String(row.stem) == QLatin1String("egyeb");
        for (int m = 0; m < 3; ++m) {
            const QString field = QString::fromLatin1(kMembers[m]) + QLatin1Char('_') + QString::fromLatin1(row.stem);
            EditorDecl d = text ? editors::edit(field, {}) : editors::check(field, {});
            QWidget *e = CreateEditor(d, dataset(), box);
            // An empty alignment lets an edit fill its cell, while a check box stays centred under
            // its heading.
            grid->addWidget(e, r, m + 1, text ? Qt::Alignment() : Qt::AlignCenter);
        }
        ++r;
    }
    // Equal stretch shares the spare width among the three members; the caption column gets none.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    AddPanelWidget(group, box);
}

// Stacks the printout downwards from the y that PrintFamilyHistory returns. If that is 60, the
// declaration starts at 60, y becomes 76, the signature rule is at 81 with its caption at 82, and
// the band is at least 90 high.
void TFormDolgozo_Csalad::buildDeclaration()
{
    report::Band &b = detailBand();
    const double w = RecordPage.bandWidth();
    const report::Font plain(QStringLiteral("Tahoma"), 9);
    const report::Font bold(QStringLiteral("Tahoma"), 9, true);
    double y = PrintFamilyHistory(b, printRows(), w, 1, true);
    b.addLabel(0, y, QStringLiteral("Nyilatkozat:"), bold);
    b.addMemo(25, y, w - 25, 10,
              QStringLiteral("Alulírott kijelentem, hogy a bemondott adatok a valóságnak megfelelnek, egészségi "
                             "állapotomra, előző betegségeimre vonatkozóan semmit el nem hallgattam, eltitkolt "
                             "betegségem nincs."),
              plain);
    y += 16;
    // Within its half, beside the signature; the band grows with it.
    AddFormValue(b, 0, y + 6, w / 2, plain, QStringLiteral("Kelt:")).value = [this] {
        // Runs when the text is read, not when the band is built, so place and date are current at
        // printing; it captures the window, which must still exist then.
        return QStringLiteral("Kelt: ") +
               JoinedParts({printedText(QStringLiteral("kelthely")), printedText(QStringLiteral("datum_kelt"))});
    };
    // The left text ends at w / 2 and the signature starts at 0.6 w, which keeps a tenth of the
    // width free between them: with w 190, 95 and 114.
    b.addHLine(w * 0.6, y + 5, w * 0.4);
    report::Text &signature = b.addLabel(w * 0.6, y + 6, QStringLiteral("A vizsgált aláírása"), plain);
    signature.width = w * 0.4;
    signature.align = Qt::AlignHCenter;
    b.height = std::max(b.height, y + 14);
}

} // namespace zenka
