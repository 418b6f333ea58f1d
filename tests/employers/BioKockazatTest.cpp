// The biological risk assessment: the technology pick, the agents copied
// from the templates (duplicate rule, content columns), the delete with its
// agents, the report prepared twice, and the first tab at a save.
#include "core/controls/TFormSelectData.h"
#include "core/templates/TemplateTexts.h"
#include "employers/bio/TFormBioKockazat.h"
#include "platform/report/Document.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/employers/TextsFixture.h"
#include "tests/support/PrintedOverlaps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

// Sets up one partner with one site, one survey and three agent templates. The window is opened by
// each test rather than in SetUp, so a test can first change the data or the login that the window
// will read.
class BioAssessment : public test::TextsFixture {
protected:
    void SetUp() override
    {
        TextsFixture::SetUp();
        startWithSchema();
        AppSettings().LimitNum = 50;
        partner = addPartner("Kalap Kft.");
        site = siteOf(partner);
        // The place given to the user here is what a new assessment later takes as its own place.
        addUser(partner, site, "Szeged");
        // The headcounts 2 and 5 give the report's total of 7. The key is kept so that assessments
        // can be tied to this survey.
        survey = scalar(QStringLiteral("INSERT INTO kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod,"
                                       " technologia, bio_kno, bio_klferfi, bio_munkaido) VALUES (%1, %2, 'Hulladékkezelés',"
                                       " 2, 5, '8 óra') RETURNING kockazat_felmero_kod")
                            .arg(partner)
                            .arg(site))
                     .toInt();
        // The three differ in the columns that the copy and the report are checked for. One name
        // begins another, which tests the duplicate rule, and the user 'minta' would show up in a
        // copy that took over the template's user.
        database.exec("INSERT INTO fixdata_biominta (nev, bnokod, forras, e_megbetegedes, k_megbetegedes, c_userid)"
                      " VALUES ('Tetanusz', 'A35', 'Sebfertőzés', true, 'Lényeges', 'minta'),"
                      " ('Hepatitis', 'B15', 'Széklet', false, 'Lényegtelen', 'minta'),"
                      " ('Hepatitis B', 'B16', 'Vér', true, 'Sürgős intézkedés', 'minta')");
    }
    void TearDown() override
    {
        // The window is a member and would otherwise outlive the fixture's TearDown, so it is
        // destroyed first, while the surroundings it was opened in still exist.
        window.reset();
        TextsFixture::TearDown();
    }
    TFormBioKockazat &open()
    {
        window = std::make_unique<TFormBioKockazat>();
        window->show();
        return *window;
    }
    // Queues the answer to the next pick, so it must be called before the click that opens it.
    // With true the current survey is taken, with false the list is closed without a choice.
    // Another kind of dialog would fail the cast with an exception.
    void pick(bool choose)
    {
        dialogs.modalHandlers.push_back([choose](QDialog &d) {
            auto &list = dynamic_cast<TFormSelectData &>(d);
            if (choose)
                list.Pick();
            return choose ? list.result() : int(QDialog::Rejected);
        });
    }
    // Makes the named template current and presses the add button, which works on the current
    // line. Whether an agent is really added is left to the caller to check, since some tests
    // expect a refusal.
    void addTemplate(TFormBioKockazat &w, const QString &name)
    {
        ASSERT_TRUE(w.ZQueryFixdata_BioMinta.locate("nev", name));
        w.addAgentButton->click();
    }
    int count(const QString &sql) { return scalar(sql).toInt(); }

    int partner = 0, site = 0, survey = 0;
    std::unique_ptr<TFormBioKockazat> window;
};

