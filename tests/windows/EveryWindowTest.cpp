// Every window the program registers, on the real schema. Each is made as
// the program's window table makes it; a window of the record-window templates is shown
// (which checks its declarations against the real tables), and each of its
// lists runs insert and cancel, insert and save, and at the end delete,
// wherever the window offers them. A window is checked here by being
// registered. Each window also shows its labels, button captions and masked
// fields whole at its default size.
#include "app/ProgramWindows.h"
#include "core/controls/TFormSelectData.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "core/templates/RecordRoutines.h"
#include "core/templates/TFormSablon02.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBInfoLabel.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "tests/windows/ProgramWindowTable.h"
#include "tests/windows/ProgramWindowsFixture.h"
#include "tests/windows/WhatIsSeen.h"
#include "tests/windows/WindowDriving.h"

#include <QAbstractButton>
#include <QApplication>
#include <cstring>
#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

using namespace zenka;
using test::fillRequired;
using test::offered;
using test::showPagesOf;
using test::cutAtDefaultSize;
using test::forEachPage;

namespace {

class EveryWindowTest : public test::ProgramWindowsFixture {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        addWorkingSiteWithSurvey();
        addEmployeeWithExaminations();
        program.make();
    }
    void TearDown() override
    {
        program.reset();   // the windows go before the data module
        ProgramWindowsFixture::TearDown();
    }
    // The window of the table's entry, made by the table as the program makes it.
    QWidget *windowOf(const WindowFactoryEntry &entry) { return program.windows->window(QString::fromLatin1(entry.className)); }

    // Shows each window of the table at its default size, active and exposed,
    // runs `check` on it and hides it again; the count of windows checked.
    int forEachShownWindow(const std::function<void(const WindowFactoryEntry &, QWidget &)> &check)
    {
        int checked = 0;
        for (size_t i = 1; i < table.size(); ++i) {
            const WindowFactoryEntry &entry = table[i];
            if (!entry.create)
                continue;
            SCOPED_TRACE(entry.className);
            dialogs.modalHandlers.clear();
            QWidget *made = windowOf(entry);
            if (!made)
                continue;
            made->show();
            QApplication::setActiveWindow(made);
            if (!QTest::qWaitForWindowExposed(made))
                continue;
            QApplication::processEvents();
            ++checked;
            check(entry, *made);
            made->hide();
        }
        return checked;
    }

    test::ProgramWindowTable program;
    std::vector<WindowFactoryEntry> &table = program.table;

    int rows(const db::Query &d)
    {
        return d.resolvedTable().isEmpty() ? -1 : scalar(QStringLiteral("select count(*) from ") + d.resolvedTable()).toInt();
    }
};

// The field links of the window's data-aware controls, each with the
// control's name.
std::vector<std::pair<QString, ui::FieldLink *>> fieldLinks(QWidget &w)
{
    std::vector<std::pair<QString, ui::FieldLink *>> links;
    auto name = [](QWidget *c) {
        return QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
    };
    auto collect = [&]<class Control>(Control *) {
        for (Control *c : w.findChildren<Control *>())
            links.emplace_back(name(c), &c->link());
    };
    collect(static_cast<ui::DBEdit *>(nullptr));
    collect(static_cast<ui::DBMemo *>(nullptr));
    collect(static_cast<ui::DBCheckBox *>(nullptr));
    collect(static_cast<ui::DataComboBox *>(nullptr));
    collect(static_cast<ui::DBLookupComboBox *>(nullptr));
    collect(static_cast<ui::DBDateEdit *>(nullptr));
    collect(static_cast<ui::DBInfoLabel *>(nullptr));
    return links;
}

// What of the window is bound to a field its open dataset does not have:
// the data-aware controls (declared or built by hand), the lookup lists'
// key and list fields, and the grids' named columns. A binding to a dataset
// that is not open cannot be checked (a picker's list before its search);
// `checked` counts those that were.
QStringList missingFields(QWidget &w, int &checked)
{
    QStringList missing;
    auto check = [&](const QString &control, db::Dataset *d, const QString &field) {
        if (!d || field.isEmpty() || !d->active())
            return;
        ++checked;
        if (!d->findField(field))
            missing << control + QStringLiteral(": ") + d->objectName() + QLatin1Char('.') + field;
    };
    for (const auto &[control, link] : fieldLinks(w)) {
        if (!link->dataset() && !link->fieldName().isEmpty())
            missing << control + QStringLiteral(": no dataset for ") + link->fieldName();
        check(control, link->dataset(), link->fieldName());
    }
    for (ui::DBLookupComboBox *c : w.findChildren<ui::DBLookupComboBox *>()) {
        check(c->objectName() + QStringLiteral(" (key)"), c->listDataset(), c->keyField());
        check(c->objectName() + QStringLiteral(" (list)"), c->listDataset(), c->listField());
    }
    for (ui::DBGrid *g : w.findChildren<ui::DBGrid *>())
        if (!g->tableModel().hasDefaultColumns())
            for (const ui::GridColumn &c : g->tableModel().columns())
                check(QStringLiteral("DBGrid ") + g->objectName(), g->dataset(), c.field);
    missing.removeDuplicates();
    return missing;
}

