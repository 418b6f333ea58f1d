#pragma once
// The second page of the migration wizard, for the full migration: the
// older edition's folder (typed, or chosen with the folder dialog) and the
// four reference tables that replace the built-in ones. "Importálás
// elkezdése" stores them in ImportOptions as they stand and shows the full
// migration window; "Mégsem <Esc>" and Esc leave ImportOptions alone.
#include "core/controls/TDirectoryDialog.h"
#include "journals/migration/WizardPage.h"

class QCheckBox;
class QLineEdit;

namespace zenka {

class TFormAdmin_Convert_2 : public WizardPage {
    Q_OBJECT
public:
    explicit TFormAdmin_Convert_2(QWidget *parent = nullptr);

    QLabel *LabelInfo;
    QLineEdit *EditDir;
    QToolButton *folderButton;    // the folder button
    TDirectoryDialog OldDataFolderDialog;
    QCheckBox *copyStreetsCheck;         // CopyStreets
    QCheckBox *copyChemicalsCheck;         // CopyChemicals
    QCheckBox *copySurgeriesCheck;         // CopySurgeries
    QCheckBox *copyPsychoTemplatesCheck;         // CopyPsychoTemplates

    void SpeedButton2Click();
    void SpeedButtonCopyClick() override;

    // The folder the edit box starts with: the older edition's usual folder
    // on Windows, none elsewhere.
    static QString defaultFolder();
};

} // namespace zenka
