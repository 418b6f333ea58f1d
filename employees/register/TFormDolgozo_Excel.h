#pragma once
// The employee import's selection window "Dolgozók Excel táblából
// importálása": the workbook's rows buffered by the employee register, of
// which the marked ones are copied into the register as new employees of
// the user's working partner and site. The selection window of the partner
// import with the employee columns.
#include "employers/partners/TFormPartner_Excel.h"

namespace zenka {

class TFormDolgozo_Excel : public TFormPartner_Excel {
    Q_OBJECT
public:
    explicit TFormDolgozo_Excel(QWidget *parent = nullptr);
};

} // namespace zenka
