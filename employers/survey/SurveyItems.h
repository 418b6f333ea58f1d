#pragma once
// The item lists of a workplace survey: psychological risk items and personal
// protective equipment, each taken from its register with its group row. An
// item is already in the list only when a row with the same code is there (a
// name that merely begins another is a different item). The group row is
// added with the group's first item and removed with its last one, found by
// its code.
#include <QString>

namespace zenka {

namespace db {
class Dataset;
class Query;
}

// The protective-equipment group name of a code's first character ("" for
// any character but 1 to 8).
QString EveGroupName(QChar digit);

// Each takes the survey's open list and, to add, the register standing on
// the chosen row; returns whether the list changed (the caller reopens it).
bool AddPszichoItem(db::Query &items, db::Dataset &alap, int surveyKey);
bool DeletePszichoItem(db::Query &items);
bool AddEveItem(db::Query &items, db::Dataset &alap, int surveyKey);
bool DeleteEveItem(db::Query &items);

} // namespace zenka
