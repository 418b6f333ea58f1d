#pragma once
// "Felhasználó adatai": the logged-in user's own row of zenka_user: name,
// password, the signature data printed on his certificates, the default
// place of issue and his display options. Saving makes the new values seen
// at once by the data module's ZQueryUser.
#include "core/templates/EditorPanel.h"
#include "core/templates/SingleRowEditor.h"
#include "platform/db/Query.h"

class QToolButton;

namespace zenka {

namespace ui {
class NavigatorBar;
}

class PlaceOfIssueEdit;

class TFormMainUser : public SingleRowEditor {
    Q_OBJECT
public:
    explicit TFormMainUser(QWidget *parent = nullptr);

    // The logged-in user's row only.
    db::Query ZQueryMainUser;

    QWidget *PanelColor;
    QWidget *DBEditNev;
    QWidget *DBEditPassword;
    PlaceOfIssueEdit *KeltHely;
    ui::NavigatorBar *DBNavColor;
    QToolButton *SpeedButtonCancel;
    QToolButton *SpeedButtonPost;
    QToolButton *SpeedButtonHelp;
    QToolButton *SpeedButton_Refresh;

    void FormShow() override;
    void FormClose() override;
    // Esc: in the name edit closes; elsewhere drops the edits and returns to it.
    void DoCancel();
    void Refresh();

protected:
    // ZQueryUser is read again, so the rest of the program sees the new values.
    void refreshSharedCopy() override;
    void rowStateChanged() override;

private:
    EditorPanel editors_;
};

} // namespace zenka
