/*
 * Shows a fixed two-part notice, a bold heading over a body text, in a dialog that takes its size
 * from the two labels. Both texts come from static functions, so they can be read without making a
 * window.
 */
#include "core/help/TFormHelp10.h"


#include <QLabel>
#include <QVBoxLayout>

namespace zenka {

// The line break and the leading spaces of the second line are part of the layout; the label shows
// them as they stand because the text holds no markup.
QString TFormHelp10::headingText()
{
    return QStringLiteral("A foglalkozás-egészségügyi szolgálatról szóló 89/1995. (VII. 14.) Korm.\n"
                          "         rendelet (módosította: 351/2010. (XII.30.) Korm. rendelet) ");
}

// Each string is one displayed line, and the empty ones become the blank rows between paragraphs.
// Some words are hyphenated across two strings ("tevé-" and "kenységével"), so joining or
// rewrapping lines would leave a hyphen inside a word.
QString TFormHelp10::bodyText()
{
    return QStringList{
        QStringLiteral("A Korm. rendelet 2. §. (2)-(4) és 4. §. (1)-(2) bekezdésének hatályon kívül helyezésével megszűnt a munkáltatóknak, "),
        QStringLiteral("valamint a foglalkozás-egészségügyi szolgálatoknak  a foglalkozás-egészségügyi szolgálat igénybevételével és tevé-"),
        QStringLiteral("kenységével kapcsolatosan a munkavédelmi felügyelőség részére szóló bejelentési, adatszolgáltatási kötelezettsége. "),
        QStringLiteral("Fentiek alapján 2011. január 1-jétől nem  kell  a munkáltatónak - a tevékenysége megkezdését követően bejelenteni "),
        QStringLiteral("alapadatait, tevékenységét, a számára foglalkozás-egészségügyi szolgáltatást nyújtó szolgáltató adatait, továbbá a "),
        QStringLiteral("munkavállalók  számát  és  foglalkozás-egészségügyi  osztályba  sorolását,  valamint - a  változásokat  évente, illetve "),
        QStringLiteral("soron kívül jelenteni. "),
        QString(),
        QStringLiteral("Felhívjuk  a  figyelmet  arra, hogy - a bejelentési kötelezettség megszűnésétől függetlenül - a munkáltató továbbra is "),
        QStringLiteral("köteles foglalkozás-egészségügyi  szolgálatot biztosítani. A munkáltató ezen kötelezettségének teljesítését a munka-"),
        QStringLiteral("védelmi felügyelőség ellenőrzi. "),
        QString(),
        QStringLiteral("A foglalkozás-egészségügyi szolgálatnak sem kell jelentenie a munkavédelmi felügyelőség felé az ellátott munkáltatókat, "),
        QStringLiteral("munkavállalókat, továbbá tevékenysége megkezdését, megszüntetését, szünetelését."),
    }
        .join(QLatin1Char('\n'));
}

TFormHelp10::TFormHelp10(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHelp10"));
    setWindowTitle(QStringLiteral("Jogszabályváltozás"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    LabelHeading = new QLabel(headingText(), this);
    LabelHeading->setObjectName(QStringLiteral("Label1"));
    QFont bold = LabelHeading->font();
    bold.setBold(true);
    LabelHeading->setFont(bold);
    LabelBody = new QLabel(bodyText(), this);
    LabelBody->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(LabelHeading);
    layout->addWidget(LabelBody);
    // The labels do not wrap, so the longest line sets the width of the dialog and a longer line
    // in the text widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);   // no resizing
}

} // namespace zenka
