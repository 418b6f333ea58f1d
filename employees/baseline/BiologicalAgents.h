#pragma once
// The suggestion lists of the biological agent fields of the baseline
// examination, alphabetical: 151 bacteria, 127 viruses, 68 parasites and 26
// fungi of the classified biological agents.
#include <QStringList>

namespace zenka {

QStringList BacteriaNames();
QStringList VirusNames();
QStringList ParasiteNames();
QStringList FungusNames();

} // namespace zenka
