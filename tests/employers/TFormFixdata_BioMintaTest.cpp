// The biological agent templates window: saving, the Delete key of its lists,
// find, refused deletes and its one-page print through the preview.
#include "employers/codes/TFormFixdata_BioMinta.h"

#include "core/AppSettings.h"
#include "core/TDM.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "platform/report/PrintTarget.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/WindowTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace zenka;

namespace {

// Gives each test a fresh table with two templates. A test calls open() itself, so it can still
// change settings or rows before the window loads them.
class BioMintaWindow : public test::WindowFixture<TFormFixdata_BioMinta> {
protected:
    void SetUp() override
    {
        // Cleared first so that nothing set by an earlier test carries over; the values below must
        // follow the reset.
        AppSettings() = {};
        MainTableType &s = AppSettings();
        s.LimitNum = 50;
        // Expected later in c_userid after an insert and in m_userid after a change.
        s.CurrentUser = "tesztelek";
        s.PrintPerPage = "Igen";
        const QString script = test::schemaScript("fixdata_biominta.sql");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its table.
        ASSERT_FALSE(script.isEmpty());
        database.exec(script);
        // Tetanusz answers five questions true and two false, so its print holds both Igen and
        // Nem. Hepatitis B leaves all seven answers null and has a single k_ rating. It is
        // inserted second but sorts first by name.
        database.exec("INSERT INTO fixdata_biominta (nev, bnokod, forras, kovetkezmeny, valoszinuseg, intezkedes,"
                      " biologiai, e_megbetegedes, e_terjedes, e_megelozes, e_kezeles, e_csoportositas,"
                      " e_intezkedes, k_biologiai, k_kezeles, k_intezkedes) VALUES"
                      " ('Tetanusz', 'A35', 'Szennyezett sebek', '4.) Súlyos, nem életveszélyes megbetegedés',"
                      "  'D. Lehetséges, Elviselhető kockázat', 'Védőoltás', true, true, false, true, true, true,"
                      "  false, 'Lényeges', 'Kell foglalkozni vele', 'Sürgős intézkedés'),"
                      " ('Hepatitis B', 'B16', null, null, 'C. Bekövetkezhet, Mérsékelt kockázat', null,"
                      "  null, null, null, null, null, null, null, 'Lényegtelen', null, null);");
        openDataModule();
    }

