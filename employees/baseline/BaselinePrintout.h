#pragma once
// The baseline examination's printout: the record sheet "ALAPSTÁTUSZ" of one
// examination, the sections of the employee's other records that the user
// ticked (in the printout's own order, the laboratory's blood report then
// its urine report), and last, outside patient mode, the risk-factor page
// "Kockázati tényezők". Every dataset is reopened and the composite rebuilt
// at each print, so nothing of an earlier print stays.
#include "employees/RecordSection.h"
#include "employees/baseline/BaselinePrintSections.h"
#include "employees/baseline/LabSection.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <map>
#include <memory>
#include <set>

class QWidget;

namespace zenka {

class BaselinePrintout {
public:
    BaselinePrintout();
    BaselinePrintout(const BaselinePrintout &) = delete;
    BaselinePrintout &operator=(const BaselinePrintout &) = delete;

    db::Query ZQueryPrint_Alap;   // the printed examination
    db::Query ZQueryPartner;      // the working partner (its name is the workplace)
    report::Report BaselineSheet;     // "ALAPSTÁTUSZ"
    report::Report RiskFactorsPage;   // "Kockázati tényezők"
    LabSection Labor;
    report::CompositeReport Printout;

    // The section of `section` (the laboratory's is Labor).
    RecordSection &Section(BaselineSection section);

    // Opens the examination `akod` of the employee `dkod` with the working
    // partner `pkod`, reopens the ticked sections for the employee and
    // rebuilds the composite.
    void Prepare(int akod, int dkod, int pkod, const std::set<BaselineSection> &ticked, bool patientMode);
    // Prepare, then the shared preview.
    void Print(int akod, int dkod, int pkod, const std::set<BaselineSection> &ticked, bool patientMode,
               QWidget *parent = nullptr);

private:
    void buildRecordSheet();
    void buildRiskPage();

    std::map<BaselineSection, std::unique_ptr<RecordSection>> sections_;
};

} // namespace zenka
