#pragma once
// The partner register's statements and counts, apart from its window: which
// partners a login sees, the headcounts of a partner or site by health class,
// the closing of a site's employees, and the table named in a refused delete.
#include <QDate>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace zenka {

namespace db {
class Connection;
class Query;
} // namespace db

// Whose partners a list shows.
struct PartnerScope {
    bool admin = false;        // the login "admin" (exact) sees every group's partners
    QString group;             // else only the partners of this group
    bool jump = false;         // only the one partner another window jumped to
    int jumpKod = 0;
    bool hideLeft = false;     // partners with a contract end date are left out
};

// The scope of the logged-in user (the data module's user row, positioned on
// the login) and of the program's jump mode.
PartnerScope CurrentPartnerScope();

// The register's list: its lines and its parameters bound on `query`. The
// patients pseudo-partner is never in it.
void PreparePartnerList(db::Query &query, const PartnerScope &scope);

// Keeps the rows of a list to the partners that the scope's login sees,
// through the list's partner column: the condition for its where clause
// (empty for "admin") and the binding of its parameter.
QString PartnerScopeCondition(const QString &partnerColumn, const PartnerScope &scope);
void BindPartnerScope(db::Query &query, const PartnerScope &scope);

// The partners of the printed list and the health-class counts: the scope's
// group without the jump and the contract-end filter, only contracted
// partners when asked.
void PreparePartnerPrintList(db::Query &query, const PartnerScope &scope, bool onlyContracted);

// Employees of a partner (or of one of its sites) by health class. An
// employee is working unless the status is "Kilépett" (also without a status).
struct Headcount {
    int a = 0, b = 0, c = 0, d = 0;
    int unclassed = 0;   // working, without a health class (null or empty)
    int working = 0;     // every working employee
    int left = 0;        // status "Kilépett"
    int classed() const { return a + b + c + d; }
};
Headcount CountHeadcount(db::Connection &connection, int partnerKod, std::optional<int> siteKod = {});

// Marks the employees of the site who have not left yet as left on `date`,
// with the modification stamps of the logged-in user; those who left before
// keep their exit date. Returns the number of employees changed.
int CloseSiteEmployees(db::Connection &connection, int partnerKod, int siteKod, const QDate &date);

// The table whose rows refer to a row that a delete was refused for: the
// table of the violated constraint; empty for another error.
QString ReferencingTable(const std::exception &error);

// The refusal ("Tartoznak még adatok a Partnerhez!"), an empty line, and the
// line naming the referencing table.
QString DeleteRefusedText(const QString &refusal, const QString &table);

} // namespace zenka
