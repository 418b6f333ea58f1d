/*
 * Sets up a master/detail window whose points can be saved, cancelled and printed but not added or
 * removed from their bar.
 */
#include "core/templates/TFormSablon04.h"

namespace zenka {

// Both sizes are 52 higher than those of TFormSablon03: 516 against 464 and 550 against 498.
TFormSablon04::TFormSablon04(QWidget *parent) : MasterDetailTemplate(QSize(787, 516), QSize(795, 550), parent)
{
    setObjectName(QStringLiteral("FormSablon04"));
    setWindowTitle(QStringLiteral("FormSablon04"));
    addMasterButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    addMasterButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    addMasterButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    addMasterButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Mégsem <Esc>"));
    addMasterButton(QStringLiteral("SpeedButtonCopy"), QStringLiteral("Felvétel mintának"));
    // Added on DBNavPanel directly because it has an empty second argument, a separate text and a
    // standard icon, while addMasterButton is given just a name and a caption.
    DBNavPanel->addButton(QStringLiteral("SpeedButtonFilter"), {}, QStringLiteral("Szűrés aktíválása"),
                          QStyle::SP_FileDialogContentsView);
    addPointButton(QStringLiteral("SpeedButtonPost_Pont"), QStringLiteral("Rögzítés <F2>"));
    addPointButton(QStringLiteral("SpeedButtonCancel_Pont"), QStringLiteral("Mégsem <Esc>"));
    addPointButton(QStringLiteral("SpeedButtonPrint_Pont"), QStringLiteral("Nyomtatás <F5>"));
    finishNavigators();
}

} // namespace zenka
