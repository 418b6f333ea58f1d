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
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Üzenet küldése külső levélkiszolgálóval"));
    SpeedButton1->setIcon(QIcon::fromTheme(QStringLiteral("mail-send")));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Címzett:"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tárgy:"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Memo1, 2, 0, 1, 2);
    grid->addWidget(SpeedButton1, 3, 0, 1, 2);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormEmail::SpeedButton1Click);
}

TFormEmail::~TFormEmail() = default;

void TFormEmail::FormShow()
{
    if (!KeepRecipient)
        Edit1->clear();
    Edit2->clear();
    Memo1->clear();
}

void TFormEmail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEmail::SpeedButton1Click()
{
    const QUrl link = QUrl::fromEncoded(MailtoLink(Edit1->text(), Edit2->text(), Memo1->toPlainText()));
    if (!system::desktop().openUrl(link)) {
        ui::showMessage(kNoMailProgram);
        return;
    }
    accept();
}

} // namespace zenka
