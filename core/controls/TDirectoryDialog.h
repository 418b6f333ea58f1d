#pragma once
// The folder dialog: a component that lets the user pick a folder in a small
// modal window and hands back its path. The window shows the drive list, the
// folder list of the chosen drive (double-click or Enter opens a folder), the
// full path of the open folder, and the "one level up", "to the root" and
// "Kiválasztás" buttons.
#include <QColor>
#include <QObject>
#include <QString>

namespace zenka {

class TDirectoryDialog : public QObject {
    Q_OBJECT
public:
    explicit TDirectoryDialog(QObject *parent = nullptr);

    QColor Color;      // background of the dialog window ($00BBF0F7)
    QColor DirColor;   // background of the drive and folder lists ($00E0F3F3)
    QString Directory; // the folder chosen by the last successful Execute
    bool ShowHint = false;

    // Runs the dialog on the folder chosen last (Directory, when it exists; a
    // dialog without one: the folder chosen last in any folder dialog of the
    // program), else on the process's current folder. True when a folder was
    // chosen ("Kiválasztás"); then Directory holds it (a root with its trailing
    // separator, any other folder without). Closing the window otherwise gives
    // false and leaves Directory unchanged.
    bool Execute();

    // The folder chosen last in any file or folder dialog of the program
    // (program-wide, shared with the file dialogs: ui::programLastFolder).
    static QString &programLastFolder();
};

} // namespace zenka
