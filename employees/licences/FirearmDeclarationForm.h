#pragma once
// The firearm licence holder's declaration "NYILATKOZAT": one A4
// page with the owner's header, the employee, the fixed paragraph on
// reporting a deterioration of health, the place and date of issue and the
// employee's signature line.
#include "employees/licences/LicenceFormParts.h"

namespace zenka {

class FirearmDeclarationForm {
public:
    FirearmDeclarationForm();

    report::Report Form;
    report::CompositeReport Printout;

    void Prepare(db::Dataset &row);

    licenceform::Header header;
    report::Text *nev, *szulhely, *szulido, *lakcim, *taj, *kelt, *signer;
};

} // namespace zenka
