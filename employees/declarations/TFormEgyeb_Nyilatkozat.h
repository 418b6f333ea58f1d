#pragma once
// "Egészségügyi nyilatkozat": the health declarations of the user's working
// partner and site, signed by employees in epidemiologically prioritised jobs
// and by students. Only an employee whose baseline examination at this site
// marks such a job (be_jarvany) can be chosen; the declaration copies his
// personal data and the judging physician's (the user's signature name, the
// owner's address) when it is made, so later changes of the employee leave
// it as it was. Printed on A4 with the fixed undertaking.
#include "core/controls/TDBSelectData.h"
#include "core/templates/RecordWindow.h"
#include "platform/report/Report.h"

namespace zenka {

class PlaceOfIssueEdit;

class TFormEgyeb_Nyilatkozat : public RecordWindow {
    Q_OBJECT
public:
    explicit TFormEgyeb_Nyilatkozat(QWidget *parent = nullptr);
    ~TFormEgyeb_Nyilatkozat() override;

    db::Query ZQueryDolgozo;        // the working site's employees (all statuses)
    db::Query ZQueryDolgozo_Alap;   // their baseline examinations marked be_jarvany
    db::Query ZQueryDolgozo_Feor;   // the declaration's employee's jobs
    TDBSelectData DBSelectDataDolgozo;
    TDBSelectData DBSelectDataTevekenyseg;

    QToolButton *NyilvSpeedButton = nullptr;   // the activity pick
    QToolButton *SpeedButtonUtca = nullptr;    // the physician's street
    PlaceOfIssueEdit *DBEditKeltHely = nullptr;

    // The lines of the employee list: the working site's employees, only the
    // eligible ones (masol) while the pick list shows them.
    static QStringList EmployeeSql(bool onlyMarked);
    // Marks the site's employees whose baseline examination at this site is
    // marked be_jarvany (masol true), every other one of the site false.
    static void MarkEligibleEmployees(db::Connection &connection, int partnerKod, int siteKod);

    void ActivityClick();
    void StreetClick();
    // The printed texts of the current row (computed before the detail band prints).
    QString PersonAddress() const;
    QString PhysicianAddress() const;
    QString SigningLine() const;
    QString PersonLine() const;

    report::Report DeclarationPage;
    report::CompositeReport DeclarationPrintout;

protected:
    void prepareQueries() override;
    void FormShow() override;
    void FormClose() override;

private:
    bool prepareInsert();
    void stampNewRow(db::Dataset &row);
    void buildReport();
    int workingPartner() const;
    int workingSite() const;
};

} // namespace zenka
