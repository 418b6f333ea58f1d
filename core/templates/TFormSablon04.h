#pragma once
// TFormSablon04: the master/detail template of the psychosocial examination.
// Master navigator: insert, save, delete, cancel, SpeedButtonCopy "Felvétel
// mintának", SpeedButtonFilter ("Szűrés aktíválása"), help, refresh; the
// points navigator DBNavPanel_Pont only saves, cancels and prints (points are
// neither inserted nor deleted there). A taller window than TFormSablon03.
#include "core/templates/MasterDetailTemplate.h"

namespace zenka {

class TFormSablon04 : public MasterDetailTemplate {
    Q_OBJECT
public:
    explicit TFormSablon04(QWidget *parent = nullptr);
};

} // namespace zenka
