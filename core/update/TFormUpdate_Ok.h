#pragma once
// Offers to start the downloaded installer. The installer starts only when its
// SHA-256 is the one the download server's version file names; after it has
// started, the program ends (without the backup question and without writing
// the settings file).
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace zenka {

class TFormUpdate_Ok : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpdate_Ok(QWidget *parent = nullptr);

    // Ends the program once the installer runs; set by the main window.
    std::function<void()> endProgram;

    QLabel *doneLabel;
    QPushButton *closeButton;    // "Kilépés"
    QPushButton *installButton;  // "Telepítés megkezdése"

    void SpeedButtonInstallClick();
};

} // namespace zenka
