#include "core/mainwindow/TFormUpdate_Stop.h"

#include "core/SplashProgress.h"
#include "platform/ui/StandardIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zenka {

TFormUpdate_Stop::TFormUpdate_Stop(QWidget *parent) : QDialog(parent)
{
    StepSplashWindowProgress();
    setObjectName(QStringLiteral("FormUpdate_Stop"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *icon = new QLabel(this);
    icon->setPixmap(ui::standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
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
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

} // namespace zenka
