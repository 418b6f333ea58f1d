#pragma once
// The fixed reference texts that the examination windows and the employee
// register show beside their fields: the job categories behind the risk
// check boxes, the body-mass index table, the rule on infected health
// workers, the machine groups of the operator licences and the status note.
// Each is a FixedTextWindow made from one declaration below.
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

// Registers the factories of the windows above.
void registerRegulationWindows();

} // namespace zenka
