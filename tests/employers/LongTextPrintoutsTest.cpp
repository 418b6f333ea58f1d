// The employers' printouts that print memos, filled with long texts (a
// 25-line memo in every memo column, every tick ticked), printed through
// their windows: the pages hold every line of every memo.
#include "core/controls/TFormSelectData.h"
#include "employers/bio/TFormBioKockazat.h"
#include "employers/survey/TFormKockazat_Zenka.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "tests/employers/TextsFixture.h"
#include "tests/support/LongTexts.h"

#include <QToolButton>

using namespace zenka;

namespace {

// Prints a survey and a biological assessment through their own windows and checks that the pages
// carry every line of the long memos put in the tables beforehand. SetUp gives the partner, site
// and user that both windows need. Rows are inserted with SQL and filled by fillLongTexts, whose
// returned texts are later compared with the document that printed() takes from the preview.
class EmployerLongTexts : public test::TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        startWithSchema();
        AppSettings().LimitNum = 50;
        partner = addPartner("Kalap Kft.");
        site = siteOf(partner);
        addUser(partner, site, "Szeged");
    }
    report::Document printed(const std::function<void()> &print)
    {
        report::Document doc;
        // The handler is queued before the print starts, because the preview runs modally inside
        // it. The document is copied out while the dialog still exists, and Rejected closes it. If
        // some other dialog comes instead, doc stays empty and the page count check fails.
        dialogs.modalHandlers.push_back([&](QDialog &d) {
            if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d))
                doc = preview->document();
            return int(QDialog::Rejected);
        });
        print();
        return doc;
    }
    int partner = 0, site = 0;
};

TEST_F(EmployerLongTexts, TheSurveyAndTheBiologicalAssessmentHoldEveryLineTyped)
{
    const int survey = scalar(QStringLiteral("INSERT INTO kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod,"
                                             " technologia, tabla, datum_kelt) VALUES (%1, %2, 'Festés', repeat('1', 54),"
                                             " '2024-03-05') RETURNING kockazat_felmero_kod")
                                  .arg(partner)
                                  .arg(site))
                           .toInt();
    const QStringList surveyMemos = test::fillLongTexts(database, "kockazat_felmero");
    database.exec("INSERT INTO fixdata_biominta (nev, bnokod, c_userid) VALUES ('Tetanusz', 'A35', 'minta')");
    const QStringList templateMemos = test::fillLongTexts(database, "fixdata_biominta");
    // The assessment refers to the survey by its key, so the survey row has to exist first.
    database.exec(QStringLiteral("INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod,"
                                 " technologia, kelthely) VALUES (%1, %2, %3, 'Festés', 'Szeged')")
                      .arg(partner)
                      .arg(site)
                      .arg(survey));
    test::fillLongTexts(database, "biokockazat");

    {
        TFormKockazat_Zenka w;
        w.show();
        const report::Document doc = printed([&] { w.PrintSurvey(); });
        ASSERT_GT(doc.pageCount(), 0);
        test::expectLongTextsWhole(doc, surveyMemos);
    }
    TFormBioKockazat w;
    w.show();
    // The add button copies from the template that is current, so it is picked beforehand.
    ASSERT_TRUE(w.ZQueryFixdata_BioMinta.locate("nev", "Tetanusz"));
    w.addAgentButton->click();   // the agent takes the template's texts
    // Filled only now, since the click has just made the agent's row.
    const QStringList agentMemos = test::fillLongTexts(database, "biokockazat_pont");
    ASSERT_EQ(agentMemos.size(), templateMemos.size());
    // The texts were written past the window; without this it would print what it read earlier.
    w.routines().Refresh();
    const report::Document doc = printed([&] { w.DoPrint(); });
    ASSERT_GT(doc.pageCount(), 0);
    test::expectLongTextsWhole(doc, agentMemos);
}

} // namespace
