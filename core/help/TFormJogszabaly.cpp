/*
 * Opens a legislation start page in the desktop's browser and reports the outcome in a label; the
 * window itself shows no web page. Showing the window and pressing the home button both run
 * ShowStartPage, which takes the address from startPage and hands it to the desktop service.
 */
#include "core/help/TFormJogszabaly.h"

#include "core/InstallDefaults.h"
#include "core/help/ShowHelpTopic.h"
#include "platform/system/Desktop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {
// The leading slash is required: a URL with a host and a path that does not start with one is
// invalid.
const QString kStartPath = QStringLiteral("/elemek/netjogszabalyok/start.htm");
}

TFormJogszabaly::TFormJogszabaly(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormJogszabaly"));
    setWindowTitle(QStringLiteral("Jogszabályok - Csak élő Internet-kapcsolatnál működik!"));
    setMinimumSize(795, 498);

    auto *layout = new QVBoxLayout(this);
    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setAlignment(Qt::AlignCenter);
    LabelInfo->setWordWrap(true);
    // Lets the user copy the address out of the message, which helps when the browser did not
    // open.
    LabelInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(LabelInfo, 1);

    auto *bar = new QHBoxLayout;
    ButtonClose = new QPushButton(QStringLiteral("Kilépés"), this);
    ButtonClose->setObjectName(QStringLiteral("SpeedButtonClose"));
    ButtonHome = new QPushButton(QStringLiteral("Vissza a főoldalra"), this);
    ButtonHome->setObjectName(QStringLiteral("SpeedButtonHome"));
    SpeedButtonHelp = new QToolButton(this);
    SpeedButtonHelp->setObjectName(QStringLiteral("SpeedButtonHelp"));
    SpeedButtonHelp->setToolTip(QStringLiteral("Segítség a programhoz"));
    SpeedButtonHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    // Push buttons in a dialog are auto-default, so Enter would otherwise press one of them.
    for (QPushButton *b : {ButtonClose, ButtonHome})
        b->setAutoDefault(false);
    bar->addWidget(ButtonClose);
    bar->addWidget(ButtonHome);
    bar->addStretch(1);
    bar->addWidget(SpeedButtonHelp);
    layout->addLayout(bar);

    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonHome, &QPushButton::clicked, this, &TFormJogszabaly::ShowStartPage);
    connect(SpeedButtonHelp, &QToolButton::clicked, this, [] { ShowHelpTopic(HelpTopic); });
}

// Builds the address from the configured host name, to which the scheme and path are added here. A
// setting that is empty or only spaces gives an empty URL, which the caller takes as "not set".
QUrl TFormJogszabaly::startPage()
{
    const QString host = installDefault(QStringLiteral("LegislationServer")).trimmed();
    if (host.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPath(kStartPath);
    return url.isValid() ? url : QUrl();
}

void TFormJogszabaly::ShowStartPage()
{
    const QUrl url = startPage();
    if (url.isEmpty()) {
        LabelInfo->setText(QStringLiteral("A jogszabályok webhelyének címe nincs beállítva."));
        return;
    }
    // The messages below contain tags and are shown as rich text, so characters such as & in the
    // address must be escaped.
    const QString address = url.toString().toHtmlEscaped();
    if (system::desktop().openUrl(url))
        LabelInfo->setText(QStringLiteral("A jogszabályok kezdőlapja a böngészőben nyílt meg:<br><b>%1</b>").arg(address));
    else
        LabelInfo->setText(QStringLiteral("A böngésző nem nyitotta meg a jogszabályok kezdőlapját:<br><b>%1</b>").arg(address));
}

void TFormJogszabaly::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimized window is a spontaneous showing and does not open the browser again.
    if (!event->spontaneous())
        ShowStartPage();
}

} // namespace zenka
