#pragma once
// TFormSablon03: the master/detail template of the psychosocial templates.
// Master navigator: insert, save, delete, cancel, "Duplikálás <F4>", help,
// refresh; points navigator: insert, save, delete, cancel, print, help,
// refresh. Buttons of the points navigator carry the suffix "_Pont".
#include "core/templates/MasterDetailTemplate.h"

namespace zenka {

class TFormSablon03 : public MasterDetailTemplate {
    Q_OBJECT
public:
    explicit TFormSablon03(QWidget *parent = nullptr);
};

} // namespace zenka
