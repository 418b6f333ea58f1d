/*
 * Fills the two navigators of the master/detail template with their buttons, all else coming from
 * the base class.
 */
#include "core/templates/TFormSablon03.h"

namespace zenka {

TFormSablon03::TFormSablon03(QWidget *parent) : MasterDetailTemplate(QSize(787, 464), QSize(795, 498), parent)
{
    setObjectName(QStringLiteral("FormSablon03"));
    setWindowTitle(QStringLiteral("FormSablon03"));
    // The order of the calls sets the order of the buttons. Keys in the captions are text only;
    // nothing in this constructor binds them.
    addMasterButton(QStringLiteral("SpeedButtonInsert"), QStringLiteral("Új tétel <Insert>"));
    addMasterButton(QStringLiteral("SpeedButtonPost"), QStringLiteral("Rögzítés <F2>"));
    addMasterButton(QStringLiteral("SpeedButtonDelete"), QStringLiteral("Törlés <Delete>"));
    addMasterButton(QStringLiteral("SpeedButtonCancel"), QStringLiteral("Mégsem <Esc>"));
    addMasterButton(QStringLiteral("SpeedButtonDuplicate"), QStringLiteral("Duplikálás <F4>"));
    // Both bars offer the same actions under the same captions, so the object name with its suffix
    // is what tells a points button from its master twin.
    addPointButton(QStringLiteral("SpeedButtonInsert_Pont"), QStringLiteral("Új tétel <Insert>"));
    addPointButton(QStringLiteral("SpeedButtonPost_Pont"), QStringLiteral("Rögzítés <F2>"));
    addPointButton(QStringLiteral("SpeedButtonDelete_Pont"), QStringLiteral("Törlés <Delete>"));
    addPointButton(QStringLiteral("SpeedButtonCancel_Pont"), QStringLiteral("Mégsem <Esc>"));
    addPointButton(QStringLiteral("SpeedButtonPrint_Pont"), QStringLiteral("Nyomtatás <F5>"));
    // Comes last, once both bars have their own buttons.
    finishNavigators();
}

} // namespace zenka
