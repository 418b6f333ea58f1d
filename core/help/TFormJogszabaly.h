#pragma once
// The legislation window: the start page of the outside legislation site opens
// in the desktop's browser when the window is shown and on "Vissza a
// főoldalra". The site's host is a setting (LegislationServer in defaults.ini).
#include <QDialog>
#include <QUrl>

class QLabel;
class QPushButton;
class QToolButton;

namespace zenka {

class TFormJogszabaly : public QDialog {
    Q_OBJECT
public:
    explicit TFormJogszabaly(QWidget *parent = nullptr);

    static constexpr int HelpTopic = 50;

    QLabel *LabelInfo;               // what the window did, with the address
    QPushButton *ButtonClose;        // "Kilépés"
    QPushButton *ButtonHome;         // "Vissza a főoldalra"
    QToolButton *SpeedButtonHelp;    // help

    // The start page's address; empty when no host is set.
    static QUrl startPage();
    // Opens the start page in the desktop's browser and says so in the window.
    void ShowStartPage();

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace zenka
