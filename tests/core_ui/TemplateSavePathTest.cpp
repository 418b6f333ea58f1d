// Every way of leaving an edited row saves it as F2 does: the window's checks,
// the required fields, the transaction, the message. A refused save keeps the
// row in editing and the list where it was.
#include "tests/core_ui/TemplateFixture.h"

#include <QLabel>
#include <QToolButton>
#include <QWheelEvent>

using namespace zenka;
using namespace zenka::test;
using zenka::db::DatasetState;

namespace {

class TemplateSavePathTest : public TemplateFixture {
protected:
    void SetUp() override
    {
        TemplateFixture::SetUp();
        AppSettings().LimitNum = 2;   // two pages of the three rows
    }
};

struct Move {
    const char *name;
    std::function<void(TFormMinta &)> run;
};

void wheelDown(QWidget *w)
{
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void clickRow(TFormMinta &w, int row)
{
    const QRect cell = w.DBGrid->visualRect(w.DBGrid->tableModel().index(row, 1));
    QTest::mouseClick(w.DBGrid->viewport(), Qt::LeftButton, {}, cell.center());
}

const Move kMoves[] = {
    {"click on another row", [](TFormMinta &w) { clickRow(w, 1); }},
    {"wheel", [](TFormMinta &w) { wheelDown(w.DBGrid->viewport()); }},
    {"arrow key", [](TFormMinta &w) { QTest::keyClick(w.DBGrid, Qt::Key_Down); }},
    {"page", [](TFormMinta &w) { w.Panel_SzuresSav->SpeedButton_Of_Next->click(); }},
};

} // namespace

TEST_F(TemplateSavePathTest, AMoveAwayFromARowTheWindowRefusesStoresNothingAndKeepsTheRow)
{
    TFormMinta &w = open();
    int checks = 0;
    w.routines().saveChecks.add([&] {
        ++checks;
        ui::showMessage("A megnevezés nem jó!");
        return false;
    });
    for (const Move &m : kMoves) {
        SCOPED_TRACE(m.name);
        dialogs.shown.clear();
        checks = 0;
        w.routines().DoEdit();
        w.dataset().fieldByName("nev").setValue("Alma módosítva");
        w.DBGrid->setFocus();
        m.run(w);

        EXPECT_EQ(dialogs.messages(), QStringList{"A megnevezés nem jó!"}) << "one message: the window's own";
        EXPECT_EQ(checks, 1);
        EXPECT_EQ(w.dataset().state(), DatasetState::Edit) << "the row stays in editing";
        EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Alma módosítva") << "with the typed value";
        EXPECT_EQ(w.dataset().recNo(), 1) << "the list stays where it was";
        EXPECT_EQ(w.DBGrid->currentIndex().row(), 0) << "and shows the row being typed as current";
        EXPECT_EQ(w.Panel_SzuresSav->Label_Of_No->text(), "1") << "on its page";
        EXPECT_EQ(value("select count(*) from minta_tetel where nev like '%módosítva'"), "0");
        w.dataset().cancel();
    }
}

TEST_F(TemplateSavePathTest, AMoveAwayFromARowWithAnEmptyRequiredFieldRefusesIt)
{
    TFormMinta &w = open();
    w.routines().DoEdit();
    w.dataset().fieldByName("kategoria").setValue(QVariant());
    QTest::keyClick(w.DBGrid, Qt::Key_Down);
    EXPECT_EQ(dialogs.texts(), QStringList{"A(z) Kategória nem maradhat üresen!"});
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit);
    EXPECT_EQ(value("select count(*) from minta_tetel where kategoria is null"), "0");
}

// F2 on an empty list names no missing field: there is no row to save.
TEST_F(TemplateSavePathTest, F2OnAnEmptyListRefusesNothing)
{
    database.exec("DELETE FROM minta_tetel");
    TFormMinta &w = open();
    ASSERT_TRUE(w.dataset().isEmpty());
    w.DBGrid->setFocus();
    QTest::keyClick(w.DBGrid, Qt::Key_F2);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);

    // A browsed row is still checked as before.
    database.exec("INSERT INTO minta_tetel (nev) VALUES ('Körte')");
    w.routines().RefreshAndLocate(false);
    ASSERT_FALSE(w.dataset().isEmpty());
    QTest::keyClick(w.DBGrid, Qt::Key_F2);
    EXPECT_EQ(dialogs.texts(), QStringList{"A(z) Kategória nem maradhat üresen!"});
}

