#pragma once
// The firearm-licence certificate: one A4 page with two copies,
// "Rendőr hatóság példánya" and "Vizsgált személy példánya". Every text is
// set at every print: the workplace and occupation lines only for group I
// (the workplace text only while `munkahely`), "Következő vizsgálat:" only
// for the verdict "alkalmas", the second instance's lines only for it, the
// remark only when there is one.
#include "employees/licences/LicenceFormParts.h"

#include <array>

namespace zenka {

class FirearmCertificateForm {
public:
    FirearmCertificateForm();

    report::Report Form;
    report::CompositeReport Printout;

    void Prepare(db::Dataset &row, const QString &workplace);

    struct Copy {
        licenceform::Header header;
        report::Text *title, *nev, *szulhely, *szulido, *lakcim, *okirat;
        report::Text *workplaceCaption, *workplace, *jobCaption, *job;
        report::Text *engedely, *tipus, *csoport, *validCaption, *valid, *years;
        report::Text *sentence, *verdict;
        report::Text *secondDoctorCaption, *secondDoctor, *secondStatusCaption, *secondStatus;
        report::Text *remarkCaption, *remark, *kelt;
        licenceform::Signature signature;
    };
    std::array<Copy, 2> copies;

private:
    Copy buildCopy(report::Band &page, double top, const QString &heading);
};

} // namespace zenka