    TFormFixdata_BioMinta &open()
    {
        window = std::make_unique<TFormFixdata_BioMinta>();
        window->show();
        QApplication::setActiveWindow(window.get());
        // Qt gives keyboard focus only within the active window. EXPECT is used because ASSERT
        // cannot return from a function that yields a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Moves the window's current row, so open() must have run. Returns false when no template has
    // that name.
    bool locate(const QString &name) { return window->dataset().locate("nev", name); }

    QString value(const QString &sql)
    {
        auto c = database.connect();
        db::ResultPtr r = c->exec(sql);
        if (!PQntuples(r.get()))
            return "<none>";
        return PQgetisnull(r.get(), 0, 0) ? "<null>" : QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    }
    // Booleans arrive in PostgreSQL's text form, so a ticked box reads "t".
    QString column(const QString &name, const QString &field)
    {
        return value("select " + field + " from fixdata_biominta where nev = '" + name + "'");
    }
    static void choose(QWidget *w, int index)
    {
        auto *c = qobject_cast<QComboBox *>(w);
        ASSERT_NE(c, nullptr);
        c->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user;
        // emitting it here lets the window react as to a real pick.
        emit c->activated(index);
    }
};

} // namespace

TEST_F(BioMintaWindow, ListsByNameAndSavesNewTemplateWithAuditStamps)
{
    TFormFixdata_BioMinta &w = open();
    EXPECT_EQ(w.windowTitle(), "Biológiai minta kockázatok");
    // The first row is the one inserted last, which shows the ordering by name.
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Hepatitis B");
    EXPECT_EQ(w.captionOf("forras")->text(), "Fertőzés forrása, terjedési módja:");
    // The seven questions stand with their ratings in their group box.
    ASSERT_NE(w.GroupBoxKerdesek, nullptr);
    EXPECT_EQ(w.GroupBoxKerdesek->title(), " A kockázat veszélyeire utaló kérdések ");
    EXPECT_EQ(w.editor("e_intezkedes")->parentWidget(), w.GroupBoxKerdesek);
    EXPECT_EQ(w.editor("k_intezkedes")->parentWidget(), w.GroupBoxKerdesek);
    EXPECT_EQ(qobject_cast<QComboBox *>(w.editor("kovetkezmeny"))->count(), 6);
    EXPECT_EQ(qobject_cast<QComboBox *>(w.editor("valoszinuseg"))->count(), 5);
    EXPECT_EQ(qobject_cast<QComboBox *>(w.editor("k_terjedes"))->itemText(2), "Kell foglalkozni vele");

    w.DoInsert();
    EXPECT_EQ(w.focusWidget(), w.editor("nev"));
    EXPECT_EQ(w.editor("nev")->objectName(), "DBEdit1");
    QTest::keyClicks(w.editor("nev"), "Leptospira");
    // Indexes start at 0, so 4 picks the fifth item, the one beginning "5.)", and 3 picks "Sürgős
    // intézkedés".
    choose(w.editor("kovetkezmeny"), 4);
    choose(w.editor("k_terjedes"), 3);
    qobject_cast<QAbstractButton *>(w.editor("e_terjedes"))->click();
    // F2 saves; the checks below read the row back from the table.
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_FALSE(w.IsEditing());
    EXPECT_EQ(column("Leptospira", "kovetkezmeny"), "5.) Súlyos, életveszélyes kimenetelű megbetegedés");
    EXPECT_EQ(column("Leptospira", "k_terjedes"), "Sürgős intézkedés");
    EXPECT_EQ(column("Leptospira", "e_terjedes"), "t");
    // A box nobody touched is stored as null, not as false, so an unanswered question stays
    // distinct from a No.
    EXPECT_EQ(column("Leptospira", "biologiai"), "<null>");
    EXPECT_EQ(column("Leptospira", "c_userid"), "tesztelek");
    // After saving, the window stands on the new row, not back on the first one.
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Leptospira");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BioMintaWindow, DeleteInEveryListClearsItsColumnAndSavesBrowsedRowAtOnce)
{
    TFormFixdata_BioMinta &w = open();
    ASSERT_TRUE(locate("Tetanusz"));
    const QStringList lists = TFormFixdata_BioMinta::ClearableLists();
    ASSERT_EQ(lists.size(), 9);
    for (const QString &field : lists) {
        QWidget *list = w.editor(field);
        ASSERT_NE(list, nullptr) << field.toStdString();
        // The key goes to the list as it would for a user who has moved into it.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        // From browsing, the key changes and saves the row in one go. Were the row left in edit,
        // the next round would follow the editing path, where Delete does not save.
        EXPECT_FALSE(w.IsEditing()) << field.toStdString();
        // The cleared column holds an empty string; a null would read back as "<null>".
        EXPECT_EQ(column("Tetanusz", field), "") << field.toStdString();
        EXPECT_EQ(qobject_cast<QComboBox *>(list)->currentIndex(), -1);
    }
    EXPECT_EQ(column("Tetanusz", "m_userid"), "tesztelek");
    EXPECT_EQ(column("Tetanusz", "nev"), "Tetanusz");
    // Other keys leave the list alone.
    QTest::keyClick(w.editor("kovetkezmeny"), Qt::Key_Backspace);
    // Backspace must not even start an edit.
    EXPECT_FALSE(w.IsEditing());
}

TEST_F(BioMintaWindow, DeleteInListWhileEditingLeavesSavingToTheUser)
{
    TFormFixdata_BioMinta &w = open();
    ASSERT_TRUE(locate("Tetanusz"));
    // Starting the edit beforehand is what turns Delete into a pending change.
    w.DoEdit();
    QTest::keyClicks(w.editor("bnokod"), "9");
    QTest::keyClick(w.editor("k_kezeles"), Qt::Key_Delete);
    EXPECT_TRUE(w.IsEditing());
    // The dataset already has the emptied rating while the table, read next, keeps the old text.
    EXPECT_EQ(w.dataset().fieldByName("k_kezeles").asString(), "");
    EXPECT_EQ(column("Tetanusz", "k_kezeles"), "Kell foglalkozni vele");
    // Cancelled: nothing was written.
    w.editor("bnokod")->setFocus();
    // Drops both pending changes, the typed 9 and the emptied rating, so the code still reads A35.
    w.DoCancel();
    EXPECT_EQ(column("Tetanusz", "k_kezeles"), "Kell foglalkozni vele");
    EXPECT_EQ(column("Tetanusz", "bnokod"), "A35");
}

TEST_F(BioMintaWindow, FindCapitalizesTypedTextAndDeleteReportsReferringTable)
{
    TFormFixdata_BioMinta &w = open();
    // The typed text is capitalised before it is matched: "tet" becomes "Tet" and moves the window
    // from Hepatitis B to Tetanusz.
    w.EditFind->setText("tet");
    EXPECT_EQ(w.EditFind->text(), "Tet");
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Tetanusz");

    // The foreign key makes PostgreSQL refuse to delete the Tetanusz row while this table refers
    // to it.
    database.exec("CREATE TABLE minta_hivatkozas (hivatkozas_kod serial primary key,"
                  " biominta_kod integer references fixdata_biominta);"
                  "INSERT INTO minta_hivatkozas (biominta_kod) SELECT fixdata_biominta_kod FROM fixdata_biominta"
                  " WHERE nev = 'Tetanusz';");
    w.DoDelete();
    // The first dialog is the question, answered with the default as no answer is scripted yet;
    // the second reports the refusal and names the referring table.
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Végrehajtható a törlés?");
    EXPECT_EQ(dialogs.shown[1].text, "Tartoznak még adatok a Dolgozóhoz!\n\nA minta_hivatkozas táblában vannak adatok!");
    EXPECT_EQ(column("Tetanusz", "bnokod"), "A35");

    // Answering No keeps the row; Yes deletes an unreferenced one.
    ASSERT_TRUE(locate("Hepatitis B"));
    // Answers are used up in order, one for each question: the first DoDelete gets No, the second
    // Yes.
    dialogs.answers = {ui::Answer::No, ui::Answer::Yes};
    w.DoDelete();
    EXPECT_EQ(column("Hepatitis B", "bnokod"), "B16");
    w.DoDelete();
    EXPECT_EQ(column("Hepatitis B", "bnokod"), "<none>");
    // Two dialogs from the refused delete plus one question for each of these two; a successful
    // delete shows no message.
    EXPECT_EQ(dialogs.shown.size(), 4u);
}

TEST_F(BioMintaWindow, ASuccessfulDeleteDoesNotReloadTheList)
{
    TFormFixdata_BioMinta &w = open();
    // Counts the two rows loaded at opening.
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "2");
    // A reload would show the template another user saved meanwhile.
    database.exec("INSERT INTO fixdata_biominta (nev) VALUES ('Brucella')");
    ASSERT_TRUE(locate("Hepatitis B"));
    w.DoDelete();
    EXPECT_EQ(column("Hepatitis B", "bnokod"), "<none>");
    // Two loaded rows less the deleted one. After a reload there would be two again, Tetanusz and
    // Brucella, with Brucella first by name.
    EXPECT_EQ(w.dataset().recordCount(), 1);
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Tetanusz");
    EXPECT_EQ(w.Panel_SzuresSav->Label_maxlines->text(), "2") << "the row counter keeps its value until a reload";
}

TEST_F(BioMintaWindow, PrintShowsOnePageOfTheTemplateAndExportsItAsPdf)
{
    TFormFixdata_BioMinta &w = open();
    ASSERT_TRUE(locate("Tetanusz"));
    QTemporaryDir dir;
    QStringList texts;
    bool perPage = false;
    report::RecordingPrinter printer;
    // Given without an extension; the file is looked for below as tetanusz.pdf, so saving has to
    // add it.
    dialogs.nextSaveName = dir.filePath("tetanusz");
    // Runs in place of the user while the preview is open. What the test needs is copied into
    // locals declared above, which outlive the dialog. The cast to a reference throws if some
    // other dialog turns up.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        auto &preview = dynamic_cast<report::TfrmNetScapePreview &>(d);
        texts = preview.document().pageTexts();
        perPage = preview.printPerPage();
        // Must come before print(), so that the pages go to the recorder.
        preview.setPrintTarget(&printer);
        preview.print();
        preview.savePdf();
        preview.closePreview();
        return d.result();
    });
    // The key press returns only after the preview has closed, so texts, perPage and the printer
    // are filled by the next line.
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(dialogs.modalCount, 1);
    // Fatal, because texts[0] is read in the loop below.
    ASSERT_EQ(texts.size(), 1);
    // Follows from PrintPerPage being "Igen" in the settings.
    EXPECT_TRUE(perPage);
    EXPECT_EQ(printer.pageCount(), 1);

    const QStringList expected = {
        "Biológiai tényezők hatása", "Kórokozó (betegség) megnevezése:", "Tetanusz", "BNO kód:", "A35",
        "A kockázat veszélyeire utaló kérdések", "Kockázat jellege", "Biológiai kóroki tényező, ha van:",
        "c) A megbetegedés megelőzhető?", "Igen", "Nem", "Lényeges", "Kell foglalkozni vele", "Sürgős intézkedés",
        "Kiértékelés a 61/1999. (XII. 1.) EüM rendelet alapján", "Szennyezett sebek",
        "Kockázat várható következménye:", "4.) Súlyos, nem életveszélyes megbetegedés",
        "Expozíció valószínűsége:", "D. Lehetséges, Elviselhető kockázat", "Megelőzésre javasolt intézkedések:",
        "Védőoltás"};
    for (const QString &t : expected)
        EXPECT_TRUE(texts[0].contains(t)) << t.toStdString() << "\n" << texts[0].toStdString();

    const QString pdf = dir.filePath("tetanusz.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(dialogs.shown.back().text, "PDF állomány mentése befejezve!");
    // Reads the saved file back with an outside tool; the final "-" sends its text to standard
    // output.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Also fails when pdftotext cannot be started, so the tool has to be installed where the tests
    // run.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so one of them means one page.
    EXPECT_EQ(text.count(QChar('\f')), 1) << "one page";
    for (const QString &t : {QString("Biológiai tényezők hatása"), QString("Tetanusz"), QString("Szennyezett sebek"),
                             QString("Sürgős intézkedés"), QString("Expozíció valószínűsége:")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
}

TEST_F(BioMintaWindow, UnansweredQuestionsPrintEmptyAnswerCells)
{
    TFormFixdata_BioMinta &w = open();
    ASSERT_TRUE(locate("Hepatitis B"));
    QStringList lines;
    // Only reads the first page's lines and returns, with nothing printed or saved.
    dialogs.modalHandlers.push_back([&](QDialog &d) {
        lines = dynamic_cast<report::TfrmNetScapePreview &>(d).document().pageLines(0);
        return 0;
    });
    w.DoPrint();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.contains("Hepatitis B"));
    EXPECT_TRUE(lines.contains("Lényegtelen"));
    // On a string list contains() compares whole lines, so this finds an answer cell standing
    // alone, not the word inside a longer text. Null answers must give neither Igen nor Nem.
    EXPECT_FALSE(lines.contains("Igen"));
    EXPECT_FALSE(lines.contains("Nem"));
    // While editing the print does nothing.
    w.DoEdit();
    w.DoPrint();
    // Still the one preview from the first DoPrint.
    EXPECT_EQ(dialogs.modalCount, 1);
}

// The consequence and the likelihood show their chosen items whole at the
// window's size, and drop down as wide as their longest item.
TEST_F(BioMintaWindow, TheRatingListsShowTheirItemsWhole)
{
    TFormFixdata_BioMinta &w = open();
    ASSERT_TRUE(locate("Tetanusz"));
    for (const char *field : {"kovetkezmeny", "valoszinuseg"}) {
        SCOPED_TRACE(field);
        auto *list = qobject_cast<QComboBox *>(w.editor(field));
        ASSERT_NE(list, nullptr);
        // Widest item in pixels, measured in the list's own font.
        int longest = 0;
        for (int i = 0; i < list->count(); ++i)
            longest = std::max(longest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
        QStyleOptionComboBox option;
        option.initFrom(list);
        // The style reports the part left for text once the frame and the arrow are taken off; the
        // list's full width would let a cut-off item pass. initFrom supplies the widget's current
        // size.
        const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        EXPECT_GE(text.width(), list->fontMetrics().horizontalAdvance(list->currentText()))
            << list->currentText().toStdString() << " in " << list->width();
        // The drop-down must be open when measured, as it gets its size on showing. It is closed
        // again before the next list takes its turn.
        list->showPopup();
        EXPECT_GE(list->view()->viewport()->width(), longest);
        list->hidePopup();
    }
}
