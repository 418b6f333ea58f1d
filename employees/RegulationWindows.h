#pragma once
// The fixed reference texts that the examination windows and the employee
// register show beside their fields: the job categories behind the risk
// check boxes, the body-mass index table, the rule on infected health
// workers, the machine groups of the operator licences and the status note.
// Each is a FixedTextWindow made from one declaration below, with a class of
// its own so that its openers find it by type in the window table.
#include "core/help/FixedTextWindow.h"

#include <QStringList>
#include <vector>

namespace zenka {

FixedTextDecl help1Decl();    // activities with increased psychological load
FixedTextDecl help2Decl();    // employees exposed to psychosocial factors
FixedTextDecl help3Decl();    // epidemiologically relevant jobs
FixedTextDecl help4Decl();    // accident-prone jobs
FixedTextDecl help5Decl();    // the declaration of infected health workers
FixedTextDecl help9Decl();    // the body-mass index table
FixedTextDecl help16Decl();   // what the employee's status and its dates mean
FixedTextDecl help17Decl();   // night and shift work
FixedTextDecl help18Decl();   // machine groups of the operator licences

// The body-mass index table: rows of women, men, condition, as printed.
std::vector<QStringList> bmiTableRows();

// The nine epidemiologically relevant areas, in the order of the check boxes
// `be_jarvany_01` to `be_jarvany_09` (the check boxes' short captions).
QStringList epidemicAreaCaptions();

// The windows of the declarations above.
class TFormHelp1 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp1(QWidget *parent = nullptr) : FixedTextWindow(help1Decl(), parent) {}
};
class TFormHelp2 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp2(QWidget *parent = nullptr) : FixedTextWindow(help2Decl(), parent) {}
};
class TFormHelp3 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp3(QWidget *parent = nullptr) : FixedTextWindow(help3Decl(), parent) {}
};
class TFormHelp4 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp4(QWidget *parent = nullptr) : FixedTextWindow(help4Decl(), parent) {}
};
class TFormHelp5 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp5(QWidget *parent = nullptr) : FixedTextWindow(help5Decl(), parent) {}
};
class TFormHelp9 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp9(QWidget *parent = nullptr) : FixedTextWindow(help9Decl(), parent) {}
};
class TFormHelp16 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp16(QWidget *parent = nullptr) : FixedTextWindow(help16Decl(), parent) {}
};
class TFormHelp17 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp17(QWidget *parent = nullptr) : FixedTextWindow(help17Decl(), parent) {}
};
class TFormHelp18 : public FixedTextWindow {
    Q_OBJECT
public:
    explicit TFormHelp18(QWidget *parent = nullptr) : FixedTextWindow(help18Decl(), parent) {}
};

// Registers the factories of the windows above.
void registerRegulationWindows();

} // namespace zenka
