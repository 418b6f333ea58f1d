#pragma once
// The first page of the migration wizard: the full migration of the older
// edition's whole database (only into a database without partners) or the
// free, selective import of partners, sites and employees. "Tovább" sets
// FullImport and FreeTableImport of ImportOptions and goes on to the second
// page or to the selective import window.
#include "journals/migration/WizardPage.h"

class QRadioButton;

namespace zenka {

class TFormAdmin_Convert : public WizardPage {
    Q_OBJECT
public:
    explicit TFormAdmin_Convert(QWidget *parent = nullptr);

    QLabel *PanelInfo;
    QRadioButton *fullMigrationChoice;   // the full migration
    QRadioButton *selectiveImportChoice;   // the selective import

    void SpeedButtonCopyClick() override;
};

} // namespace zenka
