// The health declarations of a site on the test cluster: who can be chosen,
// what a declaration copies, the refusals, the activity pick and the print.
#include "core/controls/TFormSelectData.h"
#include "employees/declarations/TFormEgyeb_Nyilatkozat.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/ui/DBEdit.h"
#include "tests/employees/EmployeeFixture.h"
#include "tests/support/TypeText.h"

#include <QToolButton>

namespace zenka::test {

namespace {

// Tests here seed rows by SQL, open the window with openWindow, queue an answer for the modal
// dialog that comes next, trigger the action, and then check the window's dataset or the database.
// An answer must be queued before the action, because the dialog runs inside that call.
class Declarations : public EmployeeFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the UPDATE needs the schema and the user row made there. It has no
        // WHERE, so it changes all rows of zenka_user. The name and place set here come back as
        // onev and kelthely in the copied declaration.
        EmployeeFixture::SetUp();
        addOwner();
        database.exec("UPDATE zenka_user SET alairas_nev = 'Dr. Orvos Ottó', kelthely = 'Szeged', kelthely_van = true");
    }
    void TearDown() override
    {
        // The window must go before the base tears down the data it works on. Left to the member's
        // destructor, it would be destroyed only after TearDown had finished.
        declarations.reset();
        EmployeeFixture::TearDown();
    }
    TFormEgyeb_Nyilatkozat &openWindow()
    {
        // Created on the first call and then reused, so a reference from an earlier call stays
        // valid. Showing a visible widget changes nothing, which is why tests hide the window
        // before reopening it on changed rows.
        if (!declarations)
            declarations = std::make_unique<TFormEgyeb_Nyilatkozat>();
        declarations->show();
        return *declarations;
    }
    // siteKod is the site of the examination and may differ from the employee's own; the partner
    // is the fixture's. The %3 marker occurs twice, so employee 7 gets the naploszam 'N7'.
    void addBaseline(int dkod, int siteKod, bool epidemic)
    {
        database.exec(QStringLiteral("INSERT INTO dolgozo_alap (dolgozo_alap_pkod, dolgozo_alap_tkod, dolgozo_alap_dkod,"
                                     " datum_kelt, naploszam, vizsgalatfajta, be_jarvany) VALUES (%1, %2, %3, '2024-01-10', 'N%3',"
                                     " 'Előzetes munkaköri', %4)")
                          .arg(partner)
                          .arg(siteKod)
                          .arg(dkod)
                          .arg(epidemic ? "true" : "false"));
    }
    // The next pick list: its names go into `offered`; `name` is picked (empty: none).
    void answerPick(const QString &name, QStringList *offered = nullptr, const QString &column = "nev")
    {
        // The handler runs after answerPick has returned, so name and column are captured by
        // value, while the list behind `offered` must outlive the dialog. The reference cast
        // throws if some other dialog opens first.
        dialogs.modalHandlers.push_back([name, offered, column](QDialog &d) {
            auto &pick = dynamic_cast<TFormSelectData &>(d);
            db::Dataset &list = *pick.settings().ListSource;
            if (offered)
                list.forEachRow([&] { *offered << list.fieldByName(column).asString(); });
            if (name.isEmpty())
                return int(QDialog::Rejected);
            // An ASSERT cannot be used in a lambda that returns a value. If the name is missing
            // the test is marked failed, but Pick still runs on whatever row is current.
            EXPECT_TRUE(list.locate(column, name)) << name.toStdString();
            pick.Pick();
            return pick.result();
        });
    }
    QString masol(int kod) { return column(kod, "masol"); }
    int declarationCount() { return scalar("SELECT count(*) FROM egyeb_nyilatkozat").toInt(); }

    std::unique_ptr<TFormEgyeb_Nyilatkozat> declarations;
};

} // namespace

TEST_F(Declarations, TheInsertIsRefusedWithoutEmployeesOrWithoutAMarkedExaminationHere)
{
    // No employee at the site.
    TFormEgyeb_Nyilatkozat &w = openWindow();
    w.routines().runInsert();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Nincsen felvehető dolgozó az adatbázisban!");
    EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak!");

    // Employees with examinations, none marked here: one unmarked, one marked at the other site.
    w.hide();
    // Each employee fails one condition. Béla himself belongs to this site and only his
    // examination is at the other one, so the check has to look at the examination's site, not the
    // employee's.
    addBaseline(addEmployee("Aladár", partner, site), site, false);
    addBaseline(addEmployee("Béla", partner, site), secondSite, true);
    // Drops the first refusal, so that the count below covers the second attempt alone.
    dialogs.shown.clear();
    openWindow().routines().runInsert();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Nincs olyan dolgozó akihez kockázati tényező lenne rögzítve!");
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(declarationCount(), 0);
    // Both refusals come before a pick list opens; their messages are found in `shown` but do not
    // raise this count.
    EXPECT_EQ(dialogs.modalCount, 0);
}