TEST_F(BioAssessment, ANewAssessmentTakesTheChosenSurveyAndNoChoiceLeavesNoRow)
{
    TFormBioKockazat &w = open();
    pick(false);
    w.SpeedButtonInsert->click();
    EXPECT_FALSE(w.dataset().isEditing());
    EXPECT_EQ(count("SELECT count(*) FROM biokockazat"), 0);

    // The pick lists the surveys by their technology alone.
    QStringList columns;
    // This handler is written out instead of using pick(), because the column headings can be read
    // only while the list is open.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &list = dynamic_cast<TFormSelectData &>(d);
        for (int c = 0; c < list.DBGrid->model()->columnCount(); ++c)
            columns << list.DBGrid->model()->headerData(c, Qt::Horizontal).toString();
        list.Pick();
        return list.result();
    });
    w.SpeedButtonInsert->click();
    EXPECT_EQ(columns, QStringList{"Technológia"});
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert);
    EXPECT_EQ(w.dataset().fieldByName("technologia").asString(), "Hulladékkezelés");
    // Place and assessor are filled in from the logged-in user, before anything is typed.
    EXPECT_EQ(w.dataset().fieldByName("kelthely").asString(), "Szeged");
    EXPECT_EQ(w.dataset().fieldByName("ertekelte").asString(), "Admin");
    w.SpeedButtonPost->click();
    ASSERT_FALSE(w.dataset().isEditing()) << dialogs.texts().join("|").toStdString();
    // The new row is tied to the survey, the partner and the site. A null would turn the whole
    // text into null, so the last part also proves that the unanswered tick is stored as false.
    EXPECT_EQ(scalar("SELECT biokockazat_felm_kod || ' ' || biokockazat_pkod || ' ' || biokockazat_tkod || ' '"
                     " || e_trichina::text FROM biokockazat"),
              QStringLiteral("%1 %2 %3 false").arg(survey).arg(partner).arg(site));
}

TEST_F(BioAssessment, TheTechnologiesFollowTheLoginsGroupAndNoneSaysWhy)
{
    // A login other than "admin" reaches only its group's partners.
    logInAsGroupMember();
    // The survey still exists, but its partner is now outside the login's group, so the result
    // must be the same as with no survey at all.
    database.exec("UPDATE partner SET group_name = 'Máshol'");
    TFormBioKockazat &w = open();
    w.SpeedButtonInsert->click();
    EXPECT_EQ(dialogs.modalCount, 0) << "no empty pick list";
    EXPECT_EQ(dialogs.texts(), QStringList{"Ennél a telephelynél nincs munkahelyi kockázatértékelés!"});
    EXPECT_FALSE(w.dataset().isEditing());

    // With the partner back in the login's group the same window finds the survey, so the check is
    // made at each click and not once at opening.
    database.exec("UPDATE partner SET group_name = 'Orvosok'");
    dialogs.shown.clear();
    pick(true);
    w.SpeedButtonInsert->click();
    EXPECT_EQ(dialogs.modalCount, 1);
    ASSERT_EQ(w.dataset().state(), db::DatasetState::Insert) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(w.dataset().fieldByName("technologia").asString(), "Hulladékkezelés");
    // The insert is given up so that the next click starts a new one instead of meeting an open
    // edit.
    w.SpeedButtonCancel->click();

    // A site without surveys says the same.
    database.exec("DELETE FROM kockazat_felmero");
    dialogs.shown.clear();
    w.SpeedButtonInsert->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Ennél a telephelynél nincs munkahelyi kockázatértékelés!"});
}

TEST_F(BioAssessment, AgentsCopyTheTemplatesContentOnceByNameAndGoWithTheirAssessment)
{
    // The assessment is written before the window opens, so the window finds it and the agents
    // have a parent row.
    database.exec(QStringLiteral("INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod,"
                                 " technologia) VALUES (%1, %2, %3, 'Hulladékkezelés')")
                      .arg(partner)
                      .arg(site)
                      .arg(survey));
    TFormBioKockazat &w = open();
    // The longer name goes in first on purpose: a search by the beginning of the name would then
    // take "Hepatitis" for a duplicate of "Hepatitis B".
    addTemplate(w, "Hepatitis B");
    addTemplate(w, "Hepatitis");   // begins the name of an agent already there: still a different agent
    addTemplate(w, "Hepatitis");   // the same one again
    EXPECT_EQ(count("SELECT count(*) FROM biokockazat_pont"), 2);
    // Compares the copied content column by column. IS DISTINCT FROM also gives true for a null,
    // so the last part says that the template's user was not copied, whatever stands there
    // instead.
    EXPECT_EQ(scalar("SELECT string_agg(nev || '/' || bnokod || '/' || forras || '/' || e_megbetegedes || '/'"
                     " || k_megbetegedes || '/' || (c_userid IS DISTINCT FROM 'minta'), '|' ORDER BY nev)"
                     " FROM biokockazat_pont"),
              "Hepatitis/B15/Széklet/false/Lényegtelen/true|Hepatitis B/B16/Vér/true/Sürgős intézkedés/true");
    // A later change of the template does not reach the copy.
    database.exec("UPDATE fixdata_biominta SET forras = 'más' WHERE nev = 'Hepatitis'");
    // The copy still reads "Széklet", so an existing assessment does not change when the templates
    // are maintained.
    EXPECT_EQ(scalar("SELECT forras FROM biokockazat_pont WHERE nev = 'Hepatitis'"), "Széklet");

    // The delete asks for confirmation, so the answer has to be ready before the click.
    dialogs.answers = {ui::Answer::Yes};
    w.SpeedButtonDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM biokockazat"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM biokockazat_pont"), 0);
}

