/*
 * Offers two ways out: closing rejects the dialog, while installing checks the downloaded file
 * against the hash in the version file, makes it executable and starts it detached. A failed check
 * removes the file and rejects; a failed start leaves both file and window in place, so the button
 * can be pressed again. The program is ended only after a successful start, and only if endProgram
 * is set.
 */
#include "core/update/TFormUpdate_Ok.h"

#include "core/mainwindow/VersionFile.h"
#include "core/update/UpdateFiles.h"
#include "core/update/UpdateWindowFrame.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

namespace zenka {

TFormUpdate_Ok::TFormUpdate_Ok(QWidget *parent) : QDialog(parent)
{
    doneLabel = new QLabel(QStringLiteral("A program frissítés letöltése sikerült!"), this);
    doneLabel->setObjectName(QStringLiteral("Label1"));
    closeButton = new QPushButton(QStringLiteral("Kilépés"), this);
    closeButton->setObjectName(QStringLiteral("SpeedButtonClose"));
    installButton = new QPushButton(QStringLiteral("Telepítés megkezdése"), this);
    installButton->setObjectName(QStringLiteral("SpeedButtonInstall"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(installButton, &QPushButton::clicked, this, [this] { SpeedButtonInstallClick(); });
    frameUpdateWindow(*this, QStringLiteral("FormUpdate_Ok"), QStyle::SP_DialogApplyButton, doneLabel,
                      {closeButton, installButton});
}

void TFormUpdate_Ok::SpeedButtonInstallClick()
{
    const QString path = installerPath();
    // The version file is read at the click, not when the window is built, and an empty hash
    // counts as a mismatch.
    if (!fileMatchesSha256(path, readVersionFile(versionFilePath()).sha256)) {
        // Nothing that was not verified stays where it could be started later.
        QFile::remove(path);
        ui::showMessage(QStringLiteral("A letöltött frissítés nem hiteles, a telepítés nem indul el!"));
        reject();
        return;
    }
    QFile installer(path);
    // The rights are added to the existing ones; on Unix-like systems a file without the execute
    // right cannot be started.
    installer.setPermissions(installer.permissions() | QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    if (!QProcess::startDetached(path, {}, QFileInfo(path).absolutePath())) {
        ui::showMessage(QStringLiteral("Az alkalmazást nem lehet futtatni!"));
        return;
    }
    accept();
    if (endProgram)
        endProgram();
}

} // namespace zenka
