#pragma once
// The partner register's five examination reports: the fitness opinions that
// expire in a month or in a year, the opinions issued in a year, the baseline
// examinations performed and the examinations coming in a year or month. Each
// fills MemoryTableVizsgalatok with one statement and prints it through its
// layout; the month headings come from the fixed Hungarian month names, never
// from the server's locale.
#include "employers/partners/PartnerData.h"
#include "platform/db/MemTable.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

namespace zenka {

namespace db {
class Connection;
}

// The month names of the month lists, January first.
const QStringList &HungarianMonthNames();

class PartnerExaminationReports {
public:
    PartnerExaminationReports();

    // The partner a report is about (the register's current row).
    struct Partner {
        int kod = 0;
        QString name;
        QString address;   // postcode, town, street joined by ", "
    };
    // Whose rows the performed and coming reports list: one partner, or every
    // partner the scope reaches (never the patients pseudo-partner).
    struct Reach {
        bool allPartners = false;
        PartnerScope scope;
    };
    // A period of a year: the whole year (month 0) or one month of it.
    struct Period {
        int year = 0;
        int month = 0;
        QDate first() const;
        QDate last() const;
    };

    // Each report empties the table, fills it and its header and returns the
    // number of rows. The expiry reports add to `missing` the names of the
    // employees whose opinions have no validity date, once per opinion.
    int ExpiringInMonth(db::Connection &connection, const Partner &partner, int year, int month, QStringList &missing);
    int ExpiringInYear(db::Connection &connection, const Partner &partner, int year, QStringList &missing);
    int IssuedInYear(db::Connection &connection, const Partner &partner, int year, const QString &yearText);
    int PerformedExaminations(db::Connection &connection, const Partner &partner, const Reach &reach,
                              const Period &period, const QString &kind, const QString &yearText);
    int ComingExaminations(db::Connection &connection, const Partner &partner, const Reach &reach,
                           const Period &period, const QString &kind, const QString &yearText);

    db::MemTable MemoryTableVizsgalatok;
    report::Report ExpiringInAMonth;   // expiring in a month
    report::Report ExpiringInTheYear;   // expiring in the year, issued in a year
    report::Report PerformedAndComing;   // performed and coming examinations
    report::CompositeReport ExpiringInAMonthPrintout;
    report::CompositeReport ExpiringInTheYearPrintout;
    report::CompositeReport PerformedAndComingPrintout;

private:
    struct Header {
        QString title;
        QString subtitle;
        Partner partner;
        bool allPartners = false;
        int count = 0;
    };
    void buildOpinionReport(report::Report &r, bool monthHeadings);
    void buildExaminationList();
    report::Band &addTitle(report::Report &r, double height);
    void addPartnerHeader(report::Band &band, double y);
    int fillOpinions(db::Connection &connection, const Partner &partner, const QDate &from, const QDate &to,
                     bool byValidity, bool withMonth, QStringList *missing);
    int fillExaminations(db::Connection &connection, const Partner &partner, const Reach &reach,
                         const Period &period, const QString &kind, bool coming);

    Header header_;
    QString printedMonth_;   // the last month heading of ExpiringInTheYear's preparation
};

} // namespace zenka