TEST_F(BioAssessment, ReportPrintsTheSameAtEveryPreparation)
{
    // Virus is recorded as present, fungus as absent, and nothing is given for "atka", which
    // covers the three results of Presence. The date is left out so that the place stands alone.
    database.exec(QStringLiteral("INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod,"
                                 " technologia, kelthely, e_virus, e_gomba, k_virus) VALUES (%1, %2, %3,"
                                 " 'Hulladékkezelés', 'Szeged', true, false, 'lehetséges')")
                      .arg(partner)
                      .arg(site)
                      .arg(survey));
    TFormBioKockazat &w = open();
    addTemplate(w, "Tetanusz");
    addTemplate(w, "Hepatitis");
    BioKockazatReport &r = w.report;
    // The survey's headcounts are added, 2 + 5; the ones not filled in count as nothing.
    EXPECT_EQ(r.ExposedTotal(), 7);
    EXPECT_EQ(r.Presence("virus"), "Van");
    EXPECT_EQ(r.Presence("gomba"), "Nincs");
    EXPECT_EQ(r.Presence("atka"), "");
    EXPECT_TRUE(r.PlaceAndDate().isEmpty());   // no date, though a place is recorded
    const report::Document first = r.Assessment.prepare();
    // The same report object is prepared again without being reset, so anything left over from the
    // first run, such as a counter or a list, would show as a difference in the texts.
    const report::Document second = r.Assessment.prepare();
    EXPECT_EQ(first.pageTexts(), second.pageTexts());
    // Cover, survey page, agent list, two agent pages, closing block.
    EXPECT_EQ(first.pageCount(), 6);
    const QString all = first.pageTexts().join("\n");
    EXPECT_TRUE(all.contains("Az anyag veszélyeire utaló kérdések"));
    EXPECT_TRUE(all.contains("Kalap Kft. központ"));
    // Pages are counted from 0, so the agents are on 3 and 4. Hepatitis comes first although
    // Tetanusz was added before it. "Nem" and "Igen" match the false and true e_megbetegedes of
    // their templates.
    EXPECT_TRUE(first.pageTexts()[3].contains("Hepatitis") && first.pageTexts()[3].contains("Nem"));
    EXPECT_TRUE(first.pageTexts()[4].contains("Tetanusz") && first.pageTexts()[4].contains("Igen"));
    EXPECT_EQ(test::OverlappingTexts(first).join('\n').toStdString(), "");
}

// The survey page with every value long enough to wrap: the headcount after
// its long caption, the working time and shifts under the headcount table,
// the agents' heading under them, nothing written over anything else.
TEST_F(BioAssessment, TheSurveyPagePrintsNoTextOverAnother)
{
    // With these 12 the headcounts become 2 + 5 + 12 = 19, the number looked for on the page
    // below.
    database.exec(QStringLiteral("UPDATE kockazat_felmero SET bio_muszak = '3', bio_klno = 12"));
    const QString longText = QStringLiteral("Kommunális hulladék gyűjtése, válogatása és ártalmatlanítása a telephely "
                                            "mindhárom csarnokában, a szállítójárművek fertőtlenítésével együtt");
    // QString::arg replaces each occurrence of a marker, so the one long text fills both the
    // technology and the activity.
    database.exec(QStringLiteral("INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod,"
                                 " technologia, tevekenyeg, ertekelte, datum_kelt) VALUES (%1, %2, %3, '%4', '%4',"
                                 " 'Dr. Orvos Olga', '2024-03-05')")
                      .arg(partner)
                      .arg(site)
                      .arg(survey)
                      .arg(longText));
    TFormBioKockazat &w = open();
    const report::Document doc = w.report.Assessment.prepare();
    // The page with index 1 is read below, so the test stops if there is no second page.
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_EQ(test::OverlappingTexts(doc).join('\n').toStdString(), "");
    const QStringList lines = doc.pageLines(1);
    // Gives the position of a line that equals the text exactly, or -1 if there is none. The
    // positions stand for the order from top to bottom.
    const auto at = [&lines](const QString &text) { return lines.indexOf(text); };
    EXPECT_GE(at("19"), 0) << lines.join('|').toStdString();
    EXPECT_LT(at("Munkaidő:"), at("Biológiai veszélyes és ártalmas tényezők"));
    EXPECT_LT(at("Közvetlenül:"), at("Munkaidő:"));
}

} // namespace

