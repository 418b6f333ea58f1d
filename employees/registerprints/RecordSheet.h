#pragma once
// "A munkavállaló egészségügyi törzslapja": the employee's health record
// sheet for the baseline examinations the user ticks, in ten parts — the
// header with the employee, the anamnesis, the examination list, one
// internal-status block per ticked examination (newest first), the
// medicines, surgeries and allergies (each left out without rows), the
// vaccinations, one risk-factor block per ticked examination and the
// signature.
#include "employees/RecordSection.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QList>
#include <memory>

namespace zenka {

class RecordSheet {
public:
    // `employee` stands on the employee (the register's current row).
    explicit RecordSheet(db::Dataset &employee);
    RecordSheet(const RecordSheet &) = delete;
    RecordSheet &operator=(const RecordSheet &) = delete;

    // "Legalább egy vizsgálatot ki kell választani!"
    static QString NothingTickedMessage();
    // The ticked keys as one bound array parameter ("{3,7}").
    static QString KeyArray(const QList<int> &keys);

    // The employee's baseline examinations, newest first (the choice list).
    db::Query ZQueryDolgozo_Alap_List_;
    // The ticked baseline examinations, newest first.
    db::Query ZQueryDolgozo_Alap_data_;
    db::MemTable MemoryTableVizsgalatok;
    RecordSection anamnesis, medicines, surgeries, allergies, vaccinations;
    report::Report Header, ExaminationList, InternalStatus, RiskFactors, Signature;
    report::CompositeReport Printout;

    // Reopens the choice list for the employee `dkod`.
    void LoadChoices(int dkod);
    // Reads the ticked examinations and the employee's records for the sheet;
    // false (after the message) when nothing is ticked.
    bool Load(int dkod, const QList<int> &keys);
};

} // namespace zenka
