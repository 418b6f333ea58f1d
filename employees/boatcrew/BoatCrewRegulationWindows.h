#pragma once
// The fixed texts of the boat-crew, employability and work-accident windows:
// the regulation on the health fitness of shipping crew (TFormHelp19), the
// note on the employability form (TFormHelp12) and the change of the
// occupational-safety act on work accidents (TFormHelp21).
#include "core/help/FixedTextWindow.h"

namespace zenka {

FixedTextDecl help19Decl();
FixedTextDecl help12Decl();
FixedTextDecl help21Decl();

class TFormHelp19 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp19(QWidget *parent = nullptr) : FixedTextWindow(help19Decl(), parent) {}
};
class TFormHelp12 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp12(QWidget *parent = nullptr);
protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
class TFormHelp21 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp21(QWidget *parent = nullptr) : FixedTextWindow(help21Decl(), parent) {}
};

void registerBoatCrewRegulationWindows();

} // namespace zenka
