// The two pages of the migration wizard, reached through the program's
// window table: which way the first page lets the user go on a database with
// and without partners, and what the second page hands to the full migration
// (the folder as typed, the ticks) or keeps when it is cancelled.
#include "journals/migration/TFormAdmin_Convert.h"
#include "journals/migration/TFormAdmin_Convert_2.h"
#include "journals/migration/TFormAdmin_Convert_All.h"
#include "tests/journals/WizardWindowsFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

class MigrationWizardTest : public test::WizardWindowsFixture {
protected:
    // The object names of the windows shown modally so far.
    QStringList modals() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown)
            if (s.kind == "modal")
                out << s.title;
        return out;
    }
};

const QString kNotEmpty = "Az adatbázis nem üres, ezért ez a fajta importálás nem hajtható végre!";

} // namespace

TEST_F(MigrationWizardTest, TheFirstPageRefusesTheFullMigrationWhileAPartnerOrAnEmployeeIsThere)
{
    auto *page = programWindow<TFormAdmin_Convert>();
    ASSERT_NE(page, nullptr);
    page->show();
    EXPECT_TRUE(page->fullMigrationChoice->isChecked());

    struct Case {
        const char *partners;   // the partner rows the database holds
        bool full;              // the radio button chosen
        bool refused;
        const char *next;       // the window shown after the page closed
        const char *rows = nullptr;   // further rows written after the partners
    } cases[] = {
        {"(999999999, 'Páciensek')", true, false, "FormAdmin_Convert_2"},   // the patients' pseudo-partner is no partner
        // A patient typed under it, with or without a baseline: his key would
        // meet an old employee's.
        {"(999999999, 'Páciensek')", true, true, nullptr,
         "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (999999999, 999999999, 'Páciensek');"
         "INSERT INTO dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev) VALUES (1, 999999999, 999999999, 'Beteg Béla')"},
        {"(999999999, 'Páciensek')", true, true, nullptr,
         "INSERT INTO telephely (telephely_kod, telephely_pkod, nev) VALUES (999999999, 999999999, 'Páciensek');"
         "INSERT INTO dolgozo (dolgozo_kod, dolgozo_pkod, dolgozo_tkod, nev) VALUES (1, 999999999, 999999999, 'Beteg Béla');"
         "INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod, vizsgalatfajta)"
         " VALUES (999999999, 999999999, 1, 'Előzetes')"},
        {"(999999999, 'Páciensek'), (5, 'Meglévő Kft.')", true, true, nullptr},
        {"(5, 'Meglévő Kft.')", true, true, nullptr},
        {"(5, 'Meglévő Kft.')", false, false, "FormAdmin_Convert_Dolgozo"},
        {nullptr, true, false, "FormAdmin_Convert_2"},         // the only partner was deleted just before
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.partners ? c.partners : "none");
        database.exec("TRUNCATE partner CASCADE");
        if (c.partners)
            database.exec(QString("INSERT INTO partner (partner_kod, nev, isz, telepules, cim) VALUES %1")
                              .arg(QString::fromUtf8(c.partners).replace("')", "', '-', '-', '-')")));
        if (c.rows)
            database.exec(QString::fromUtf8(c.rows));
        dialogs.shown.clear();
        page->show();
        (c.full ? page->fullMigrationChoice : page->selectiveImportChoice)->setChecked(true);
        page->SpeedButtonCopy->click();
        EXPECT_EQ(ImportOptions().FullImport, c.full);
        EXPECT_EQ(ImportOptions().FreeTableImport, !c.full);
        EXPECT_EQ(dialogs.sawText(kNotEmpty), c.refused);
        EXPECT_EQ(page->isVisible(), c.refused) << "a refused page stays, else it closes";
        EXPECT_EQ(modals(), c.next ? QStringList{c.next} : QStringList{});
    }
    // The page keeps its choice for the next use within the run.
    page->show();
    EXPECT_TRUE(page->fullMigrationChoice->isChecked());
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_FALSE(page->isVisible());
}

TEST_F(MigrationWizardTest, TheSecondPageHandsTheFolderAsTypedAndACancelKeepsTheOptions)
{
    auto *page = programWindow<TFormAdmin_Convert_2>();
    ASSERT_NE(page, nullptr);
    page->show();
#ifndef Q_OS_WIN
    EXPECT_EQ(page->EditDir->text(), "") << "no Windows folder to offer here";
#endif
    // A cancelled folder dialog leaves the text; a chosen folder replaces it.
    page->EditDir->setText("kézzel írt");
    dialogs.modalHandlers.push_back([](QDialog &) { return int(QDialog::Rejected); });
    page->folderButton->click();
    EXPECT_EQ(page->EditDir->text(), "kézzel írt");
    writeOld();
    chooseInFolderDialog(oldDir);
    page->folderButton->click();
    EXPECT_EQ(page->EditDir->text(), QDir::toNativeSeparators(oldDir));

    // Esc and "Mégsem <Esc>" leave the options alone.
    page->copyChemicalsCheck->setChecked(true);
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_FALSE(page->isVisible());
    page->show();
    page->SpeedButtonCancel->click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(ImportOptions(), ImportDBType{});

    // The start hands the text unchanged to the full migration's connection.
    page->show();
    const QString typed = oldDir + " ";
    page->EditDir->clear();
    QTest::keyClicks(page->EditDir, typed);
    page->copyChemicalsCheck->setChecked(false);
    page->copyStreetsCheck->setChecked(true);
    page->copySurgeriesCheck->setChecked(true);
    QString connectedTo;
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &run = dynamic_cast<TFormAdmin_Convert_All &>(d);
        run.show();
        connectedTo = run.DatabaseImport.folder();
        run.hide();
        return int(QDialog::Rejected);
    });
    page->SpeedButtonCopy->click();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(ImportOptions().OldDataFolder, typed);
    EXPECT_EQ(connectedTo, typed);
    EXPECT_TRUE(dialogs.sawText("Nem lehet a külső adattáblához csatlakozni!")) << "a wrong folder is reported there";
    EXPECT_TRUE(ImportOptions().CopyStreets);
    EXPECT_FALSE(ImportOptions().CopyChemicals);
    EXPECT_TRUE(ImportOptions().CopySurgeries);
    EXPECT_FALSE(ImportOptions().CopyPsychoTemplates);

    // The page shows the folder and ticks of its last use.
    page->show();
    EXPECT_EQ(page->EditDir->text(), typed);
    EXPECT_TRUE(page->copySurgeriesCheck->isChecked());
}