TEST_F(Declarations, OnlyMarkedEmployeesAreOfferedAndTheDeclarationKeepsWhatItCopied)
{
    // The extra columns and values each start with a comma, since addEmployee appends them to its
    // own lists, and both must keep the same order. The status 'Kilépett' makes this the employee
    // who has left.
    const int left = addEmployee("Aladár", partner, site, ", statusz, leanykorinev, anyn, szuletes_hely, datum_szuletes,"
                                                          " isz, telepules, cim, taj",
                                 ", 'Kilépett', 'Kis Aladár', 'Nagy Anna', 'Szeged', '1980-05-06', '6720', 'Szeged',"
                                 " 'Fő tér 2.', '123-456-788'");
    // Starts with masol true, so reading false after the insert proves that an old mark is cleared
    // and not merely that none was set.
    const int unmarked = addEmployee("Béla", partner, site, ", masol", ", true");
    const int elsewhere = addEmployee("Cecil", partner, site);
    addBaseline(left, site, true);
    addBaseline(unmarked, site, false);
    addBaseline(elsewhere, secondSite, true);
    TFormEgyeb_Nyilatkozat &w = openWindow();

    // A cancelled pick inserts nothing, silently, and has marked the site's employees all the same.
    QStringList offered;
    answerPick({}, &offered);
    w.routines().runInsert();
    EXPECT_EQ(offered, QStringList{"Aladár"});
    EXPECT_EQ(masol(left), "true");
    EXPECT_EQ(masol(unmarked), "false");
    EXPECT_EQ(masol(elsewhere), "false");
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(dialogs.shown.size(), 1u) << dialogs.texts().join("|").toStdString();   // the pick list alone
    // The stamps of the marked rows stay untouched.
    EXPECT_EQ(column(left, "m_userid"), "<null>");

    // The one who left is offered and chosen; his data, the physician's and the place are copied.
    answerPick("Aladár");
    w.routines().runInsert();
    db::Query &d = w.dataset();
    ASSERT_EQ(d.state(), db::DatasetState::Insert);
    // A null value stands for the employee's key, known only at run time; the loop compares that
    // field with `left`. The birth date goes in as '1980-05-06' and is expected in its display
    // form, '1980. 05. 06.'.
    const std::pair<const char *, const char *> expected[] = {
        {"egyeb_nyilatkozat_dkod", nullptr}, {"dnev", "Aladár"}, {"dleanykorinev", "Kis Aladár"},
        {"danyn", "Nagy Anna"}, {"dszhely", "Szeged"}, {"datum_szuletes", "1980. 05. 06."}, {"disz", "6720"},
        {"dtelepules", "Szeged"}, {"dcim", "Fő tér 2."}, {"dtaj", "123-456-788"}, {"onev", "Dr. Orvos Ottó"},
        {"oisz", "1111"}, {"otelepules", "Budapest"}, {"ocim", "Fő utca 1."}, {"otelefon", "06-1-234-5678"},
        {"kelthely", "Szeged"}};
    for (const auto &[field, value] : expected)
        EXPECT_EQ(d.fieldByName(field).asString(), value ? QString::fromUtf8(value) : QString::number(left)) << field;
    EXPECT_EQ(d.fieldByName("datum_kelt").asDate(), QDate::currentDate()) << "dated today, as its printout's Kelt";
    w.DoPost();
    // A successful post ends the insert state. The checks after this need the stored row, so a
    // failure stops the test and prints the dialog texts.
    ASSERT_FALSE(d.isEditing()) << dialogs.texts().join("|").toStdString();
    // Joining both keys as 'partner/site' lets one scalar check the pair. There is no WHERE, which
    // works because this test stores a single declaration.
    EXPECT_EQ(scalar("SELECT egyeb_nyilatkozat_pkod || '/' || egyeb_nyilatkozat_tkod FROM egyeb_nyilatkozat"),
              QString::number(partner) + "/" + QString::number(site));

    // A later change of the employee leaves the declaration as it was made.
    database.exec(QStringLiteral("UPDATE dolgozo SET nev = 'Másik Aladár' WHERE dolgozo_kod = %1").arg(left));
    // Reopened so that the check does not rest on what the insert left on screen. A name looked up
    // through the employee's key would now read 'Másik Aladár'.
    w.hide();
    openWindow();
    EXPECT_EQ(w.dataset().fieldByName("dnev").asString(), "Aladár");
}

