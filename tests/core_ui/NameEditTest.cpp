// The name edits' rule: trimmed and capitalised when the user leaves the edit
// of a row being edited, untouched otherwise; the find edits capitalise while
// typing and keep the blanks.
#include "core/controls/NameEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform_ui/UiTestSupport.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zenka;

namespace {

// Checks the name rule at three depths: by a direct call on a bound edit, through real focus and
// key events in a window, and on a plain find edit whose own change signal runs the capitalising.
// The bound edits work on the fixture's in-memory table, so the stored field is checked beside the
// shown text. The first test cancels whatever it edits, because its later checks need the row as
// SetUp stored it.
class NameEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::definePeople(t);
        // All lower case, so a row that should have been left alone would show at once that it was
        // normalised.
        uitest::addPerson(t, "kovács béla");
        t.first();
    }
    QString nev() const { return t.fieldByName("nev").asString(); }

    db::MemTable t;
    ui::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(NameEditTest, NormalizesTheFieldOfAnEditedRowOnly)
{
    ui::DBEdit edit(&t, "nev");
    const struct {
        const char *stored;
        const char *normalized;
    } cases[] = {
        {"  szabó  ilona ", "Szabó  Ilona"},  // the inner double blank stays
        {"kovács-nagy éva", "Kovács-Nagy Éva"},
        {"\tödön\r\n", "Ödön"},
        {"úr úr", "Úr Úr"},
        {"Nagy Péter", "Nagy Péter"},
        {"mcDonald o'brien", "McDonald O'brien"},  // never lowers, raises after blank and hyphen only
        {"   ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        t.edit();
        t.fieldByName("nev").setAsString(QString::fromUtf8(c.stored));
        NormalizeNameEdit(edit);
        EXPECT_EQ(nev(), QString::fromUtf8(c.normalized));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.normalized));
        // Drops the case's text. The next case starts from the stored name again, and after the
        // loop the row is browsed, as the checks below need.
        t.cancel();
    }

    // A browsed row and an empty field stay as they are.
    NormalizeNameEdit(edit);
    EXPECT_EQ(nev(), "kovács béla");
    EXPECT_EQ(t.state(), db::DatasetState::Browse);
    // The new row is being edited, so here it is the empty field, not the state, that holds the
    // rule back: null must stay null.
    t.insert();
    NormalizeNameEdit(edit);
    EXPECT_TRUE(t.fieldByName("nev").isNull());
    t.cancel();
}

TEST_F(NameEditTest, AppliesWhenTheUserLeavesTheEditNotWhileTyping)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *name = new ui::DBEdit(&t, "nev", &window);
    // Tab needs a second edit to move to; otherwise the focus would stay in `name` and its exit
    // would not happen.
    auto *other = new ui::DBEdit(&t, "telefon", &window);
    layout->addWidget(name);
    layout->addWidget(other);
    NormalizeNameOnExit(*name);
    uitest::showActive(window);

    name->setFocus();
    name->selectAll();
    uitest::typeText(name, " kiss anna");
    EXPECT_EQ(nev(), " kiss anna") << "typing stores the text as typed";
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(nev(), "Kiss Anna");
    EXPECT_EQ(name->text(), "Kiss Anna");
    // Leaving the edit changes the field but posts nothing; the row still waits for its save.
    EXPECT_EQ(t.state(), db::DatasetState::Edit);
}

TEST_F(NameEditTest, FindEditsRaiseTheFirstLetterAndKeepTheBlanksTyped)
{
    const struct {
        const char *typed;
        const char *shown;
        const char *compared;
    } cases[] = {
        {"szabó ödön", "Szabó ödön", "Szabó ödön"},
        {"szabó ", "Szabó ", "Szabó"},
        {"  éva", "  Éva", "Éva"},
        {"   ", "   ", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit edit;
        QString compared;
        int calls = 0;
        // The slot rewrites the edit from inside its own change signal. "szabó ödön" is 10
        // characters and must give 10 calls; if turning "s" into "S" emitted the signal too, there
        // would be 11.
        QObject::connect(&edit, &QLineEdit::textChanged, [&] {
            ++calls;
            compared = CapitalizeFindEdit(edit);
        });
        uitest::showActive(edit);
        uitest::typeText(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(compared, QString::fromUtf8(c.compared));
        EXPECT_EQ(calls, int(QString::fromUtf8(c.typed).size()));   // the rewrite calls nobody again
    }
}
