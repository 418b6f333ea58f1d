#pragma once
// The folder dialog's window: the drive list, the folder list of the chosen
// drive (double-click or Enter opens a folder), the full path of the open
// folder (a path typed there and Enter opens it), and the "one level up",
// "to the root" and "Kiválasztás" buttons. It opens on the component's last
// chosen folder, else on the process's current folder.
#include "core/controls/TDirectoryDialog.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace zenka {

class TFormDirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFormDirectoryDialog(QWidget *parent = nullptr);

    // Applies the component's colours and hint setting and shows the window
    // modally (through the dialogs seam); returns Chosen.
    bool RunDirectoryDialog(TDirectoryDialog &component);

    // The folder the list is on, in the platform's form.
    QString directory() const { return current_; }
    // Moves the list to `path` (normalized; the drive list follows).
    void setDirectory(const QString &path);

    void SpeedButtonOkClick();
    void SpeedButtonUpClick();
    void SpeedButtonRootClick();

    QLabel *placeCaption;
    QComboBox *driveCombo;
    QListWidget *folderList;
    QLineEdit *pathLabel;
    QToolButton *SpeedButtonUp;
    QToolButton *SpeedButtonRoot;
    QPushButton *SpeedButtonOk;
    bool Chosen = false;

private:
    void fillDrives();
    void fillList();
    void openItem(QListWidgetItem *item);
    // Opens the folder typed in the path field; false (and told) when there is none.
    bool openTyped();

    TDirectoryDialog *component_ = nullptr;
    QString current_;
};

} // namespace zenka
