#pragma once
// Titles and texts shared by the record-window templates and their routines.
#include <QString>

namespace zenka {

inline const QString kUserWarningTitle = QStringLiteral("Figyelmeztetés a felhasználónak");
inline const QString kUserWarningTitleBang = QStringLiteral("Figyelmeztetés a felhasználónak!");
inline const QString kEditGuardText = QStringLiteral("Az adatok még szerkesztés alatt vannak. Először rögzítsük!");
inline const QString kDeleteQuestion = QStringLiteral("Végrehajtható a törlés?");
inline const QString kDeleteRefused = QStringLiteral("A törlés nem hajtható végre!");
inline const QString kPrintFailed = QStringLiteral("Hiba a nyomtatás során! Próbálja újra");
// Esc over a child row that holds typed values.
inline const QString kDiscardTypedQuestion = QStringLiteral("A beírt adatok nincsenek rögzítve! Elvetjük azokat?");
inline const QString kLimitTitle = QStringLiteral("Limit felügyelés");

// "A(z) " + the field's display label + " nem maradhat üresen!"
inline QString RequiredFieldText(const QString &label)
{
    return QStringLiteral("A(z) ") + label + QStringLiteral(" nem maradhat üresen!");
}

// The three lines of the question before paging is switched off.
inline QString LimitOffQuestion()
{
    return QStringLiteral("A sorlimit kikapcsolása a teljes tétellista megjelenítését eredményezi.\n"
                          "Ennek a funkciónak a bekapcsolása internetes elérés esetén több 10 másodpercig is "
                          "eltarthat.\n"
                          "Végrehajtásra kerülhet a sorlimit kikapcsolása?");
}

} // namespace zenka
