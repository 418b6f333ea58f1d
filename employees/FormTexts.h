#pragma once
// The texts the printed forms of the per-employee windows read: a column of
// a row, of the current employee, and the practice owner's header lines.
// Dates read as DateToText; a closed or empty dataset, or a column it lacks,
// reads as "".
#include <QString>

namespace zenka {

namespace db {
class Dataset;
}

QString RowText(db::Dataset &row, const char *column);
QString RowText(db::Dataset &row, const QString &column);
// The row's postcode, town and street joined by ", " (the three column names
// given), an empty one left out.
QString AddressText(db::Dataset &d, const QString &isz = QStringLiteral("isz"),
                    const QString &telepules = QStringLiteral("telepules"), const QString &cim = QStringLiteral("cim"));
// A column of the register's current employee ("" without one).
QString EmployeeText(const char *column);
// The current employee's isz, telepules and cim joined by ", " ("" without one).
QString EmployeeAddress();

// The owner's name, its isz, telepules and cim joined by ", ", its telephone,
// and "Kilencjegyű azonosító: " with the logged-in user's identifier.
struct OwnerTexts {
    QString name, address, phone, antsz;
};
OwnerTexts CurrentOwnerTexts();
// The caption the owner's header lines continue under on a continuation page.
QString OwnerCaption();

} // namespace zenka
