#pragma once
// The suggestion lists of the biological agent fields of the baseline
// examination: the classified biological agents (bacteria, viruses,
// parasites, fungi) of the EU list of biological agents, alphabetical.
#include <QStringList>

namespace zenka {

QStringList BacteriaNames();
QStringList VirusNames();
QStringList ParasiteNames();
QStringList FungusNames();

} // namespace zenka
