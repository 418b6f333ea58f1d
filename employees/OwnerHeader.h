#pragma once
// The texts of the printed owner header of the certificates and referrals:
// the practice owner's name, address and phone from the owner row, and the
// signing doctor's nine-digit identifier line of the logged-in user. Also the
// printed form of an address (postcode, town and street joined by ", ").
#include <QString>

namespace zenka {

namespace db {
class Dataset;
}

struct OwnerHeaderTexts {
    QString name, address, phone, antsz;
};

// Read when a page prints (the owner row is opened when closed).
OwnerHeaderTexts OwnerHeader();

// `isz` + ", " + `telepules` + ", " + `cim` of the dataset's current row (the
// three column names given; empty texts for a closed or empty dataset).
QString AddressText(db::Dataset &d, const QString &isz = QStringLiteral("isz"),
                    const QString &telepules = QStringLiteral("telepules"), const QString &cim = QStringLiteral("cim"));

// A column of the current row as printed: dates in the short form, "" for a
// closed or empty dataset or a missing column.
QString PrintedText(db::Dataset &d, const QString &column);

} // namespace zenka
