#pragma once
// "Adminisztrátor - Felhasználók karbantartása": the users of the practice
// with their login names, passwords, groups and rights. Superuser rows keep
// every right and their login name, and cannot be deleted; the first user
// saved into an empty list becomes a superuser.
#include "core/templates/RecordWindow.h"

namespace zenka {

class TFormUser_Group;

class TFormUser : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormUser(QWidget *parent = nullptr);

    // The group list of the combo.
    db::Query ZQueryUser_Group;

    QWidget *DBEditNev;
    QWidget *DBEditUser;
    QWidget *DBEditPassword;
    QToolButton *newGroupButton;   // new group

    // Set when a row is inserted into an empty user list; cleared by the save.
    bool FirstUser = false;

    // The columns of the rights check boxes, in the window's order.
    static const QStringList &RightColumns();

    void FormShow() override;
    // Rights and login name locked on a superuser row; the password also
    // when the logged-in user is not a superuser.
    void ApplySuperuserLock();
    // The group window, for a logged-in superuser only; the group list is
    // read again afterwards.
    void SpeedButton13Click();

private:
    void beforeSave(db::Dataset &d);
    TFormUser_Group *groupWindow();
    TFormUser_Group *ownGroupWindow_ = nullptr;
};

} // namespace zenka
