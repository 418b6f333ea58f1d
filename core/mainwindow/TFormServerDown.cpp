/*
 * Builds a small Hungarian-language notice about a lost server connection and keeps it on screen
 * until one of its two buttons is used. Each showing starts with the continue button disabled, and
 * this class does not enable it again: outside code does that through the public pointer.
 * Continuing ends the dialog with accept(), while quitting ends it with reject() and then stops
 * the application. The overridden key and close handlers block the other ways of dismissing it.
 */
#include "core/mainwindow/TFormServerDown.h"

#include "core/mainwindow/HardWrappedText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zenka {

TFormServerDown::TFormServerDown(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormServerDown"));
    // Without a frame there is no title bar and so no close button to press; staying on top keeps
    // the notice from being buried under the windows that wait for the connection.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(501, 233);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *title = new QLabel(QStringLiteral("Szerver csatlakozási hiba!"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    auto *lost = new QLabel(QStringLiteral("Az adatok, amivel éppen dolgozott valószínűleg elvesztek!"), this);

    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Memo1"));
    text->setReadOnly(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setFocusPolicy(Qt::NoFocus);
    showHardWrappedText(*text, QStringLiteral("Ha ezt az ablakot látja, akkor a következő hibák történhettek:\n"
                                      "  - Megszakadt az internet kapcsolat\n"
                                      "  - Megszakadt a kapcsolat az adatbázis szerverrel\n"
                                      "  - Leált az adatbázis szerver (pl. kikapcsolták a szerverként működő gépet)\n"
                                      "\n"
                                      "Lehetőségek, amit tehet:\n"
                                      "  - Jelzi a rendszergazdának a hiba okát\n"
                                      "  - Kilép a programból\n"
                                      "  - Megvárja, míg a kapcsolat helyreáll, és folytatja a munkát"));

    SpeedButtonTovabb = new QPushButton(QStringLiteral("Munka folytatása"), this);
    SpeedButtonTovabb->setObjectName(QStringLiteral("SpeedButtonTovabb"));
    SpeedButtonTovabb->setEnabled(false);
    quitButton = new QPushButton(QStringLiteral("Kilépés"), this);
    quitButton->setObjectName(QStringLiteral("SpeedButton24"));
    quitButton->setToolTip(QStringLiteral("Ablak bezárása"));
    // Like the tool buttons they stand for, they take no focus and no Enter:
    // the window may open while the user types.
    for (QPushButton *b : {SpeedButtonTovabb, quitButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        // A push button inside a QDialog is auto-default unless told otherwise, and Enter would
        // then click it.
        b->setAutoDefault(false);
    }
    connect(SpeedButtonTovabb, &QPushButton::clicked, this, &TFormServerDown::SpeedButtonTovabbClick);
    connect(quitButton, &QPushButton::clicked, this, &TFormServerDown::SpeedButton24Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButtonTovabb);
    buttons->addWidget(quitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lost);
    layout->addWidget(text, 1);
    layout->addLayout(buttons);
}

void TFormServerDown::showEvent(QShowEvent *event)
{
    // The same window object can be shown again. Without this reset, a button enabled during an
    // earlier showing would still be clickable when the next one begins.
    SpeedButtonTovabb->setEnabled(false);
    QDialog::showEvent(event);
}

void TFormServerDown::keyPressEvent(QKeyEvent *event)
{
    // The dialog would take Esc as a rejection.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        // Returning early skips the base handler, which would call reject(); other keys still get
        // the dialog's normal handling.
        return;
    }
    QDialog::keyPressEvent(event);
}

// The buttons hide the window themselves; a close asked from outside is refused.
void TFormServerDown::closeEvent(QCloseEvent *event) { event->ignore(); }

void TFormServerDown::SpeedButtonTovabbClick() { accept(); }

void TFormServerDown::SpeedButton24Click()
{
    // Ends at once: no backup question, no settings write.
    reject();
    // This only tells the event loops to stop with code 0, nested ones included; control comes
    // back here first. The other windows are not asked to close, so their close handlers do not
    // run.
    QCoreApplication::exit(0);
}

} // namespace zenka