QStringList gridsOutOfView(QWidget &w);

// A window that a registered one opens (a pick list, the copy window, a
// chooser) shown at its own size: what of it shows cut, each line with the
// window's class.
QStringList checkOpenedWindow(QDialog &d)
{
    d.show();
    QApplication::setActiveWindow(&d);
    if (!QTest::qWaitForWindowExposed(&d))
        return {};
    QApplication::processEvents();
    QStringList wrong;
    const QString name = QString::fromLatin1(d.metaObject()->className()) + QLatin1Char(' ') + d.objectName();
    for (const QString &c : cutAtDefaultSize(d) + gridsOutOfView(d))
        wrong << name + QStringLiteral(": ") + c;
    d.hide();
    return wrong;
}

} // namespace

TEST_F(EveryWindowTest, EveryRegisteredWindowOpensAndEditsItsListsOnTheRealSchema)
{
    // What the windows the registered ones open (their pick lists) show cut.
    QStringList openedCut;
    int templateWindows = 0;
    // The employee register, once checked, stays shown: the windows of the
    // employee's records after it work on its current employee.
    QWidget *employeeRegister = nullptr;
    int boundChecked = 0;
    // The main window comes first; it has tests of its own, and destroying it ends the session.
    for (size_t i = 1; i < table.size(); ++i) {
        const WindowFactoryEntry &entry = table[i];
        if (!entry.create)
            continue;
        SCOPED_TRACE(entry.className);
        dialogs.shown.clear();
        // A pick list offered by an insert takes its current row (`picks`),
        // or is left without a pick; a notice before a window goes on to it.
        const auto openedWindowsAnswer = [&](bool picks) {
            dialogs.modalHandlers.clear();
            for (int k = 0; k < 4; ++k)
                dialogs.modalHandlers.push_back([&openedCut, picks](QDialog &d) {
                    openedCut << checkOpenedWindow(d);
                    if (auto *pick = dynamic_cast<TFormSelectData *>(&d); pick && picks) {
                        pick->Pick();
                        return pick->result();
                    }
                    return int(d.inherits("zenka::TransferNotice") ? QDialog::Accepted : QDialog::Rejected);
                });
        };
        openedWindowsAnswer(true);
        QWidget *made = windowOf(entry);
        if (!made)
            continue;   // an entry that only prepares something (the preview opens per print)
        // The employee register stays shown for the per-employee windows after it.
        const bool isRegister = std::strcmp(entry.className, "TFormDolgozok") == 0;
        auto *w = qobject_cast<TemplateWindow *>(made);
        made->show();
        if (w) {
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join(" | ").toStdString();
        } else {
            QApplication::processEvents();
        }
        // Every bound control, declared or built by hand, finds its field.
        const QStringList missing = missingFields(*made, boundChecked);
        EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
        if (!w) {
            made->hide();
            continue;
        }
        ++templateWindows;

        const QList<RecordRoutines *> lists = w->routineSets();
        std::vector<int> before;
        for (RecordRoutines *r : lists) {
            db::Query &d = r->dataset();
            SCOPED_TRACE(d.objectName().toStdString());
            ASSERT_TRUE(d.active());
            before.push_back(rows(d));
            const RecordControls &c = r->controls();
            if (!offered(*r, c.insert))
                continue;
            // An insert that asks for a pick before it makes its row (and
            // stores it at once) is the window's own tests' to drive: here
            // its pick list is looked at and left, and nothing is made.
            if (r->options().inserts.pickFirst) {
                openedWindowsAnswer(false);
                const size_t said = dialogs.shown.size();
                c.insert->click();
                // What the insert says when no row was picked is its own tests' to read.
                dialogs.shown.resize(said);
                EXPECT_FALSE(d.isEditing());
                EXPECT_EQ(rows(d), before.back());
                openedWindowsAnswer(true);
                continue;
            }
            c.insert->click();
            ASSERT_TRUE(d.isEditing());
            // (The older routine set's cancel only moves the focus.)
            if (offered(*r, c.cancel) && r->options().moves.cancelDiscardsEdits) {
                c.cancel->click();
                EXPECT_TRUE(w->isVisible()) << "cancel in an editor keeps the window open";
                // The older routine set's cancel only leaves the editor; the edit stays.
                EXPECT_EQ(d.isEditing(), !r->options().moves.cancelDiscardsEdits);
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
        if (isRegister) {
            ASSERT_TRUE(lists.front()->dataset().locate("nev", QStringLiteral("Próba Pál")));
            // The copy and move windows, opened and left.
            for (const char *opener : {"BitBtn1", "BitBtn2"}) {
                auto *button = made->findChild<QToolButton *>(QString::fromLatin1(opener));
                ASSERT_TRUE(button) << opener;
                const int modalsBefore = dialogs.modalCount;
                openedWindowsAnswer(false);
                showPagesOf(button);
                button->click();
                EXPECT_GE(dialogs.modalCount, modalsBefore + 2) << opener << ": the notice and the window";
            }
            employeeRegister = made;
            continue;
        }
        w->hide();
    }
    EXPECT_GE(templateWindows, 3);
    openedCut.removeDuplicates();
    EXPECT_TRUE(openedCut.isEmpty()) << openedCut.join('\n').toStdString();
    EXPECT_GT(boundChecked, 500) << "the bound controls were found";
    EXPECT_TRUE(employeeRegister) << "the per-employee windows opened on the register's employee";
}


TEST_F(EveryWindowTest, EveryRegisteredWindowShowsItsLabelsButtonsAndMasksWholeAtItsDefaultSize)
{
    const int checked = forEachShownWindow([&](const WindowFactoryEntry &, QWidget &made) {
        QStringList cut, seen;
        forEachPage(made, [&](const QString &page) {
            for (const QString &c : cutAtDefaultSize(made))
                if (!seen.contains(c)) {
                    seen << c;
                    cut << page + QStringLiteral(": ") + c;
                }
        });
        EXPECT_TRUE(cut.isEmpty()) << made.size().width() << "x" << made.size().height() << "\n"
                                   << cut.join('\n').toStdString();
    });
    EXPECT_GE(checked, 10);
}

TEST_F(EveryWindowTest, EveryItemOfEveryChoiceListFitsItsField)
{
    int lists = 0;
    QStringList tooLong;
    forEachShownWindow([&](const WindowFactoryEntry &entry, QWidget &made) {
        for (ui::DataComboBox *c : made.findChildren<ui::DataComboBox *>()) {
            // A list that stores the item's position holds no text.
            db::Field *f = c->field();
            if (qobject_cast<ui::DBIndexComboBox *>(c) || !f || f->dataType() != db::FieldType::String || f->size() <= 0)
                continue;
            ++lists;
            for (int k = 0; k < c->count(); ++k)
                if (c->itemText(k).size() > f->size())
                    tooLong << QStringLiteral("%1 %2.%3 (%4): „%5” (%6)")
                                   .arg(QLatin1String(entry.className), c->objectName(), f->fieldName())
                                   .arg(f->size())
                                   .arg(c->itemText(k))
                                   .arg(c->itemText(k).size());
        }
    });
    EXPECT_GE(lists, 50);
    EXPECT_TRUE(tooLong.isEmpty()) << tooLong.join('\n').toStdString();
}

TEST_F(EveryWindowTest, EveryRegisteredWindowFitsASmallScreenWithItsTitleBar)
{
    // 1366 x 768, less the window manager's title bar and frame.
    constexpr int kScreenWidth = 1366, kScreenHeight = 768, kTitleBar = 32, kFrame = 8;
    QStringList tooLarge;
    const int checked = forEachShownWindow([&](const WindowFactoryEntry &entry, QWidget &made) {
        const QSize least = made.minimumSize().expandedTo(made.minimumSizeHint());
        if (least.width() + kFrame > kScreenWidth || least.height() + kTitleBar + kFrame > kScreenHeight)
            tooLarge << QStringLiteral("%1: %2 x %3").arg(entry.className).arg(least.width()).arg(least.height());
    });
    EXPECT_GE(checked, 10);
    EXPECT_TRUE(tooLarge.isEmpty()) << tooLarge.join('\n').toStdString();
}

// Each window opens with its frame inside the screen's available area, and
// at the same place when it is opened again.
TEST_F(EveryWindowTest, EveryRegisteredWindowOpensWholeOnTheScreenAtOnePlace)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1366, 768)) << "the test's screen";
    QStringList wrong;
    int checked = 0;
    for (size_t i = 1; i < table.size(); ++i) {
        const WindowFactoryEntry &entry = table[i];
        if (!entry.create)
            continue;
        dialogs.modalHandlers.clear();
        QWidget *made = windowOf(entry);
        if (!made)
            continue;
        ++checked;
        QRect first;
        for (int opening = 1; opening <= 2; ++opening) {
            made->show();
            QApplication::processEvents();
            const QRect frame = made->frameGeometry();
            if (!screen.contains(frame))
                wrong << QStringLiteral("%1 (%2. nyitás): %3,%4 %5 x %6")
                             .arg(QLatin1String(entry.className))
                             .arg(opening)
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height());
            if (opening == 1)
                first = frame;
            else if (frame.topLeft() != first.topLeft())
                wrong << QStringLiteral("%1: másodszor %2,%3 helyett %4,%5")
                             .arg(QLatin1String(entry.className))
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(first.x())
                             .arg(first.y());
            made->hide();
            QApplication::processEvents();
        }
    }
    EXPECT_GE(checked, 10);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

