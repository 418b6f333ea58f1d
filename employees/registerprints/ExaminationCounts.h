#pragma once
// The rows of the yearly examination list ("Elvégzett vizsgálatok
// listázása"): every baseline examination of the chosen year (and kind) of
// the working partner's employees, all sites and statuses, month by month,
// in the in-memory table `MemoryTableVizsgalatok2`.
#include <QString>

namespace zenka::db {
class Connection;
class MemTable;
} // namespace zenka::db

namespace zenka {

// Defines the table's columns (once, while it is closed): `KOD` (the
// employee), `nev`, `beosztas`, `DATUM_ERVENYES` (the examination's date),
// `FAJTA`, `honap`, `feosztaly`, `anyn`, `szuletes_hely`, `datum_szuletes`,
// `taj`.
void DefineExaminationCountFields(db::MemTable &table);

// Empties the table and fills it: month by month, within a month employee
// by employee (by key), each employee's examinations by date; `honap` holds
// the month's name on the month's first row only. `kind` "-" takes every
// kind, another text only examinations of that kind. Returns the row count;
// the table stands on its first row.
int CollectExaminationCounts(db::Connection &connection, int partnerKod, int year, const QString &kind,
                             db::MemTable &table);

} // namespace zenka
