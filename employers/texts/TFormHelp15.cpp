/*
 * Supplies the wording, caption, heading and size of a fixed text window and leaves the rest to
 * FixedTextWindow. The constructor passes Decl() to the base, Decl() takes its body from
 * AnnexText(), and the class then keeps pointers to the heading label and text box that the base
 * hands out. Both functions are static, so they can run before this class's own members exist.
 */
#include "employers/texts/TFormHelp15.h"

namespace zenka {


// The annex is one literal: adjacent pieces join without a separator, so a sentence split over two
// pieces needs the space at the end of the first, and a line ends only at an explicit newline
// escape. The tab runs before the activity codes shrink as the names grow, for instance five after
// "Kohászat" but one after "Ruházati termékek gyártása, szőrmekikészítés és -festés", so a changed
// name may need a different number of tabs.
QString TFormHelp15::AnnexText()
{
    return QStringLiteral(
        "„A” osztály\n"
        "\n"
        "Tevékenység\t\t\t\t\tTEÁOR\n"
        "1. Bányászat\t\t\t\t\tC 10-14\n"
        "2. Kohászat\t\t\t\t\tD 27\n"
        "\n"
        "fizikai munkakörei, valamint azok a nem fizikai munkakörök, amelyeknél a munkavállaló munkaidejének "
        "több mint 50%-át az osztályba sorolást indokoló munkakörnyezetben tölti.\n"
        "\n"
        "3. Ágazati besorolástól függetlenül „A” osztályba tartoznak:\n"
        "\t3.1. a rákkeltő anyagoknak expozíciónak kitett munkavállalók,\n"
        "\t3.2. a radioaktív anyagoknak expozíciónak kitett munkavállalók,\n"
        "\t3.3. a toxikológiailag még nem vizsgált anyagokkal dolgozó munkavállalók,\n"
        "\t3.4. az állatkísérletes munkakörök,\n"
        "\t3.5. a korkedvezményre jogosító munkakörök,\n"
        "\t3.6. a munkaidő-csökkentésre jogosító expozíciók,\n"
        "\t3.7. a vasúti forgalmi, valamint a szakmai vizsgához kötött légi és vízi közlekedési munkakörök.\n"
        "\n"
        "„B” osztály\n"
        "\n"
        "Tevékenység\t\t\t\t\tTEÁOR\n"
        "1. Mezőgazdaság, vadgazdálkodás és erdőgazdálkodás\t\tA 01-02\n"
        "2. Építőipar\t\t\t\t\tF 45\n"
        "3. Élelmiszerek és italok gyártása\t\t\tD 15\n"
        "4. Dohánytermékek gyártása\t\t\t\tD 16\n"
        "5. Textíliák gyártása\t\t\t\t\tD 17\n"
        "6. Ruházati termékek gyártása, szőrmekikészítés és -festés\tD 18\n"
        "7. Bőrkikészítés, bőrtermékek és lábbeli gyártása\t\tD 19\n"
        "8. Fafeldolgozás\t\t\t\t\tD 20\n"
        "9. Kőolaj-feldolgozás és kokszgyártás\t\t\tD 23\n"
        "10. Vegyi alapanyagok és termékek gyártása\t\tD 24\n"
        "11. Gumi és műanyag termékek gyártása\t\t\tD 25\n"
        "12. Nemfém ásványi termékek gyártása\t\t\tD 26\n"
        "13. Nyersanyag visszanyerése hulladékból\t\t\tD 37\n"
        "14. Szárazföldi és csővezetékes szállítás\t\t\tI 60\n"
        "15. Vízi szállítás\t\t\t\t\tI 61\n"
        "16. Légi szállítás\t\t\t\t\tI 62\n"
        "17. Bútorgyártás\t\t\t\t\tD 361\n"
        "18. Egészségügyi és szociális ellátás\t\t\tN 85\n"
        "19. Állategészségügyi tevékenység\t\t\tN 852\n"
        "20. Nyomdaipari termékek gyártása\t\t\tD 2221\n"
        "\n"
        "fizikai munkakörei, valamint azok a nem fizikai munkakörök, amelyeknél a munkavállaló munkaidejének "
        "több mint 50%-át az osztályba sorolást indokoló munkakörnyezetben tölti.\n"
        "\n"
        "„C” osztály\n"
        "\n"
        "Az „A” osztályba nem sorolt ipari, szolgáltatási, kutatási és számítástechnikai ágazatok fizikai "
        "munkakörei, valamint azok a nem fizikai munkakörök, amelyeknél a munkavállaló munkaidejének több mint "
        "50%-át az osztályba sorolást indokoló munkakörnyezetben tölti.\n"
        "\n"
        "„D” osztály\n"
        "\n"
        "Kutatószervezeti, kulturális, oktatási és egyéb igazgatási tevékenység, valamint az „A”-„C” osztályba "
        "tartozó tevékenységek nem fizikai munkakörei, amennyiben azok más osztályba nem tartoznak.\n");
}

FixedTextDecl TFormHelp15::Decl()
{
    // Designated initializers must follow the order in which FixedTextDecl declares its members,
    // so a new entry goes at its declared place. The size works out to 601 by 246.
    return {.name = QStringLiteral("FormHelp15"),
            .caption = QStringLiteral("A tevékenységek foglalkozás-egészségi osztályba sorolása"),
            .heading = QStringLiteral("4. melléklet a 89/1995. (VII. 14.) Korm. rendelethez"),
            .text = AnnexText(),
            .scrolling = true,
            .size = QSize(609 - 8, 280 - 34)};
}

TFormHelp15::TFormHelp15(QWidget *parent) : FixedTextWindow(Decl(), parent)
{
    // These pointers come from the base class and can be taken only here, once its constructor has
    // run.
    titleLabel = headingLabel();
    textView = textBox();
}

TFormHelp15::~TFormHelp15() = default;

} // namespace zenka
