#pragma once
// The driver fitness opinion form: one A4 page with two equal
// copies, "Okmányiroda példánya" and "Vizsgált személy példánya". Every
// print sets every text and all three verdict rectangles from the row: the
// one of its verdict ("alkalmatlan", "alkalmas", "korlátozással alkalmas"),
// none for another text.
#include "employees/licences/LicenceFormParts.h"

#include <array>

namespace zenka {

class DriverOpinionForm {
public:
    DriverOpinionForm();

    report::Report Form;
    report::CompositeReport Printout;

    // Fills both copies from the opinion row and the working partner's line.
    void Prepare(db::Dataset &row, const QString &workplace);

    struct Copy {
        licenceform::Header header;
        report::Text *naploszam, *fokozat, *vezeto, *csoport;
        report::Text *nev, *szulhely, *szulido, *vezengszam, *szemigszam, *kategoria, *lakhely;
        report::Text *workplaceCaption, *workplace;
        std::array<report::Shape *, 3> verdictBoxes;
        std::array<report::Text *, 3> restrictions;
        report::Text *valid, *megjegyzes, *kelt;
        licenceform::Signature signature;
    };
    std::array<Copy, 2> copies;

private:
    Copy buildCopy(report::Band &page, double top, const QString &heading);
};

} // namespace zenka
