#pragma once
// The lists and the kind mapping of the machine-operator certificates.
#include <QString>
#include <QStringList>

namespace zenka::machine {

QStringList KindItems();      // fajta
QStringList VerdictItems();   // "alkalmas", "ideiglenesen nem alkalmas", "nem alkalmas"
// The machine groups offered for engedely1 … engedely5, each ending with the
// tab character that is stored with it.
QStringList LicenceItems();
// The certificate's kind for a baseline examination's kind (an unmapped kind
// as written: "Darukezelői" stays so).
QString KindOfBaseline(const QString &vizsgalatfajta);
// The verdict label underlined on the certificate: 0 "ALKALMAS", 1 "NEM
// ALKALMAS", -1 none (any other verdict, "ideiglenesen nem alkalmas" too).
int ChosenVerdict(const QString &alkalmas);

} // namespace zenka::machine
