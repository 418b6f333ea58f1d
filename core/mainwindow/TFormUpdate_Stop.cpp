/*
 * Puts a fixed failure text and a single acknowledging button into a dialog, then hands both to
 * frameUpdateWindow() together with the window's name and a warning icon.
 */
#include "core/mainwindow/TFormUpdate_Stop.h"

#include "core/update/UpdateWindowFrame.h"

#include <QLabel>
#include <QPushButton>

namespace zenka {

TFormUpdate_Stop::TFormUpdate_Stop(QWidget *parent) : QDialog(parent)
{
    auto *text = new QLabel(QStringLiteral("A frissítési állomány letöltése nem sikerült! \n"
                                           "Lehetséges problémák:\n"
                                           " - nincsen internet kapcsolata\n"
                                           " - nincsen joga a meghajtóra írni\n"
                                           "   (vegye fel a kapcsolatot a rendszergazdával)\n"
                                           " - A frissítési állomány nem elérhető a szerveren"),
                            this);
    text->setObjectName(QStringLiteral("Label1"));
    auto *ok = new QPushButton(QStringLiteral("Rendben"), this);
    ok->setObjectName(QStringLiteral("SpeedButtonOk"));
    // There is nothing to choose, so the button simply accepts; closing the dialog starts no retry
    // from here.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    frameUpdateWindow(*this, QStringLiteral("FormUpdate_Stop"), QStyle::SP_MessageBoxWarning, text, {ok});
}

} // namespace zenka
