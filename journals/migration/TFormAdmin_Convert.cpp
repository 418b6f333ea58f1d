#include "journals/migration/TFormAdmin_Convert.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/startup/ProgramWindow.h"
#include "journals/migration/ImportOptions.h"
#include "journals/migration/TFormAdmin_Convert_2.h"
#include "journals/migration/TFormAdmin_Convert_Dolgozo.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// Whether the database holds any partner, read afresh. The patients'
// pseudo-partner, made when "Páciensek" is first opened, is no partner.
bool databaseHasPartners()
{
    const db::ResultPtr r = DM().ZConnection.exec(QStringLiteral("SELECT 1 FROM partner WHERE partner_kod <> $1 LIMIT 1"),
                                                  {PaciensPartnerKod});
    return PQntuples(r.get()) > 0;
}

} // namespace

TFormAdmin_Convert::TFormAdmin_Convert(QWidget *parent)
    : WizardPage(QStringLiteral("FormAdmin_Convert"), QSize(523, 220), QStringLiteral("Tovább"), parent)
{
    PanelInfo = new QLabel(QStringLiteral("A varázsló végig vezeti önt az adatok importálása során, hogy biztonságosan\n"
                                          "átemelésre kerüljön minden adata az ZENKA adatbázisából!\n"
                                          "\n"
                                          "Több lehetőség közül is választhat az igényeinek megfelelően."),
                           this);
    PanelInfo->setObjectName(QStringLiteral("PanelInfo"));
    PanelInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelInfo->setMargin(4);
    content()->addWidget(PanelInfo);
    content()->addSpacing(4);
    fullMigrationChoice = new QRadioButton(QStringLiteral("Teljes adatbázis importálása"), this);
    fullMigrationChoice->setObjectName(QStringLiteral("RadioButton1"));
    fullMigrationChoice->setChecked(true);
    selectiveImportChoice = new QRadioButton(QStringLiteral("Táblák szabad importálása (csak saját felelősségre)"), this);
    selectiveImportChoice->setObjectName(QStringLiteral("RadioButton2"));
    content()->addWidget(fullMigrationChoice);
    content()->addWidget(selectiveImportChoice);
    content()->addStretch();
}

void TFormAdmin_Convert::SpeedButtonCopyClick()
{
    ImportDBType &options = ImportOptions();
    options.FullImport = fullMigrationChoice->isChecked();
    options.FreeTableImport = selectiveImportChoice->isChecked();
    if (options.FullImport && databaseHasPartners()) {
        ui::showMessage(QStringLiteral("Az adatbázis nem üres, ezért ez a fajta importálás nem hajtható végre!"));
        return;
    }
    // This page closes before the next one is shown, so that the user is
    // back in the main window when the last one closes.
    accept();
    if (options.FullImport)
        execProgramWindow<TFormAdmin_Convert_2>();
    else if (options.FreeTableImport)
        execProgramWindow<TFormAdmin_Convert_Dolgozo>();
}

} // namespace zenka
