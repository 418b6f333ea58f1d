// The single-row editors (the owner, the own profile) on their one template:
// Esc on typed values asks first and Nem keeps the row and the window, F2
// refuses an empty required field and keeps the row in editing, a save
// disables the post button and reaches the program-wide copy of the row.
#include "core/TDM.h"
#include "core/owner/TFormTulajdonos.h"
#include "core/users/TFormMainUser.h"
#include "tests/core_ui/UserWindowsFixture.h"

#include <QLineEdit>
#include <QToolButton>
#include <functional>

using namespace zenka;

namespace {

class SingleRowEditorTest : public test::UserWindowsFixture {
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        addUser("tesztelek", true);
        database.exec("INSERT INTO tulajdonos (nev, naploszam, naplodatum, verzio) VALUES ('Praxis', 7, current_date, '1')");
    }
    static void retype(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            key(e, Qt::Key_Backspace);
        else
            test::typeText(e, text);
    }
};

} // namespace

TEST_F(SingleRowEditorTest, EscAsksF2ChecksAndTheSavedRowReachesTheSharedCopy)
{
    struct Case {
        const char *label;
        std::function<std::unique_ptr<SingleRowEditor>()> make;
        std::function<db::Query &(SingleRowEditor &)> row;
        const char *field;         // an edit the row's name is typed into
        const char *requiredText;  // the warning of the empty name
        std::function<QString()> shared;   // the name in the program-wide copy
        QString stored;            // the select of the stored name
    } cases[] = {
        {"owner", [] { return std::make_unique<TFormTulajdonos>(); },
         [](SingleRowEditor &w) -> db::Query & { return static_cast<TFormTulajdonos &>(w).ZQueryTulajdonos; },
         "DBEditNev", "A(z) Név nem maradhat üresen!",
         [] { return DM().ZQueryTulajdonos.fieldByName("nev").asString(); }, "select nev from tulajdonos"},
        {"own profile", [] { return std::make_unique<TFormMainUser>(); },
         [](SingleRowEditor &w) -> db::Query & { return static_cast<TFormMainUser &>(w).ZQueryMainUser; },
         "DBEditNev", "A(z) Felhasználó neve nem maradhat üresen!",
         [] { return DM().ZQueryUser.fieldByName("nev").asString(); },
         "select nev from zenka_user where felhasznalo = 'tesztelek'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        dialogs.shown.clear();
        DM().ZQueryTulajdonos.close();
        DM().ZQueryUser.open();
        std::unique_ptr<SingleRowEditor> w = c.make();
        showWindow(*w);
        db::Query &row = c.row(*w);
        auto *name = w->findChild<QLineEdit *>(c.field);
        auto *post = w->findChild<QToolButton *>("SpeedButtonPost");
        ASSERT_TRUE(name && post);
        EXPECT_FALSE(post->isEnabled());

        // Typed values: Esc asks, and Nem keeps the row and the window.
        retype(name, "Új Név");
        ASSERT_TRUE(row.isEditing());
        EXPECT_TRUE(post->isEnabled());
        dialogs.answers = {ui::Answer::No};
        w->close();
        EXPECT_EQ(dialogs.texts(), QStringList{"A beírt adatok nincsenek rögzítve! Elvetjük azokat?"});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(row.fieldByName("nev").asString(), "Új Név");

        // The required name emptied: F2 warns and the row stays in editing.
        dialogs.shown.clear();
        retype(name, "");
        key(name, Qt::Key_F2);
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(c.requiredText)});
        EXPECT_TRUE(row.isEditing());

        // Saved: the post button goes grey, the shared copy has the name.
        dialogs.shown.clear();
        retype(name, "Mentett Név");
        key(name, Qt::Key_F2);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("|").toStdString();
        EXPECT_FALSE(row.isEditing());
        EXPECT_FALSE(post->isEnabled());
        EXPECT_EQ(scalar(c.stored), "Mentett Név");
        EXPECT_EQ(c.shared(), "Mentett Név");
        // Nothing typed: closing asks nothing.
        w->close();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
}
