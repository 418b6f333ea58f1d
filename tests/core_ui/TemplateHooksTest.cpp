// The routines' hooks as ordered lists: several entries combine, one that
// throws is reported and does not escape the button or key that ran it.
#include "platform/ui/DBComboBox.h"
#include "tests/core_ui/TemplateFixture.h"

#include <QToolButton>
#include <stdexcept>

using namespace zenka;
using namespace zenka::test;
using zenka::db::DatasetState;

namespace {

// Checks how the entries added to a routine's hooks act together: wrappers around insert,
// conditions for editing, checks before a save, steps after it and handlers for a refused one.
// Entries run in the order added. A wrapper can stop the action by not calling next, a false or
// throwing condition refuses it, and a throwing step after a save is reported while the later
// steps still run. An entry can be tied to a QObject and goes with it, and the last test shows
// that a window being destroyed no longer runs its own rules.
class TemplateHooksTest : public TemplateFixture {};

} // namespace

TEST_F(TemplateHooksTest, InsertActionsWrapTheRoutineInTheOrderAdded)
{
    TFormMinta &w = open();
    QStringList ran;
    // Each entry gets the rest of the chain as next. The routine itself is reached only if both
    // entries call it.
    w.routines().insertAction.add([&](const auto &next) {
        ran << "first";
        next();
    });
    w.routines().insertAction.add([&](const auto &next) {
        ran << "second";
        // On the first click ran holds "first" and "second", so its size is 2 and the chain goes
        // on. On the second click it has grown to 4, and the entry stops there.
        if (ran.size() < 3)   // refuses the second time
            next();
    });

    w.SpeedButtonInsert->click();
    EXPECT_EQ(ran, (QStringList{"first", "second"}));
    EXPECT_EQ(w.dataset().state(), DatasetState::Insert) << "the routine ran once, at the end of the chain";
    // Returns to Browse, so that the second click starts from the same state as the first and only
    // the refusal can keep the insert from happening.
    w.routines().DoCancel();

    w.SpeedButtonInsert->click();
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse) << "an entry that does not go on stops the insert";
}

TEST_F(TemplateHooksTest, ThrowingEntriesAreReportedAndRefuseOrLetTheOthersRun)
{
    TFormMinta &w = open();
    int allowedAsked = 0;
    // Stands for the owner of a hook entry. Only the throwing condition is tied to it, so deleting
    // it removes that entry and leaves the counting one.
    auto *owner = new QObject;
    // The incremented counter is above 0, so this condition allows the edit and merely records
    // that it was asked.
    w.routines().canEdit.add([&] { return ++allowedAsked > 0; });
    w.routines().canEdit.add([]() -> bool { throw std::runtime_error("Hibás feltétel"); }, owner);

    w.SpeedButtonInsert->click();
    EXPECT_EQ(w.dataset().state(), DatasetState::Browse) << "a condition that throws refuses";
    EXPECT_EQ(dialogs.messages(), QStringList{"Hibás feltétel"});
    // The counting condition stands before the throwing one and was asked once. Its consent does
    // not outweigh the later failure.
    EXPECT_EQ(allowedAsked, 1);

    delete owner;   // its entry goes with it
    dialogs.shown.clear();
    int secondRan = 0;
    // The throwing step is added first on purpose: the counter behind it shows that the exception
    // does not end the list.
    w.routines().afterSave.add([] { throw std::runtime_error("Az első lépés hibás"); });
    w.routines().afterSave.add([&] { ++secondRan; });
    w.SpeedButtonInsert->click();
    ASSERT_EQ(w.dataset().state(), DatasetState::Insert);
    type(w.editor("nev"), "Dió");
    auto *c = w.editorAs<ui::DBComboBox>("kategoria");
    c->setCurrentIndex(0);
    emit c->activated(0);
    w.SpeedButtonPost->click();

    // The steps after the save run when the row is already stored, so their failure cannot take it
    // back. Three seeded rows plus "Dió" give 4.
    EXPECT_EQ(count(), 4) << "the save itself went through";
    EXPECT_EQ(secondRan, 1) << "the later step still ran";
    EXPECT_EQ(dialogs.messages(), QStringList{"Az első lépés hibás"});
}