TEST_F(Declarations, TheActivityPickListsTheDeclarationsOwnEmployeesJobsAndThePostcodeFillsTheTown)
{
    const int first = addEmployee("Aladár", partner, site);
    const int second = addEmployee("Béla", partner, site);
    // %2 is used twice, giving Béla two jobs and Aladár one. Aladár's 'Kőműves' is the entry that
    // must not be offered for Béla's declaration.
    database.exec(QStringLiteral("INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) VALUES"
                                 " (%1, '7111', 'Kőműves'), (%2, '2211', 'Orvos'), (%2, '2212', 'Belgyógyász')")
                      .arg(first)
                      .arg(second));
    database.exec(QStringLiteral("INSERT INTO egyeb_nyilatkozat (egyeb_nyilatkozat_pkod, egyeb_nyilatkozat_tkod,"
                                 " egyeb_nyilatkozat_dkod, dnev) VALUES (%1, %2, %3, 'Aladár'), (%1, %2, %4, 'Béla')")
                      .arg(partner)
                      .arg(site)
                      .arg(first)
                      .arg(second));
    TFormEgyeb_Nyilatkozat &w = openWindow();
    // The activity list depends on the current declaration, so the cursor has to be on Béla's row
    // before the button is clicked.
    ASSERT_TRUE(w.dataset().locate("dnev", "Béla"));
    QStringList offered;
    answerPick("Belgyógyász", &offered, "beosztas");
    w.NyilvSpeedButton->click();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(offered, (QStringList{"Orvos", "Belgyógyász"}));
    EXPECT_EQ(w.dataset().fieldByName("dtevekenyseg").asString(), "Belgyógyász");

    // The physician's postcode typed fills the town; the town typed fills a postcode.
    auto *postcode = w.editorAs<ui::DBEdit>("oisz");
    // Emptied first, so that the typed postcode is the whole value and not an addition to what the
    // field held.
    postcode->clear();
    typeText(postcode, "6720");
    EXPECT_EQ(w.dataset().fieldByName("otelepules").asString(), "Szeged");
    auto *town = w.editorAs<ui::DBEdit>("otelepules");
    town->clear();
    typeText(town, "Pécs");
    // Pécs has several postcodes, so only the first digit is checked. The field held 6720 until
    // now, so a leading 7 also shows that typing the town replaced the earlier postcode.
    EXPECT_TRUE(w.dataset().fieldByName("oisz").asString().startsWith("7")) << w.dataset().fieldByName("oisz").asString().toStdString();
    w.DoPost();
    EXPECT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
}

TEST_F(Declarations, ThePrintShowsTheDeclarationWithItsJoinedLinesAndTheUndertaking)
{
    const int kod = addEmployee("Aladár", partner, site);
    // The address parts are stored in separate columns and expected as one line: '6720', 'Szeged'
    // and 'Fő tér 2.' print as '6720, Szeged, Fő tér 2.'. Place and date are joined the same way
    // into 'Szeged, 2024. 03. 15.'.
    database.exec(QStringLiteral("INSERT INTO egyeb_nyilatkozat (egyeb_nyilatkozat_pkod, egyeb_nyilatkozat_tkod,"
                                 " egyeb_nyilatkozat_dkod, dnev, disz, dtelepules, dcim, dbesorolas, onev, oisz,"
                                 " otelepules, ocim, kelthely, datum_kelt) VALUES (%1, %2, %3, 'Aladár', '6720',"
                                 " 'Szeged', 'Fő tér 2.', 'Tanuló', 'Dr. Orvos Ottó', '1111', 'Budapest', 'Fő utca 1.',"
                                 " 'Szeged', '2024-03-15')")
                      .arg(partner)
                      .arg(site)
                      .arg(kod));
    TFormEgyeb_Nyilatkozat &w = openWindow();
    QString text;
    // Capturing by reference works because DoPrint runs the dialog while `text` is still in scope.
    // The text is taken inside the handler, while the preview exists. With any other dialog the
    // pointer cast gives null, `text` stays empty and the checks below fail with the expected
    // string shown.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
            text = preview->document().pageTexts().join("\n");
        return int(QDialog::Rejected);
    });
    w.DoPrint();
    for (const char *expected :
         {"Egészségügyi nyilatkozat", "Munkavállaló/Tanuló munkát végző személy",
          "6720, Szeged, Fő tér 2.", "1111, Budapest, Fő utca 1.", "Szeged, 2024. 03. 15.", "láz,",
          "adatokat szolgálati titokként kezelik.", "vizsgált személy aláírása"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

} // namespace zenka::test
