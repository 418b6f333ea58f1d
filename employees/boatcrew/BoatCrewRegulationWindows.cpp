/*
 * Supplies the Hungarian wording, captions and sizes of three fixed-text windows and lets them be
 * created by class name. Each decl function assembles a FixedTextDecl from literals joined by
 * lines(), and the matching window's constructor passes that value to FixedTextWindow. One window
 * goes further and filters the mouse presses of its text box. The names are bound to the windows
 * when registerBoatCrewRegulationWindows() runs, so that call has to come before a lookup.
 */
#include "employees/boatcrew/BoatCrewRegulationWindows.h"

#include "core/startup/WindowTable.h"

#include <QEvent>
#include <QLabel>
#include <QSize>
#include <QStringList>
#include <QTextEdit>

namespace zenka {

namespace {
// Puts a line feed between the literals and none after the last, so {"a", "", "b"} becomes a, a
// blank line, then b. An empty literal is thus how the texts below separate their paragraphs.
QString lines(std::initializer_list<const char *> l)
{
    QStringList out;
    // The literals hold accented letters as UTF-8 bytes; reading them as Latin-1 would turn each
    // such letter into two wrong characters.
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out.join(QLatin1Char('\n'));
}
} // namespace

// The lines are broken by hand, often in mid-sentence, and list indents are spaces inside the
// literals, so a changed wording may need its neighbours broken again. The examination intervals
// are display text here; no code in this file calculates from them.
FixedTextDecl help19Decl()
{
    return {.name = QStringLiteral("FormHelp19"),
            .caption = QStringLiteral("21/2002. (XI. 8.) GKM-ESzCsM együttes rendelet"),
            .heading = QStringLiteral("A hajózási egészségi alkalmasság feltételeiről és vizsgálati rendjéről"),
            .text = lines({
                "4. § (1) Az egészségi alkalmassági vizsgálatot a hajózási szolgálatba lépés előtt, majd a rendeletben",
                "meghatározott időközönként kell elvégezni. A vizsgálatot a foglalkozás-egészségügyi szolgálat orvosa",
                "végzi; a vizsgált személy a vizsgálat előtt nyilatkozik egészségi állapotáról, és a vizsgálatot",
                "végző orvos az eredményt a hajós egészségügyi törzslapján rögzíti.",
                "",
                "Az időszakos vizsgálatok rendje",
                "",
                "Kedvtelési célú vízijármű vezetője:",
                "    - 40 éves korig 10 évenként,",
                "    - 40 és 59 éves kor között 5 évenként,",
                "    - 60 és 69 éves kor között 3 évenként,",
                "    - 70 éves kortól 2 évenként.",
                "",
                "Belvízi hajózási szolgálat:",
                "    - 50 éves korig 5 évenként,",
                "    - 50 éves kor felett 3 évenként,",
                "    - 65 éves kortól évenként.",
                "",
                "Tengeri hajózási szolgálat:",
                "    - 60 éves korig 2 évenként,",
                "    - 60 éves kor felett évenként.",
                "",
                "A 18. életévét be nem töltött személyt évenként kell vizsgálni.",
                "",
                "Soron kívüli és korábbi vizsgálat",
                "",
                "Az időszakos vizsgálatot a megadott időnél korábban kell elvégezni, ha a vizsgáló orvos ezt a",
                "vizsgált személy egészségi állapota alapján szükségesnek tartja, és a bizonyítvány érvényességét",
                "ennek megfelelően rövidebb időben állapítja meg.",
                "Soron kívüli vizsgálatot kell végezni, ha a hajós egészségi állapotában a szolgálat ellátását",
                "befolyásoló változás következett be, így különösen baleset, súlyos vagy tartós betegség, műtét után,",
                "továbbá ha a munkáltató vagy a hajózási hatóság a vizsgálatot elrendeli.",
            }),
            .scrolling = true,
            .size = QSize(560, 480)};
}

FixedTextDecl help12Decl()
{
    // No heading is given, unlike in the other two texts, so that member keeps its default.
    // Designated initializers must follow the order in which the struct declares its members.
    return {.name = QStringLiteral("FormHelp12"),
            .caption = QStringLiteral("Megjegyzés"),
            .text = lines({
                "A 41/2012. (XII. 20.) NGM rendelet a 33/1998. (VI. 24.) NM rendelet R2. 16/A. számú mellékletét",
                "2013. január 1-jétől hatályon kívül helyezte.",
                "",
                "Ettől az időponttól a foglalkoztathatósági szakvélemény nyomtatott formanyomtatványát nem kötelező",
                "használni.",
            }),
            .scrolling = true,
            .size = QSize(540, 220)};
}

FixedTextDecl help21Decl()
{
    return {.name = QStringLiteral("FormHelp21"),
            .caption = QStringLiteral("Munkavédelmi törvény változása"),
            .heading = QStringLiteral("A munkavédelemről szóló 1993. évi XCIII. törvény 64. § (4) bekezdése (2016)"),
            .text = lines({
                "A munkáltató köteles minden munkaképtelenséggel járó munkabalesetet haladéktalanul kivizsgálni,",
                "és a kivizsgálás eredményét jegyzőkönyvben rögzíteni.",
                "",
                "A munkáltató a munkaképtelenséggel járó munkabaleset kivizsgálásának megkezdéséről tájékoztatja",
                "a foglalkozás-egészségügyi alapszolgáltatást nyújtó orvost, aki dönt a kivizsgálásban való orvosi",
                "részvételről. Súlyos munkabaleset kivizsgálásában a foglalkozás-egészségügyi orvos részvétele",
                "kötelező.",
                "",
                "A munkaképtelenséggel nem járó munkabaleset körülményeit is tisztázni kell.",
            }),
            .scrolling = true,
            .size = QSize(560, 300)};
}

// The filter sits on the viewport because a QTextEdit receives its mouse events there, not on the
// outer widget. The base constructor has already finished by then, so textBox() can be asked, and
// without a box no filter is installed.
TFormHelp12::TFormHelp12(QWidget *parent) : FixedTextWindow(help12Decl(), parent)
{
    // A click into the text moves the focus off it.
    if (QTextEdit *box = textBox())
        box->viewport()->installEventFilter(this);
}

// Takes mouse presses of whichever button and hands other events, wheel scrolling among them, to
// the base class.
bool TFormHelp12::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && textBox()) {
        textBox()->clearFocus();
        // Clearing alone would leave no widget with the keyboard focus, so the window takes it.
        setFocus(Qt::MouseFocusReason);
        // Returning true ends delivery, so the text box never sees the press and cannot take the
        // focus back or start a selection.
        return true;
    }
    return FixedTextWindow::eventFilter(watched, event);
}

// The keys carry the leading T of the class names, while the name inside each declaration lacks
// it. Each factory call creates a new window without a parent, so no parent widget will delete it.
void registerBoatCrewRegulationWindows()
{
    // The written return type gives the lambdas one common signature; otherwise each would return
    // a pointer to its own class.
    registerWindowFactory("TFormHelp19", []() -> QWidget * { return new TFormHelp19; });
    registerWindowFactory("TFormHelp12", []() -> QWidget * { return new TFormHelp12; });
    registerWindowFactory("TFormHelp21", []() -> QWidget * { return new TFormHelp21; });
}

} // namespace zenka
