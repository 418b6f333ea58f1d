/*
 * Describes a window for care given to an employee, with check boxes in four groups, and prints
 * its records. Groups() is the single table of boxes; careDecl turns it into editors before the
 * base class is constructed, and the constructor afterwards colours some boxes, adds the print
 * panel and lays out the detail band. The panel's print choice calls DoPrint, and its check box
 * answers printsEveryRow.
 */
#include "employees/sheets/TFormDolgozo_Ellatas.h"

#include "core/templates/PrintPanel.h"
#include "employees/RecordLayouts.h"
#include "platform/ui/Colors.h"

#include <QCheckBox>
#include <QGroupBox>

namespace zenka {

namespace {
constexpr int kOnlyHereColor = 0x0080FF80;   // the care groups that the baseline examination lacks

EmployeeRecordDecl careDecl()
{
    using namespace editors;
    EmployeeRecordDecl s = EmployeeRecordDecl::For(QStringLiteral("dolgozo_ellatas"), QStringLiteral("ZQueryDolgozo_Ellatas"));
    s.name = QStringLiteral("FormDolgozo_Ellatas");
    s.caption = QStringLiteral("Ellátás");
    s.fields = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum")}, {QStringLiteral("tipus"), QStringLiteral("Típus")}};
    s.gridColumns = {{QStringLiteral("datum_kelt"), QStringLiteral("Dátum"), 100}};
    s.editors = {dateEdit("datum_kelt", "Dátum:"), edit("tipus", "").minWidth(220)};
    // This runs while the base class argument is being made, before the window exists, so Groups()
    // has to be static and build its table on first call.
    for (const TFormDolgozo_Ellatas::Group &g : TFormDolgozo_Ellatas::Groups()) {
        EditorGroupDecl group{QString::fromLatin1(g.name), QString::fromUtf8(g.caption), {}, 3};
        for (const TFormDolgozo_Ellatas::Box &b : g.boxes)
            group.editors.push_back(check(QString::fromLatin1(b.field), QString::fromUtf8(b.caption)));
        // The free text comes right after the group's last box, "Egyéb:", which serves as its
        // caption. The test is by name, so renaming the group in Groups() drops the field.
        if (QLatin1String(g.name) == QLatin1String("GroupBoxGondozoi"))
            group.editors.push_back(edit("g_egyebszov", "").span(2));
        s.editorGroups.push_back(group);
    }
    s.editorGroups.push_back({QStringLiteral("GroupBoxMegjegyzes"), QString(), {memo("megjegyzes", "Megjegyzés:", 3)}, 1});
    s.firstEditor = QStringLiteral("datum_kelt");
    s.showsJournalNumber = true;
    // Enables picking a baseline examination, limited to those whose vizsgalatfajta is 'Sürgős
    // ellátás', and pairs that column with tipus here.
    s.baselinePick.enabled = true;
    s.baselinePick.kindFilter = {QStringLiteral("and"), QStringLiteral("(vizsgalatfajta='Sürgős ellátás')")};
    s.baselinePick.copies = {{QStringLiteral("tipus"), QStringLiteral("vizsgalatfajta")}};
    s.baselinePick.keepsUnpicked = true;
    s.baselinePick.datesToday = true;
    s.printTitle = QStringLiteral("Ellátás");
    s.clientSize = QSize(787, 640);
    return s;
}
} // namespace

// Each box pairs a field name with its caption, so a new entry needs a column of that name in
// dolgozo_ellatas; editors are added in the order given here.
const std::vector<TFormDolgozo_Ellatas::Group> &TFormDolgozo_Ellatas::Groups()
{
    static const std::vector<Group> groups = {
        {"GroupBoxSzuro",
         " Szűrővizsgálat ",
         {{"s_sziv", "Szív- és érrendszeri"}, {"s_mozgas", "Mozgásszervi"}, {"s_legzo", "Légzőrendszeri"},
          {"s_ideg", "Idegrendszeri"}, {"s_daganat", "Daganatos"}, {"s_egyeb", "Egyéb"}}},
        {"GroupBoxSurgos",
         " Sürgős, heveny ellátás ",
         {{"baleset", "Baleset"}, {"munkabaleset", "Munkabaleset"}, {"hevenyr", "Heveny rosszullét"},
          {"fbetegseg", "Foglalkozási betegség miatti ellátás"}, {"fexpozicio", "Fokozott expozíció miatti ellátás"}}},
        {"GroupBoxGondozoi",
         " Gondozói tevékenység ",
         {{"g_foglalkozasi", "Foglalkozási beteg"}, {"g_rehab", "Rehabilitált beteg"}, {"g_sziv", "Szív- érrendszeri beteg"},
          {"g_mozgas", "Mozgásszervi beteg"}, {"g_anyag", "Anyagcsere beteg"}, {"g_ideg", "Idegrendszeri beteg"},
          {"g_legzo", "Légzőrendszeri beteg"}, {"g_emeszto", "Emésztőszervi beteg"}, {"g_vulnerabilis", "Vulnerábilis"},
          {"g_terhes", "Terhesség"}, {"g_idosek", "Idősek"}, {"g_fiatal", "Fiatalkorúak"}, {"g_egyeb", "Egyéb:"}}},
        {"GroupBoxEgyeb",
         " Egyéb ",
         {{"e_ekg", "EKG üzemi rendelőben"}, {"e_audiohelyben", "Audiometriás szűrés helyben"},
          {"e_legzeshelyben", "Légzésfunkciós vizsgálat helyben"}, {"e_egyebhyelyben", "Egyéb műszeres vizsgálat helyben"},
          {"e_labor", "Laborba utalás"}}},
    };
    return groups;
}

TFormDolgozo_Ellatas::TFormDolgozo_Ellatas(QWidget *parent) : EmployeeRecordWindow(careDecl(), parent)
{
    // Both lookups are tested, so a renamed group or field loses its tooltip or colour without an
    // error.
    if (QGroupBox *care = editorGroup(QStringLiteral("GroupBoxGondozoi"))) {
        care->setToolTip(QStringLiteral("A zölddel jelőltek csak itt találhatóak meg!"));
        for (const char *only : {"g_terhes", "g_idosek", "g_fiatal"})
            if (QWidget *box = editor(QString::fromLatin1(only)))
                ui::setPanelColor(box, ui::colorFromBgr(kOnlyHereColor));
    }

    PanelPrinterCenter = new PrintPanel(*this);
    PanelPrinterCenter->addPrintout(QStringLiteral("RadioButtonEllatas"), QStringLiteral("Ellátás adatainak nyomtatása"),
                                    [this] { DoPrint(); });
    // printsEveryRow reads this box, so it has to be created before anything asks. The base
    // constructor cannot reach that override, as a virtual call there stops at the base class.
    CheckBoxMind = PanelPrinterCenter->addOption(QStringLiteral("CheckBoxMind"), QStringLiteral("Mindegyik nyomtatása"));
    PanelPrinterCenter->setPlacement(785, 500, 300, 80);
    PanelPrinterCenter->takeOverPrintButton(routines());
    buildPrintout();
}

bool TFormDolgozo_Ellatas::printsEveryRow() const { return CheckBoxMind->isChecked(); }

// Each helper returns the y where the next part starts, so the calls depend on their order. The
// closing rule follows the memo, and the height leaves 2 below it, or more if the band is already
// taller.
void TFormDolgozo_Ellatas::buildPrintout()
{
    report::Band &b = detailBand();
    const double w = RecordPage.bandWidth();
    double y = printField(QStringLiteral("Dátum:"), QStringLiteral("datum_kelt"), 1);
    y = printField(QStringLiteral("Naplószám:"), QStringLiteral("naploszam"), y);
    y = PrintCareGroups(b, printRows(), w, y);
    y = printMemo(QStringLiteral("Megjegyzés:"), QStringLiteral("megjegyzes"), y + 1);
    b.addHLine(0, y, w);
    b.height = std::max(b.height, y + 2);
}

} // namespace zenka
