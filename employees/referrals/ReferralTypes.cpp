/*
 * Holds the fixed choices behind the referral window: one table of form types and the suggestion
 * lists of the input sections. TFormBeutalok walks the table to build one radio button and one
 * section per entry, so an entry's place decides where its button stands. It later looks a row's
 * stored code up through TypeOfCode to get the stored name and the two baseline flags. The table
 * is built once and shared, while each suggestion list is made anew on every call. Nothing here
 * reads or changes the database.
 */
#include "employees/referrals/ReferralTypes.h"

namespace zenka::referral {

// Returns a reference to one table that is built on the first call and lives until the program
// ends, so pointers into it, such as those TypeOfCode hands out, stay valid. It is const and must
// stay unchanged after that first call.
const std::vector<FormType> &FormTypes()
{
    // The values follow the field order of FormType, and the two booleans at the end are
    // offersBaseline and needsBaseline. "3" and "5" have both set, so the pick is offered and the
    // save insists on a link. "4" and "7" have only the first, so their pick may be declined. "1"
    // and "2" have neither and never ask. The code is what ties an entry to its section editors,
    // its button and the stored row.
    static const std::vector<FormType> types = {
        {QStringLiteral("1"), QStringLiteral("Beutalás munkaköri orvosi alkalmassági vizsgálatra"),
         QStringLiteral("Beutalás munkaköri orvosi alkalmassági vizsgálatra"),
         QStringLiteral("Beutalás munkaköri orvosi alkalmassági vizsgálatra"), false, false},
        {QStringLiteral("2"), QStringLiteral("Beutaló 2. fokú munkaköri orvosi alkalmassági vizsgálatra"),
         QStringLiteral("Beutaló 2. fokú munkaköri orvosi alkalmassági vizsgálatra"),
         QStringLiteral("Beutaló 2. fokú munkaköri orvosi alkalmassági vizsgálatra"), false, false},
        {QStringLiteral("3"), QStringLiteral("Pszichológiai vizsgálatra utalás [N]"),
         QStringLiteral("Pszichológiai vizsgálatra utalás"),
         QStringLiteral("Pszichológiai vizsgálatra utalás lőfegyvertartási engedélyhez"), true, true},
        {QStringLiteral("4"), QStringLiteral("Beutalás szemészeti szakvizsgálatra [N]"),
         QStringLiteral("Beutalás szemészeti szakvizsgálatra"), QStringLiteral("Beutalás szemészeti szakvizsgálatra"), true,
         false},
        {QStringLiteral("5"), QStringLiteral("Általános beutaló [N]"), QStringLiteral("Általános beutaló"),
         QStringLiteral("Általános beutalás  szakvizsgálatra, osztályra, ambulanciára"), true, true},
        {QStringLiteral("7"), QStringLiteral("Orvosi igazolás nyomtatása [N]"), QStringLiteral("Orvosi igazolás nyomtatása"),
         QStringLiteral("Orvosi igazolás"), true, false},
    };
    return types;
}

// Compares the codes one by one and needs an exact match: "5" gives the fifth entry, while "6" or
// an empty code gives nullptr.
const FormType *TypeOfCode(const QString &code)
{
    // The loop variable has to be a reference, because its address is returned. A copy would leave
    // the caller with a pointer to a dead local.
    for (const FormType &t : FormTypes())
        if (t.code == code)
            return &t;
    // Callers that pass a code read from a row must test for this, since a row may hold a code
    // that is not in the table.
    return nullptr;
}

// A new row starts with "munkába lépés előtti" in b1_oka. TFormBeutalok::newRowDefaults writes
// that text as its own literal, so a changed spelling here has to be repeated there.
QStringList OccupationalReasons()
{
    return {QStringLiteral("munkába lépés előtti"), QStringLiteral("munkakör változás előtti"),
            QStringLiteral("munkahely változás előtti"), QStringLiteral("soron kívüli"), QStringLiteral("záróvizsgálat"),
            QStringLiteral("időszakos vizsgálat"), QStringLiteral("előzetes vizsgálat")};
}

// "előzetes" is also the default that newRowDefaults writes into b3_tipus.
QStringList PsychologicalKinds()
{
    return {QStringLiteral("előzetes"), QStringLiteral("időszakos"), QStringLiteral("soron kívüli")};
}

QStringList Instances() { return {QStringLiteral("első fokú"), QStringLiteral("másod fokú")}; }

QStringList FitnessGroups() { return {QStringLiteral("I. alkalmassági csoport"), QStringLiteral("II. alkalmassági csoport")}; }

QStringList EyeReasons()
{
    return {QStringLiteral("munkába lépés előtti"), QStringLiteral("munkakör (hely) változás előtti"),
            QStringLiteral("időszakos"), QStringLiteral("soron kívüli")};
}

// Shared by three separate questions of the eye section, each of which starts as "igen" on a new
// row.
QStringList YesNo() { return {QStringLiteral("igen"), QStringLiteral("nem")}; }

// The entry "Belgyógyászat" is also the default of b5_szakrendeles, written as a separate literal
// in newRowDefaults.
QStringList Specialities()
{
    // From "ABPM" to "Urulógia" (spelled as the form has it).
    return {QStringLiteral("ABPM"), QStringLiteral("Addiktológia"), QStringLiteral("Alkoholgondozó"),
            QStringLiteral("Allergológia"), QStringLiteral("Andrológia"), QStringLiteral("Aneszteziológia"),
            QStringLiteral("Angiológia"), QStringLiteral("Audiológia"), QStringLiteral("Belgyógyászat"),
            QStringLiteral("Bőrgyógyászat"), QStringLiteral("CT"), QStringLiteral("Csontsűrűség mérés"),
            QStringLiteral("Diabetológia"), QStringLiteral("Dietetika"), QStringLiteral("EEG"),
            QStringLiteral("EKG"), QStringLiteral("Endokrinológia"), QStringLiteral("Endoszkópia"),
            QStringLiteral("Érsebészet"), QStringLiteral("Fájdalomambulancia"), QStringLiteral("Fizioterápia"),
            QStringLiteral("Fogászat"), QStringLiteral("Foglalkozás-egészségügy"),
            QStringLiteral("Fül-orr-gégészet"), QStringLiteral("Gasztroenterológia"), QStringLiteral("Genetika"),
            QStringLiteral("Geriátria"), QStringLiteral("Gyermekgyógyászat"), QStringLiteral("Gyógytorna"),
            QStringLiteral("Hematológia"), QStringLiteral("Hepatológia"), QStringLiteral("Holter EKG"),
            QStringLiteral("Ideggyógyászat"), QStringLiteral("Idegsebészet"), QStringLiteral("Immunológia"),
            QStringLiteral("Infektológia"), QStringLiteral("Izotópdiagnosztika"), QStringLiteral("Kardiológia"),
            QStringLiteral("Kézsebészet"), QStringLiteral("Klinikai laboratórium"),
            QStringLiteral("Labordiagnosztika"), QStringLiteral("Lézerterápia"), QStringLiteral("Mammográfia"),
            QStringLiteral("Mozgásszervi rehabilitáció"), QStringLiteral("MR"), QStringLiteral("Nefrológia"),
            QStringLiteral("Neurológia"), QStringLiteral("Nőgyógyászat"), QStringLiteral("Onkológia"),
            QStringLiteral("Ortopédia"), QStringLiteral("Plasztikai sebészet"), QStringLiteral("Proktológia"),
            QStringLiteral("Pszichiátria"), QStringLiteral("Pszichológia"), QStringLiteral("Reumatológia"),
            QStringLiteral("Röntgen"), QStringLiteral("Sebészet"), QStringLiteral("Sportorvoslás"),
            QStringLiteral("Stomatológia"), QStringLiteral("Szájsebészet"), QStringLiteral("Szemészet"),
            QStringLiteral("Szívsebészet"), QStringLiteral("Szülészet"), QStringLiteral("Táplálkozási tanácsadás"),
            QStringLiteral("Terhesgondozás"), QStringLiteral("Traumatológia"), QStringLiteral("Tüdőgyógyászat"),
            QStringLiteral("UH diagnosztika"), QStringLiteral("Urulógia")};
}

QStringList ReferralKinds()
{
    return {QStringLiteral("Szakrendelés"), QStringLiteral("Osztály"), QStringLiteral("Ambulancia"),
            QStringLiteral("Vizsgálat kérés"), QStringLiteral("Tüdőszűrő vizsgálat")};
}

// The new-row default is the second entry, "munkáltató", not the first, so the order here does not
// decide the default.
QStringList Payers() { return {QStringLiteral("dolgozó"), QStringLiteral("munkáltató"), QStringLiteral("nincs térítés")}; }

QStringList CertificateKinds() { return {QStringLiteral("rendelésemen megjelent"), QStringLiteral("vizsgálaton részt vett")}; }

// The asterisk belongs to the text: newRowDefaults writes "Orvosi Igazolás*" with it into
// b6_igazolas, so the two spellings have to agree.
QStringList CertificateHeadings() { return {QStringLiteral("Orvosi Igazolás*"), QStringLiteral("Orvosi Javaslat")}; }

} // namespace zenka::referral
