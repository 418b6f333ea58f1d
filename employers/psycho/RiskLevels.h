#pragma once
// The psychosocial harm scale and its five risk levels: the ten harm texts
// (two per level, stored in lower case), the level texts by which the report
// selects its points, and each level's definition.
#include <QString>
#include <QStringList>
#include <vector>

namespace zenka {

struct RiskLevel {
    QString level;        // "Kis (triviális)"
    QString harms[2];     // "nincs ártalom", "nem befolyásoló tényező"
    QString definition;
    QString findingsTitle;  // the report's title of the level's section
};

// The five levels, from the least to the worst.
const std::vector<RiskLevel> &RiskLevels();
// The ten harm texts in the order the harm box offers them.
const QStringList &HarmTexts();
// The level of a harm text compared exactly; empty for any other text.
QString LevelOfHarm(const QString &harm);
// A harm text with a capital initial, as the level tables show it.
QString HarmCaption(const QString &harm);

} // namespace zenka
