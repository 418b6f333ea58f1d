#pragma once
// The statutory request sheet "Vizsgálatkérő lap bakteriológiai
// vizsgálatokhoz" as one form page: its fixed texts and 26 empty tick boxes
// (the doctor ticks them by hand), and the character boxes and lines that
// Fill() writes from the request's values.
#include "platform/report/Report.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zenka {

// What the sheet prints of a request, as read from the user, the owner, the
// working partner, the employee and the request row.
struct BacteriologyValues {
    QString senderName;                                    // the user's alairas_nev
    QString ownerIsz, ownerTelepules, ownerCim, ownerTelefon, ownerFax;
    QString alairasAntsz, alairasPecsetszam;
    QString nev, taj;
    QDate birth;
    QString workplace;                                     // partner name and address
    QString feorszam, feorszoveg;
    QString isz, telepules, cim;
    QString naploszam, ellatastipusa, kelthely;
    QDate datumKelt;
};

class BacteriologySheet {
public:
    BacteriologySheet();
    BacteriologySheet(const BacteriologySheet &) = delete;
    BacteriologySheet &operator=(const BacteriologySheet &) = delete;

    report::Report Form;
    report::CompositeReport Printout;

    void Fill(const BacteriologyValues &v);

    // The filled parts, for the printout's tests.
    // A name longer than its row of boxes takes a second row (`PatientNameNext`).
    report::CharBoxes *SenderCode, *StampNumber, *PatientName, *PatientNameNext, *Taj, *BirthDate, *Postcode, *JournalNumber;
    report::Text *SenderName, *SenderAddress, *SenderPhone, *Workplace, *Occupation, *Address, *Dated;
    std::vector<report::Text *> CareTypes;    // in the order of bakter::CareTypes()
    int tickBoxCount() const;

private:
    report::Text &label(double x, double y, const QString &text, double size = 9, bool bold = false);
    report::Text &value(double x, double y, double width);
    report::CharBoxes &boxes(double x, double y, int count);
    void tick(double x, double y, const QString &caption);
    // Moves what stands from `from` down to `until` (mm, as placed) down by `by`.
    void moveDown(double from, double until, double by);
    report::Band *page_;
    int ticks_ = 0;
    std::vector<double> placed_;   // each item's y as placed, in the band's order
};

} // namespace zenka