namespace {

// The shown grids of `w` that their panels cut: the grid's right part or its
// scroll bars outside what holds it (up to the window, or to the scroll area
// whose page holds the grid, which scrolls down to it but not sideways), or
// the last column of a two-column list beyond the grid's own width.
QStringList gridsOutOfView(QWidget &w)
{
    QStringList wrong;
    for (QTableView *g : w.findChildren<QTableView *>()) {
        if (!g->isVisible() || !qobject_cast<ui::DBGrid *>(g))
            continue;
        const QString name = QString::fromLatin1(g->metaObject()->className()) + QLatin1Char(' ') + g->objectName();
        QRect seen = g->rect();
        QPoint offset;
        for (QWidget *c = g; c != &w && c->parentWidget(); c = c->parentWidget()) {
            QWidget *holder = c->parentWidget();
            if (auto *area = qobject_cast<QAbstractScrollArea *>(holder->parentWidget()); area && holder == area->viewport()) {
                // The page scrolls down to its grids, never sideways.
                if (area->horizontalScrollBar()->isVisible())
                    wrong << QStringLiteral("%1: a(z) %2 oldalra görget").arg(name, area->objectName());
                break;
            }
            offset += c->pos();
            seen &= holder->rect().translated(-offset);
        }
        // A list of a code and its title (or of one text), and one whose last
        // column fits, shows its last column without scrolling sideways:
        // scrolled, its text is behind the scroll bar. (Other grids of many
        // columns may scroll to their later ones.)
        if (const int last = g->model() ? g->model()->columnCount() - 1 : -1;
            last >= 0 && (last <= 1 || static_cast<ui::DBGrid *>(g)->lastColumnFits()) && !g->isColumnHidden(last)) {
            const int right = g->columnViewportPosition(last) + g->columnWidth(last);
            if (right > g->viewport()->width() || g->horizontalScrollBar()->isVisible())
                wrong << QStringLiteral("%1: az utolsó oszlop %2-ig, a rács %3 széles").arg(name).arg(right).arg(g->viewport()->width());
        }
        if (seen != g->rect())
            wrong << QStringLiteral("%1: %2 x %3, látszik %4 x %5")
                         .arg(name)
                         .arg(g->width())
                         .arg(g->height())
                         .arg(seen.width())
                         .arg(seen.height());
    }
    return wrong;
}

} // namespace