// A save passes two kinds of hook: saveChecks before anything is written, and saveRefused when the
// server has rejected the row. The first half ends in the former, the second half in the latter.
TEST_F(TemplateHooksTest, SaveChecksAndRefusalsCombine)
{
    TFormMinta &w = open();
    QStringList checks;
    w.routines().saveChecks.add([&] { checks << "a"; return true; });
    w.routines().saveChecks.add([&] { checks << "b"; return false; });
    // This check would allow the save, but it is not reached, because "b" has already refused.
    w.routines().saveChecks.add([&] { checks << "c"; return true; });
    w.routines().DoEdit();
    type(w.editor("nev"), "x");
    w.routines().DoPost();
    EXPECT_EQ(checks, (QStringList{"a", "b"})) << "the first refusing check stops the save";
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit);
    EXPECT_EQ(value("select count(*) from minta_tetel where nev like '%x'"), "0");

    // Two refusal handlers: the one that does not know the error passes it on.
    QStringList refusals;
    // Returning false hands the error to the next handler. Returning true, as the second one does,
    // marks it as dealt with and keeps the standard message away.
    w.routines().saveRefused.add([&](const std::exception &) { refusals << "first"; return false; });
    w.routines().saveRefused.add([&](const std::exception &) {
        refusals << "second";
        ui::showMessage("Saját üzenet");
        return true;
    });
    checks.clear();
    w.routines().DoCancel();
    // Assigning an empty list removes all three checks. With "b" still there the save would stop
    // early and never reach the server.
    w.routines().saveChecks = {};
    w.routines().DoEdit();
    // The table's check constraint refuses this name, which is what calls the saveRefused
    // handlers.
    w.dataset().fieldByName("nev").setValue("TILTOTT");
    w.routines().DoPost();
    EXPECT_EQ(refusals, (QStringList{"first", "second"}));
    EXPECT_EQ(dialogs.messages(), QStringList{"Saját üzenet"}) << "the standard report does not follow";
    EXPECT_EQ(w.dataset().state(), DatasetState::Edit);
}

namespace {

// A window whose own rule on its list reads one of its members: the rule
// must not run once the window is being destroyed, whatever state the list is in.
class TFormFigyelo : public TFormMinta {
public:
    // The counter belongs to the test and is held by reference, so it can still be read after the
    // window has gone.
    explicit TFormFigyelo(int &heardAfterEnd) : heardAfterEnd_(heardAfterEnd)
    {
        // Covers the events that closing or cancelling a dataset can raise. The entries are owned
        // by the window, as is the stateChanged connection below.
        for (db::DatasetEvent *e : {&dataset().beforeClose, &dataset().afterClose, &dataset().beforeCancel,
                                    &dataset().afterScroll})
            e->add([this](db::Dataset &) { heard(); }, this);
        connect(&dataset(), &db::Dataset::stateChanged, this, [this] { heard(); });
    }
    // From here on any call of the rule counts as too late. The flag is set in the destructor's
    // body, before the members and the base window are taken down.
    ~TFormFigyelo() override { ending_ = std::make_unique<bool>(true); }

private:
    // ending_ is null as long as the window lives, so calls during normal use are not counted.
    void heard()
    {
        if (ending_)
            ++heardAfterEnd_;
    }
    int &heardAfterEnd_;
    std::unique_ptr<bool> ending_;
};

} // namespace

// The window is destroyed with an edit open, the state in which closing the dataset has the most
// to undo and could raise the most events.
TEST_F(TemplateHooksTest, AWindowDestroyedWithItsListOpenAndEditedRunsNoRuleOfItsOwn)
{
    // Declared outside the block, because the window writes to it during its destruction at the
    // block's end.
    int heardAfterEnd = 0;
    {
        auto w = std::make_unique<TFormFigyelo>(heardAfterEnd);
        w->show();
        ASSERT_TRUE(w->dataset().active());
        w->routines().DoEdit();
        w->dataset().fieldByName("nev").setValue("félbehagyott");
    }
    EXPECT_EQ(heardAfterEnd, 0);
    EXPECT_EQ(value("select count(*) from minta_tetel where nev = 'félbehagyott'"), "0") << "nothing posted on the way out";
}
