#pragma once
// The guidance window of the vaccination record: the vaccinations that
// employers provide for endangered jobs, with the rules of the basic
// immunisation and the boosters (TFormHelp20).
#include "core/help/FixedTextWindow.h"

namespace zenka {

FixedTextDecl help20Decl();

class TFormHelp20 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp20(QWidget *parent = nullptr) : FixedTextWindow(help20Decl(), parent) {}
};

void registerVaccinationRegulationWindows();

} // namespace zenka
