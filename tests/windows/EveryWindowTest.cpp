// Every window the program registers, on the real schema. Each is made as
// the start-up makes it; a window of the record-window templates is shown
// (which checks its declarations against the real tables), and each of its
// lists runs insert and cancel, insert and save, and at the end delete,
// wherever the window offers them. A window is checked here by being
// registered.
#include "app/ProgramWindows.h"
#include "core/controls/TFormSelectData.h"
#include "core/startup/WindowTable.h"
#include "core/templates/RecordRoutines.h"
#include "tests/windows/ProgramWindowsFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace zenka;

namespace {

class EveryWindowTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        // A working partner and site with one survey: the rows of the
        // per-partner registers belong to them (a new assessment picks its survey).
        addWorkingPartnerAndSite();
        database.exec(QStringLiteral(
            "INSERT INTO kockazat_felmero (kockazat_felmero_pkod, kockazat_felmero_tkod, technologia)"
            " SELECT telephely_pkod, telephely_kod, 'Próba' FROM telephely;"));
        registerProgramWindows();
    }
    int rows(const db::Query &d)
    {
        return d.resolvedTable().isEmpty() ? -1 : scalar(QStringLiteral("select count(*) from ") + d.resolvedTable()).toInt();
    }
};

// Brings the pages that hold `w` to the front.
void showPagesOf(QWidget *w)
{
    for (QWidget *page = w; page && !page->isWindow(); page = page->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
}

bool offered(const RecordRoutines &r, QToolButton *button)
{
    if (!button || !r.editAllowed())
        return false;
    showPagesOf(button);
    return button->isVisible() && button->isEnabled();
}

// Values for the required fields the window's own rules left empty.
void fillRequired(db::Dataset &d)
{
    for (int i = 0; i < d.fieldCount(); ++i) {
        db::Field &f = d.fieldAt(i);
        if (!f.required || !f.isNull() || f.calculated())
            continue;
        switch (f.dataType()) {
        case db::FieldType::String:
        case db::FieldType::Memo: f.setValue(QStringLiteral("Próba")); break;
        case db::FieldType::SmallInt:
        case db::FieldType::Integer:
        case db::FieldType::LargeInt:
        case db::FieldType::Float: f.setValue(1); break;
        case db::FieldType::Boolean: f.setValue(false); break;
        case db::FieldType::Date: f.setValue(QDate::currentDate()); break;
        case db::FieldType::Time: f.setValue(QTime(8, 0)); break;
        case db::FieldType::DateTime: f.setValue(QDateTime::currentDateTime()); break;
        default: break;
        }
    }
}

} // namespace

TEST_F(EveryWindowTest, EveryRegisteredWindowOpensAndEditsItsListsOnTheRealSchema)
{
    const auto table = windowCreationTable();
    int templateWindows = 0;
    // The main window comes first; it has tests of its own, and destroying it ends the session.
    for (size_t i = 1; i < table.size(); ++i) {
        const WindowFactoryEntry &entry = table[i];
        if (!entry.create)
            continue;
        SCOPED_TRACE(entry.className);
        dialogs.shown.clear();
        // A pick list offered by an insert takes its current row.
        dialogs.modalHandlers.clear();
        for (int k = 0; k < 4; ++k)
            dialogs.modalHandlers.push_back([](QDialog &d) {
                if (auto *pick = dynamic_cast<TFormSelectData *>(&d)) {
                    pick->Pick();
                    return pick->result();
                }
                return int(QDialog::Rejected);
            });
        std::unique_ptr<QWidget> made(entry.create());
        if (!made)
            continue;   // an entry that only prepares something (the preview opens per print)
        auto *w = qobject_cast<TemplateWindow *>(made.get());
        if (!w)
            continue;
        ++templateWindows;
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();

        const QList<RecordRoutines *> lists = w->routineSets();
        std::vector<int> before;
        for (RecordRoutines *r : lists) {
            db::Query &d = r->dataset();
            SCOPED_TRACE(d.objectName().toStdString());
            ASSERT_TRUE(d.active());
            before.push_back(rows(d));
            const RecordControls &c = r->controls();
            // An insert that asks for a pick before it makes its row (and
            // stores it at once) is the window's own tests' to drive.
            if (!offered(*r, c.insert) || c.insert->property("insertPicksFirst").toBool())
                continue;
            c.insert->click();
            ASSERT_TRUE(d.isEditing());
            // (The older routine set's cancel only moves the focus.)
            if (offered(*r, c.cancel) && r->options().cancelDiscardsEdits) {
                c.cancel->click();
                EXPECT_TRUE(w->isVisible()) << "cancel in an editor keeps the window open";
                // The older routine set's cancel only leaves the editor; the edit stays.
                EXPECT_EQ(d.isEditing(), !r->options().cancelDiscardsEdits);
                if (!d.isEditing())
                    c.insert->click();
                ASSERT_TRUE(d.isEditing());
            }
            fillRequired(d);
            // A table without required columns gets its search column, so that the new row writes something.
            if (!r->searchField().isEmpty() && d.fieldByName(r->searchField()).isNull())
                d.fieldByName(r->searchField()).setValue(QStringLiteral("Próba"));
            // A row without required fields gets a typed first editor.
            if (auto *first = qobject_cast<QLineEdit *>(r->firstEditor()); first && first->text().isEmpty())
                QTest::keyClicks(first, QStringLiteral("Proba"));
            ASSERT_TRUE(c.post && c.post->isEnabled());
            c.post->click();
            EXPECT_FALSE(d.isEditing()) << dialogs.texts().join(" | ").toStdString();
            EXPECT_EQ(rows(d), before.back() + 1);
        }
        // Deleted in reverse, the points before their master row.
        for (qsizetype k = lists.size() - 1; k >= 0; --k) {
            RecordRoutines &r = *lists[k];
            SCOPED_TRACE(r.dataset().objectName().toStdString());
            if (rows(r.dataset()) == before[size_t(k)] || !offered(r, r.controls().remove))
                continue;
            dialogs.answers = {ui::Answer::Yes};
            r.controls().remove->click();
            EXPECT_EQ(rows(r.dataset()), before[size_t(k)]);
        }
        for (const auto &s : dialogs.shown)
            if (s.kind != QLatin1String("modal"))
                EXPECT_EQ(s.kind, "question") << s.text.toStdString();
        w->hide();
    }
    EXPECT_GE(templateWindows, 3);
}
