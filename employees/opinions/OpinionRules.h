#pragma once
// The rules of the occupational fitness opinion that read only values: the
// lists it offers, the kind a baseline examination gives, the validity, and
// the certificate's texts by the opinion's type.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace zenka {

namespace opinion {

QStringList GradeItems();       // fokozat
QStringList KindItems();        // fajta, 18 kinds
QStringList TypeItems();        // tipus
QStringList OccupationalVerdicts();   // "alkalmas", "ideiglenesen nem alkalmas", "nem alkalmas"
QStringList StudentVerdicts();        // "javasolt", "ideiglenesen nem javasolt", "nem javasolt"

// The verdicts offered for a type: the occupational ones for "munkaköri" and
// "szakmai", the student ones for "tanulói", none for any other text.
QStringList VerdictsOfType(const QString &tipus);
// The reasons offered for a kind (none: the reason field is hidden).
QStringList ReasonsOfKind(const QString &fajta);
// The opinion's kind for a baseline examination's kind (an unmapped kind as written).
QString KindOfBaseline(const QString &vizsgalatfajta);

// The validity of an opinion issued on `issued` to an employee born on
// `birth`: only the verdict "alkalmas" has one, 3 years under 40 (age at the
// date of issue), 2 years from 40 to 49, 1 year from 50. Invalid (empty)
// for any other verdict, and without a birth date or a date of issue.
QDate Validity(const QString &alkalmas, const QDate &birth, const QDate &issued);

// What the opinion's certificate prints.
struct CertificateTexts {
    QString title;
    QString nameLine;
    std::array<QString, 3> verdictLabels;
    int chosenVerdict = -1;        // the label underlined (-1: none)
    QString restrictionCaption;
    QString jobLine;
    QString validityCaption;
    bool validityShifted = false;  // the date stands further right
};
struct OpinionValues {
    QString fokozat, fajta, tipus, alkalmas, nev;
    QString feorszoveg, feorszoveg1, feorszoveg2;
};
CertificateTexts Certificate(const OpinionValues &v);

} // namespace opinion

} // namespace zenka
