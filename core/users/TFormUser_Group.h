#pragma once
// "Felhasználói csoportok": the names of the user groups. A group decides
// which partners its users see; a group that users still belong to cannot
// be deleted.
#include "core/templates/RecordWindow.h"

namespace zenka {

class TFormUser_Group : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormUser_Group(QWidget *parent = nullptr);

    QWidget *DBEditUserGroup;
};

} // namespace zenka
