/*
 * Collects a recipient, subject and message and passes them as a mailto link to the desktop's mail
 * program; the window itself sends nothing. Each show clears the fields, except the recipient when
 * KeepRecipient is set, and the dialog is accepted only if the link could be opened.
 */
#include "employers/mail/TFormEmail.h"

#include "platform/system/Desktop.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QUrl>

namespace zenka {


const QString kNoMailProgram = QStringLiteral(
    "Nem sikerült megnyitni a levelezőprogramot! Ellenőrizze, hogy van-e alapértelmezett levelezőprogram beállítva.");

QByteArray MailtoLink(const QString &recipient, const QString &subject, const QString &body)
{
    QString text = body;
    // Reducing CRLF to LF first keeps the next step from doubling the CR: "a\r\nb\nc" ends as
    // "a\r\nb\r\nc", encoded as a%0D%0Ab%0D%0Ac.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Percent-encoding keeps typed characters from splitting the link: an & in the subject becomes
    // %26. The @ of the address is left as it is.
    return QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(recipient, "@") + QByteArrayLiteral("?subject=") +
           QUrl::toPercentEncoding(subject) + QByteArrayLiteral("&Body=") + QUrl::toPercentEncoding(text);
}

TFormEmail::TFormEmail(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEmail"));
    setWindowTitle(QStringLiteral("Levél küldése"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    resize(407 - 8, 320 - 34);
    toEdit = new QLineEdit(this);
    toEdit->setObjectName(QStringLiteral("Edit1"));
    subjectEdit = new QLineEdit(this);
    subjectEdit->setObjectName(QStringLiteral("Edit2"));
    messageEdit = new QPlainTextEdit(this);
    messageEdit->setObjectName(QStringLiteral("Memo1"));
    sendButton = new QToolButton(this);
    sendButton->setObjectName(QStringLiteral("SpeedButton1"));
    sendButton->setText(QStringLiteral("Üzenet küldése külső levélkiszolgálóval"));
    sendButton->setIcon(QIcon::fromTheme(QStringLiteral("mail-send")));
    sendButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Címzett:"), this), 0, 0);
    grid->addWidget(toEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tárgy:"), this), 1, 0);
    grid->addWidget(subjectEdit, 1, 1);
    grid->addWidget(messageEdit, 2, 0, 1, 2);
    grid->addWidget(sendButton, 3, 0, 1, 2);
    connect(sendButton, &QToolButton::clicked, this, &TFormEmail::SpeedButton1Click);
}

TFormEmail::~TFormEmail() = default;

void TFormEmail::FormShow()
{
    if (!KeepRecipient)
        toEdit->clear();
    subjectEdit->clear();
    messageEdit->clear();
}

void TFormEmail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window, and
    // must not wipe a half-written message.
    if (!event->spontaneous())
        FormShow();
}

void TFormEmail::SpeedButton1Click()
{
    // The link is already encoded, so it is parsed as such.
    const QUrl link = QUrl::fromEncoded(MailtoLink(toEdit->text(), subjectEdit->text(), messageEdit->toPlainText()));
    // On failure the dialog stays open and the text is kept.
    if (!system::desktop().openUrl(link)) {
        ui::showMessage(kNoMailProgram);
        return;
    }
    accept();
}

} // namespace zenka
