/*
 * Builds a small frameless dialog that tells the user, at the first start, to record a partner and
 * make it active before other work. All of it happens in the constructor: a title, a read-only
 * text and a closing button on one background colour. The dialog holds no state and reports
 * nothing beyond the usual QDialog result.
 */
#include "core/mainwindow/TFormReadMe.h"

#include "core/mainwindow/HardWrappedText.h"
#include "platform/ui/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenka {

TFormReadMe::TFormReadMe(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormReadMe"));
    // Not on top of everything: a message box shown while it is open must
    // come above it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A frameless window has no border to drag, and the text is broken by hand, so one size is
    // enough.
    setFixedSize(438, 279);
    // Blue first again: red 0xBC, green 0xE0, blue 0xF5, a light blue.
    const QColor colour = ui::colorFromBgr(0x00F5E0BC);
    ui::setPanelColor(this, colour);

    auto *title = new QLabel(QStringLiteral("Olvassa el figyelmesen a szöveget!"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // The text takes no focus, so no caret shows in it.
    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Memo1"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFocusPolicy(Qt::NoFocus);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette pal = text->palette();
    // A text edit paints its background with the Base role, so the dialog's colour must be set
    // there as well.
    pal.setColor(QPalette::Base, colour);
    text->setPalette(pal);
    showHardWrappedText(*text, QStringLiteral(
        "    Az első indításkor a partner törzs (a partnerek azok a cégek/vállal-\n"
        "kozások, akiknek a dolgozóit a program nyilvántartja) még üres.\n"
        "    A munka megkezdéséhez legalább egy vállalkozást fel kell venni\n"
        "a partner törzsbe. Ezt az Alapadatok fül első ikonjával (Partnerek)\n"
        "teheti meg.\n"
        "    A felvett vállalkozást ezután aktívvá kell tenni: a Partner és\n"
        "Telephely kiválasztása ikonnal (Csere) válassza ki a partnert és\n"
        "annak telephelyét.\n"
        "    Az aktív partner és telephely neve a program alsó sorában\n"
        "látható.\n"
        "    Ezután kezdődhet az érdemi munka: a dolgozók, vizsgálatok és\n"
        "felmérések rögzítése az aktív partnerhez."));

    auto *close = new QPushButton(QStringLiteral("Ablak bezárása"), this);
    close->setObjectName(QStringLiteral("SpeedButtonClose"));
    // There is no title bar to close the window with, so this button does it.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
}

} // namespace zenka
