#pragma once
// The employee's examinations for the examination list and the record
// sheet: every fitness opinion (baseline, driver, firearm, boat-crew,
// employability) and vaccination record, source after source, each source's
// rows newest first, in the in-memory table `MemoryTableVizsgalatok`.
#include <QString>

namespace zenka::db {
class Connection;
class MemTable;
} // namespace zenka::db

namespace zenka {

// Defines the table's columns (once, while it is closed): `kod` integer (a
// running number from 1), `datum_kelt` date, `fajta` text 60, `minosites`
// text 60, `datum_ervenyes` date (null where the examination has no validity).
void DefineExaminationFields(db::MemTable &table);

// Empties the table and fills it with the employee's examinations; the table
// stands on its first row afterwards.
void CollectExaminations(db::Connection &connection, int dolgozoKod, db::MemTable &table);

} // namespace zenka
