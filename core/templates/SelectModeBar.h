#pragma once
// The select bar of a register that is also a picker: in select mode the bar
// "PanelSelect" is shown at the top and the editor panel and navigator bar
// are hidden; "SpeedButtonUpRoll" opens the editors for a user who has the
// register's right, "SpeedButtonDownroll" closes them again. While the
// editors are hidden, or in select mode for a user without the right, the
// register edits nothing (the routines' canEdit). The window declares the
// bar and its buttons (topBar) and wires its own pick and leave buttons.
#include <QObject>
#include <QString>

class QToolButton;

namespace zenka {

class RecordWindow;
namespace ui {
class NavigatorBar;
}

class SelectModeBar : public QObject {
    Q_OBJECT
public:
    // `selectMode` is the window's SelectMode field; `rightField` the rights
    // column of zenka_user that allows editing from the picker.
    SelectModeBar(RecordWindow &window, const bool &selectMode, const QString &rightField);

    ui::NavigatorBar *PanelSelect;
    QToolButton *SpeedButtonUpRoll;
    QToolButton *SpeedButtonDownroll;

    // At every showing: the bar, or the editors and the navigator, by SelectMode.
    void FormShow();
    // "Adatok szerkesztése": shows the editors for a user with the right.
    void SpeedButtonUpRollClick();
    // "Adatok kiválasztása": hides them again.
    void SpeedButtonDownrollClick();

    bool editorsShown() const;
    // Whether the logged-in user has the right (false without the login's row).
    bool userHasRight() const;

private:
    RecordWindow &window_;
    const bool &selectMode_;
    QString rightField_;
};

} // namespace zenka