TEST_F(EveryWindowTest, EveryGridOfEveryRegisteredWindowLiesWithinItsPanel)
{
    QStringList wrong;
    const int checked = forEachShownWindow([&](const WindowFactoryEntry &entry, QWidget &made) {
        QStringList seen;
        forEachPage(made, [&](const QString &page) {
            for (const QString &c : gridsOutOfView(made))
                if (!seen.contains(c)) {
                    seen << c;
                    wrong << QStringLiteral("%1 %2: %3").arg(QLatin1String(entry.className), page, c);
                }
        });
    });
    EXPECT_GE(checked, 10);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

// A record window's list shows several rows at the window's default size:
// its editors never squeeze the list to a row or two.
TEST_F(EveryWindowTest, EveryRecordWindowsListShowsFiveRowsAtItsDefaultSize)
{
    constexpr int kRows = 5;
    int records = 0;
    QStringList wrong;
    forEachShownWindow([&](const WindowFactoryEntry &entry, QWidget &made) {
        const auto *w = qobject_cast<TFormSablon02 *>(&made);
        if (!w)
            return;
        ++records;
        const ui::DBGrid *g = w->DBGrid;
        const int shown = g->viewport()->height() / std::max(g->verticalHeader()->defaultSectionSize(), 1);
        if (g->isVisible() && shown < kRows)
            wrong << QStringLiteral("%1: %2 sor látszik (%3 x %4)")
                         .arg(QLatin1String(entry.className))
                         .arg(shown)
                         .arg(made.width())
                         .arg(made.height());
    });
    EXPECT_GE(records, 10);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}