TEST_F(BioAssessment, ATypedAgentIsSavedByAClickOnAnotherLineOrF3OrF2AndHoldsTheAssessment)
{
    database.exec(QStringLiteral("INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod,"
                                 " technologia) VALUES (%1, %2, %3, 'Hulladékkezelés')")
                      .arg(partner)
                      .arg(site)
                      .arg(survey));
    TFormBioKockazat &w = open();
    QApplication::setActiveWindow(&w);
    // Key presses and focus changes reach their handlers reliably only in an active window, so the
    // test waits for it before sending them.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    addTemplate(w, "Tetanusz");
    addTemplate(w, "Hepatitis");
    db::Query &agents = w.ZQueryBioKockazat_Pont;
    ASSERT_EQ(agents.recordCount(), 2);
    // Reads the value from the database rather than from the dataset, so a typed but unsaved value
    // does not count as saved; '-' stands for null.
    auto value = [&](const char *name) {
        return scalar(QStringLiteral("SELECT coalesce(valoszinuseg, '-') FROM biokockazat_pont WHERE nev = '%1'").arg(name));
    };

    // A typed value survives the focus entering the list; a click on the other line saves it.
    w.editorPages()->setCurrentIndex(2);
    ASSERT_TRUE(agents.locate("nev", "Hepatitis"));
    agents.edit();
    agents.fieldByName("valoszinuseg").setAsString("Ritka");
    // The agent's own save button becomes available as soon as the row is being edited, apart from
    // the buttons of the assessment.
    EXPECT_TRUE(w.SpeedButtonMintaPost->isEnabled());
    // Entering the list by keyboard must not save yet, since the current line has not changed.
    // This separates the effect of the focus from that of the click.
    w.DBGridBIO->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(agents.isEditing());
    dialogs.shown.clear();
    const QRect other = w.DBGridBIO->visualRect(w.DBGridBIO->model()->index(1, 0));
    // An item view receives its mouse events on the viewport, and visualRect gives coordinates of
    // the viewport, so the click is sent there.
    QTest::mouseClick(w.DBGridBIO->viewport(), Qt::LeftButton, {}, other.center());
    // Lets work that the click has queued finish before the state is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(agents.isEditing());
    EXPECT_EQ(value("Hepatitis"), "Ritka");

    // F3 saves the agent; so does the window's F2 (the assessment has nothing typed).
    ASSERT_TRUE(agents.locate("nev", "Tetanusz"));
    agents.edit();
    agents.fieldByName("valoszinuseg").setAsString("Gyakori");
    // F3 acts on the agent whose editing is under way; the database is read straight after the key
    // to see that it was really written.
    QTest::keyClick(&w, Qt::Key_F3);
    EXPECT_EQ(value("Tetanusz"), "Gyakori");
    agents.edit();
    agents.fieldByName("valoszinuseg").setAsString("Valószínű");
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_FALSE(agents.isEditing());
    EXPECT_EQ(value("Tetanusz"), "Valószínű");

    // While the assessment is typed, adding and removing an agent change
    // nothing, and each button's guard says why: "<<" the general one, ">>"
    // its own about the master data.
    w.DoEdit();
    // From here the assessment has an unsaved change, which blocks both agent buttons until the F2
    // further down saves it.
    w.dataset().fieldByName("technologia").setAsString("Válogatás");
    w.editorPages()->setCurrentIndex(2);
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add ? "<<" : ">>");
        dialogs.shown.clear();
        if (add)
            addTemplate(w, "Hepatitis B");
        else
            w.removeAgentButton->click();
        // Still the two agents from the beginning: "Hepatitis B" was not added and the current one
        // was not removed.
        EXPECT_EQ(count("SELECT count(*) FROM biokockazat_pont"), 2);
        ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(dialogs.shown[0].text, add ? "Az adatok még szerkesztés alatt vannak. Először rögzítsük!"
                                             : "A törzsadatok még szerkesztés alatt vannak. Először rögzítsük!");
        EXPECT_EQ(dialogs.shown[0].title, "Figyelmeztetés a felhasználónak!");
    }

    // The assessment's save from another tab brings the first one forward.
    w.editorPages()->setCurrentIndex(1);
    // The same key that saved the agent earlier now saves the assessment, as that is what is being
    // edited.
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_EQ(scalar("SELECT technologia FROM biokockazat"), "Válogatás");
    EXPECT_EQ(w.editorPages()->currentIndex(), 0);

    // ">>" takes the current agent out at once, without a question.
    dialogs.shown.clear();
    // With the assessment saved the button works again, and the count falls from 2 to 1.
    w.removeAgentButton->click();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM biokockazat_pont"), 1);
}

