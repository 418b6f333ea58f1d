#include "journals/migration/TFormAdmin_Convert.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/startup/ProgramWindow.h"
#include "journals/migration/ImportOptions.h"
#include "journals/migration/TFormAdmin_Convert_2.h"
#include "journals/migration/TFormAdmin_Convert_Dolgozo.h"
#include "platform/db/Identifier.h"
#include "platform/db/ResultRows.h"

#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zenka {

namespace {

// Whether the database holds anything the old edition's keys could meet,
// read afresh: a partner (the patients' pseudo-partner, made when
// "Páciensek" is first opened, is none), an employee or a patient, or any
// per-employee record (the tables that have a `<table>_dkod` column, found
// in the catalogue). The old employees keep their keys, so one patient typed
// here would take the key of an old employee and lose his records.
bool databaseHoldsData()
{
    db::Connection &c = DM().ZConnection;
    const db::ResultPtr partners =
        c.exec(QStringLiteral("SELECT 1 FROM partner WHERE partner_kod <> $1 LIMIT 1"), {PaciensPartnerKod});
    if (PQntuples(partners.get()) > 0)
        return true;
    const db::ResultRows tables(c.exec(QStringLiteral(
        "SELECT cast(t.table_name AS text) FROM information_schema.tables t"
        " JOIN information_schema.columns k ON k.table_schema = t.table_schema AND k.table_name = t.table_name"
        " WHERE t.table_schema = current_schema() AND t.table_type = 'BASE TABLE'"
        " AND k.column_name = t.table_name || '_dkod' ORDER BY 1")));
    QStringList probes{QStringLiteral("SELECT 1 FROM dolgozo")};
    for (int i = 0; i < tables.count(); ++i)
        probes << QStringLiteral("SELECT 1 FROM ") + db::quoteIdentifier(tables.text(i, 0));
    const db::ResultPtr any =
        c.exec(QStringLiteral("SELECT 1 WHERE EXISTS (") + probes.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')'));
    return PQntuples(any.get()) > 0;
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
    if (options.FullImport && databaseHoldsData()) {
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
