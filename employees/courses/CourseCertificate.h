#pragma once
// The certificate of a first-aid course ("OKLEVÉL"), one A4 portrait page,
// from a course row (dolgozo_tanfolyam) and the employee's row (dolgozo): the
// first-aid emblem, the employee's name, the organiser line with the user's
// working partner read at print time, the course length, the place and date
// of issue and the logged-in user as signer. The course window prints it;
// the employee register's prints can print it for any course row.
#include "platform/report/Report.h"

class QWidget;

namespace zenka {

namespace db {
class Dataset;
}

// "a(z) " + partner name + " megbízásából szervezett"
QString CourseOrganiserLine(const QString &partnerName);
// `ido` + " órás alapfokú elméleti és gyakorlati"
QString CourseLengthLine(const QString &ido);

class CourseCertificate {
public:
    CourseCertificate();

    // The rows the page prints: `course` stands on the course row and
    // `employee` on its employee.
    void setRows(db::Dataset &course, db::Dataset &employee);
    // Shows the certificate of the course row with its employee in the preview.
    void Print(db::Dataset &course, db::Dataset &employee, QWidget *parent);

    report::Report Form;
    report::CompositeReport Printout;

    // The emblem's area (mm from the paper's top left corner).
    static constexpr double EmblemX = 80, EmblemY = 40, EmblemSize = 50;

private:
    void drawEmblem(report::Band &b);
    QString text(db::Dataset *d, const char *column) const;
    db::Dataset *course_ = nullptr;
    db::Dataset *employee_ = nullptr;
};

} // namespace zenka