TEST_F(TemplateSavePathTest, AMoveAwayFromAGoodRowSavesItWithTheStampsAndMoves)
{
    TFormMinta &w = open();
    w.routines().DoEdit();
    w.dataset().fieldByName("nev").setValue("Alma módosítva");
    QTest::keyClick(w.DBGrid, Qt::Key_Down);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse);
    EXPECT_EQ(w.dataset().recNo(), 2) << "the move went on after the save";
    EXPECT_EQ(value("select m_userid from minta_tetel where nev = 'Alma módosítva'"), "tesztelek")
        << "saved by the routine: the audit stamps are there";

    // A refused write (the server's check) shows the save message once.
    w.routines().DoEdit();
    w.dataset().fieldByName("nev").setValue("TILTOTT");
    QTest::keyClick(w.DBGrid, Qt::Key_Up);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("A mentés nem sikerült!\n"));
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit);
    EXPECT_EQ(w.dataset().recNo(), 2);
}

// Closing a window (the close box, Esc in the list of a set that closes it)
// asks before a row with typed values goes; a row put into editing with
// nothing typed closes without a question, as before.
TEST_F(TemplateSavePathTest, ClosingAWindowWithATypedRowAsksFirst)
{
    TFormMinta &w = open();
    w.routines().DoInsert();
    typeText(w.editor("nev"), "Dinnye");
    dialogs.answers = {ui::Answer::No};
    w.close();
    EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
    EXPECT_TRUE(w.isVisible()) << "Nem keeps the window";
    EXPECT_EQ(w.dataset().state(), DatasetState::Insert);
    EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Dinnye") << "and the row as typed";

    // Saved, it closes without a word.
    w.dataset().fieldByName("kategoria").setValue("általános");
    w.routines().DoPost();
    ASSERT_EQ(value("select count(*) from minta_tetel where nev = 'Dinnye'"), "1");
    dialogs.shown.clear();
    w.routines().DoEdit();
    w.close();
    EXPECT_TRUE(dialogs.shown.empty()) << "nothing typed: no question";
    EXPECT_FALSE(w.isVisible());

    // The older set's Esc in the list closes the window: asked too, Igen drops.
    TFormMinta &older = open(RoutineOptions::older());
    older.routines().DoEdit();
    typeText(older.editor("nev"), "x");
    older.DBGrid->setFocus();
    QTest::keyClick(older.DBGrid, Qt::Key_Escape);
    EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
    EXPECT_FALSE(older.isVisible());
    EXPECT_EQ(value("select count(*) from minta_tetel where nev like 'Alma%x%' or nev like 'x%'"), "0");
}

// Esc after a refused save cancels the edit (asking first): the refusal
// leaves nothing in the way of the next Esc. Wherever the focus is, the
// first Esc only cancels; the second one, in the list, closes.
TEST_F(TemplateSavePathTest, EscAfterARefusedSaveCancelsTheEdit)
{
    TFormMinta &w = open();
    w.routines().saveChecks.add([] {
        ui::showMessage("A dátum nem jó!");
        return false;
    });
    for (bool inList : {false, true}) {
        SCOPED_TRACE(inList ? "the focus in the list" : "the focus in the editor");
        if (!w.isVisible()) {
            w.show();
            QApplication::setActiveWindow(&w);
        }
        dialogs.shown.clear();
        w.routines().DoEdit();
        typeText(w.editor("nev"), "x");
        QTest::keyClick(w.editor("nev"), Qt::Key_F2);
        ASSERT_EQ(dialogs.messages(), QStringList{"A dátum nem jó!"});
        ASSERT_EQ(w.dataset().state(), DatasetState::Edit);
        if (inList)
            w.DBGrid->setFocus();
        QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(dialogs.texts().last(), "A beírt adatok nincsenek rögzítve! Elvetjük azokat?");
        EXPECT_EQ(w.dataset().state(), DatasetState::Browse) << "the first Esc cancels";
        EXPECT_TRUE(w.isVisible()) << "and leaves the window open";
        EXPECT_EQ(w.dataset().fieldByName("nev").asString(), "Alma");
        EXPECT_EQ(w.focusWidget(), w.DBGrid);
        QTest::keyClick(w.DBGrid, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible()) << "the second Esc closes";
    }
}