// An agent's consequence and likelihood show whole at the window's size,
// and each list drops down as wide as its longest item.
TEST_F(BioAssessment, TheAgentsRatingListsShowTheirItemsWhole)
{
    const int assessment = scalar(QStringLiteral("INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod,"
                                                 " biokockazat_felm_kod, technologia) VALUES (%1, %2, %3,"
                                                 " 'Hulladékkezelés') RETURNING biokockazat_kod")
                                      .arg(partner)
                                      .arg(site)
                                      .arg(survey))
                               .toInt();
    // The two ratings begin with "4.)" and "E. ", which is how the loop below finds their lists
    // among the window's combo boxes.
    database.exec(QStringLiteral("INSERT INTO biokockazat_pont (biokockazat_pont_bkod, nev, kovetkezmeny, valoszinuseg)"
                                 " VALUES (%1, 'Tetanusz', '4.) Súlyos, nem életveszélyes megbetegedés',"
                                 " 'E. Nem valószínű, Kis (triviális) kockázat')")
                      .arg(assessment));
    TFormBioKockazat &w = open();
    // The smallest size allowed is the hardest case: if the texts fit here, a larger window gives
    // them no less room.
    w.resize(w.minimumSize());
    QApplication::processEvents();
    int checked = 0;
    for (QComboBox *list : w.findChildren<QComboBox *>()) {
        if (!list->currentText().startsWith(QStringLiteral("4.)")) && !list->currentText().startsWith(QStringLiteral("E. ")))
            continue;
        // The page that holds the list is shown.
        for (ui::PageControl *pages : w.findChildren<ui::PageControl *>())
            for (int i = 0; i < pages->count(); ++i)
                if (pages->widget(i)->isAncestorOf(list))
                    pages->setCurrentIndex(i);
        // The page has just been brought forward, so its layout must be carried out before widths
        // are measured.
        QApplication::processEvents();
        ASSERT_TRUE(list->isVisible());
        ++checked;
        SCOPED_TRACE(list->currentText().toStdString());
        QStyleOptionComboBox option;
        option.initFrom(list);
        // Asks the style for the part of the box that shows the text, without the frame and the
        // arrow. The whole width of the box would let a text pass that runs under the arrow.
        const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        EXPECT_GE(text.width(), list->fontMetrics().horizontalAdvance(list->currentText())) << list->width();
        // The widest item is measured in pixels with the list's own font, since the item with the
        // most characters need not be the widest.
        int longest = 0;
        for (int i = 0; i < list->count(); ++i)
            longest = std::max(longest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        // The drop-down gets its final width when it is shown, so it is opened for the measurement
        // and closed again before the next list.
        list->showPopup();
        EXPECT_GE(list->view()->viewport()->width(), longest);
        list->hidePopup();
    }
    // Without this count the test would pass if neither list were found and the loop had checked
    // nothing.
    EXPECT_EQ(checked, 2);
}
