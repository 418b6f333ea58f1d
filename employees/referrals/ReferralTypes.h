#pragma once
// The form types of a referral (dolgozo_beutalo.nyomtatvany): the selector's
// caption, the name stored in nyomtatvanyszov, the title of the input
// section, whether the baseline pick is offered and whether a baseline link
// is needed before the row is saved. There is no code "6".
#include <QString>
#include <QStringList>
#include <vector>

namespace zenka::referral {

struct FormType {
    QString code;
    QString selectorCaption;
    QString storedName;
    QString sectionTitle;
    bool offersBaseline = false;
    bool needsBaseline = false;
};

// The six types in the selector's order.
const std::vector<FormType> &FormTypes();
// The type of a code; nullptr for a code that is none of the six.
const FormType *TypeOfCode(const QString &code);

// The type a new referral starts with.
inline const QString kNewRowType = QStringLiteral("5");

// The suggestion lists of the input sections.
QStringList OccupationalReasons();   // b1_oka
QStringList PsychologicalKinds();    // b3_tipus
QStringList Instances();             // b3_fokozat
QStringList FitnessGroups();         // b3_csoport
QStringList EyeReasons();            // b4_oka
QStringList YesNo();                 // b4_4ora, b4_olvas, b4_beszelget
QStringList Specialities();          // b5_szakrendeles: the 69 specialities
QStringList ReferralKinds();         // b5_tipus
QStringList Payers();                // b5_fizetes
QStringList CertificateKinds();      // b6_tipus
QStringList CertificateHeadings();   // b6_igazolas

} // namespace zenka::referral
