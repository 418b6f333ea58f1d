#pragma once
// The fixed regulation texts of the driver and firearm windows: the fitness
// groups of drivers (TFormHelp14), the examination deadlines (TFormHelp13),
// the international licence categories (TFormHelp11), and the firearm
// decree's fitness groups (TFormHelp6) and excluding health causes
// (TFormHelp7). Each is a FixedTextWindow with a class of its own, opened by
// type through the window table. The texts are the practice's summary of
// the regulations; the practice can replace them.
#include "core/help/FixedTextWindow.h"

namespace zenka {

FixedTextDecl help6Decl();
FixedTextDecl help7Decl();
FixedTextDecl help11Decl();
FixedTextDecl help13Decl();
FixedTextDecl help14Decl();

class TFormHelp6 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp6(QWidget *parent = nullptr) : FixedTextWindow(help6Decl(), parent) {}
};
class TFormHelp7 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp7(QWidget *parent = nullptr) : FixedTextWindow(help7Decl(), parent) {}
};
class TFormHelp11 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp11(QWidget *parent = nullptr) : FixedTextWindow(help11Decl(), parent) {}
};
class TFormHelp13 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp13(QWidget *parent = nullptr) : FixedTextWindow(help13Decl(), parent) {}
};
class TFormHelp14 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp14(QWidget *parent = nullptr) : FixedTextWindow(help14Decl(), parent) {}
};

// Registers the factories of the windows above.
void registerLicenceRegulationWindows();

} // namespace zenka
