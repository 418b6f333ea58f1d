#pragma once
// The fixed lists of the baseline examination: kinds, verdicts, the findings
// suggestion lists, the risk-factor check boxes with their captions and the
// biological agent names.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace zenka {

// Texts written in the source as UTF-8 literals.
QStringList TextList(std::initializer_list<const char *> items);

// The 26 kinds of examination (`vizsgalatfajta`), in the window's order.
QStringList ExaminationKinds();
// The 10 verdicts (`alkalmas`).
QStringList Verdicts();

struct FindingList {
    QString field;
    QString caption;
    QStringList items;   // the first is the normal finding (except the eye lists)
    bool eyeList = false;   // colour vision and the test chart: no default, no colour
};

// The findings suggestion lists of the first page: the nineteen body
// findings, then colour vision and the test chart.
const std::vector<FindingList> &FindingLists();
// One of them by column; nullptr for another column.
const FindingList *FindingListOf(const QString &field);

struct RiskCheck {
    QString field;
    QString caption;
    QString hint;
};

struct RiskGroup {
    QString name;
    QString caption;
    std::vector<RiskCheck> checks;
};

// The groups of the page "Kockázati tényezők" and the chemical group of
// "További kockázati tényezők", with their check boxes.
const std::vector<RiskGroup> &RiskGroups();
const RiskGroup &ChemicalGroup();

// The nine area columns `be_jarvany_01` .. `be_jarvany_09`.
QStringList EpidemicAreaFields();

// The biological groups: check box, caption, the three agent columns and
// the group's suggestion list.
struct BiologicalGroup {
    QString field;
    QString caption;
    QStringList agentFields;
    QStringList agents;
};
const std::vector<BiologicalGroup> &BiologicalGroups();

} // namespace zenka
