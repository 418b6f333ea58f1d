/*
 * Builds a message window whose single button closes it as accepted; the label and the button are
 * created first because frameUpdateWindow takes them, puts them into the layout and finishes the
 * look.
 */
#include "core/update/TFormUpdate_Cancel.h"

#include "core/update/UpdateWindowFrame.h"

#include <QLabel>
#include <QPushButton>

namespace zenka {

TFormUpdate_Cancel::TFormUpdate_Cancel(QWidget *parent) : QDialog(parent)
{
    auto *text = new QLabel(QStringLiteral("Nincsen elérhető újabb frissítés!"), this);
    text->setObjectName(QStringLiteral("Label1"));
    okButton = new QPushButton(QStringLiteral("Rendben"), this);
    okButton->setObjectName(QStringLiteral("SpeedButtonOk"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    frameUpdateWindow(*this, QStringLiteral("FormUpdate_Cancel"), QStyle::SP_MessageBoxInformation, text, {okButton});
}

} // namespace zenka
