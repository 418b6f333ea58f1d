// Every printout the program can make, found by walking the registered
// windows: each print panel's printouts (every option ticked), each other
// print panel's choices, and each print button of a window without a panel.
// The rows the printouts print have their character fields filled to their
// widths in the widest letters; every printout is prepared and its pages
// checked: nothing over anything, no ink past its box or the paper, every
// continued rest under its own caption, and every filled text that begins
// on the pages printed whole. A window that can print but gives no page
// fails unless it is named below with its reason, so a printout added later
// is checked by being reachable.
#include "app/ProgramWindows.h"
#include "core/controls/TFormSelectData.h"
#include "core/startup/Startup.h"
#include "core/startup/WindowTable.h"
#include "core/templates/PrintPanel.h"
#include "core/templates/RecordRoutines.h"
#include "core/templates/TemplateWindow.h"
#include "platform/report/TfrmNetScapePreview.h"
#include "tests/support/LongTexts.h"
#include "tests/support/PrintedLegibly.h"
#include "tests/support/PrintedOverLines.h"
#include "tests/windows/ProgramWindowTable.h"
#include "tests/windows/ProgramWindowsFixture.h"
#include "tests/windows/WindowDriving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <functional>

using namespace zenka;

namespace {

// Columns whose value a window chooses by (the examination's kind, the
// form's type, a verdict): they keep the values the rows were made with.
const QSet<QString> kChosenBy{QStringLiteral("vizsgalatfajta"), QStringLiteral("okmany"), QStringLiteral("fajta"),
                              QStringLiteral("alkalmas"),       QStringLiteral("tipus"),  QStringLiteral("fokozat"),
                              QStringLiteral("nyomtatvany"),    QStringLiteral("naploszam"),
                              QStringLiteral("group_name"),     QStringLiteral("felhasznalo"),
                              QStringLiteral("jelszo"),         QStringLiteral("statusz")};

// Printouts that cannot print in a test, each with its reason, by
// "window/printout" (its radio or print button's name). None today: the walk
// prepares what each needs (kArranged and the fixture's rows).
const QMap<QString, QString> kNotWalked{
};

// The signed papers that do not yet pass the signed-page checks (every
// identifying value whole on its signed page, every boxed identifier in its
// boxes, no text over a line, box or frame, only memos continuing, each
// under its own caption and the printed title), by "window/printout", each
// with what it still does. The other checks hold for them as for every
// printout. A row is switched on by taking it out of this list once its form
// is mended: a listed printout that passes fails the test, so the list never
// keeps a mended form out of the check.
const QMap<QString, QString> kSignedPageChecksStillFailing{
};

// What a printout needs done in its window around its start: a choice made
// before it (a list's item, a query run), or the step it waits for after it
// (the sections ticked and "Tovább" clicked).
struct Arranged {
    std::function<void(QWidget &)> before, after;
};

QListWidget *listOf(QWidget &w, const char *name) { return w.findChild<QListWidget *>(QString::fromLatin1(name)); }

const QMap<QString, Arranged> kArranged{
    // The FEOR codes are listed when the print panel is opened by the print
    // command; the first is chosen.
    {QStringLiteral("FormDolgozok/RadioButton3"),
     {[](QWidget &w) {
          for (RecordRoutines *r : qobject_cast<TemplateWindow *>(&w)->routineSets())
              if (r->hasPrintHandler() && r->controls().print) {
                  r->controls().print->click();
                  break;
              }
          if (auto *codes = w.findChild<QComboBox *>(QStringLiteral("ComboBoxFeor")))
              codes->setCurrentIndex(0);
      },
      {}}},
    // Every examination ticked for the record sheet, then "Tovább".
    {QStringLiteral("FormDolgozok/RadioButton7"),
     {{},
      [](QWidget &w) {
          QListWidget *sections = listOf(w, "CheckListBox1");
          ASSERT_TRUE(sections && sections->isVisibleTo(&w)) << "the sections to print are not offered";
          for (int i = 0; i < sections->count(); ++i)
              sections->item(i)->setCheckState(Qt::Checked);
          w.findChild<QAbstractButton *>(QStringLiteral("BitBtnTovabb"))->click();
      }}},
    // The installed query of the expired opinions, run before its result prints.
    {QStringLiteral("FormDolgozok_Lekerdezes/SpeedButtonPrint"),
     {[](QWidget &w) {
          QListWidget *queries = listOf(w, "ListBox1");
          ASSERT_TRUE(queries);
          const QList<QListWidgetItem *> expired =
              queries->findItems(QStringLiteral("Lejárt munkaköri alkalmassági"), Qt::MatchContains);
          ASSERT_FALSE(expired.isEmpty()) << "the installed queries are not listed";
          queries->setCurrentItem(expired.first());
          w.findChild<QAbstractButton *>(QStringLiteral("SpeedButton1"))->click();
      },
      {}}},
};

// The identifiers, with their separators (true) or without them (false), as
// the windows and the workbook import store them.
struct Identifiers {
    QString taj, adoszam, adoazonosito, ksh;
};
Identifiers identifiers(bool separated)
{
    if (separated)
        return {QStringLiteral("123-456-788"), QStringLiteral("97531864-2-41"), QStringLiteral("8123456789"),
                QStringLiteral("46802135-8621-113-06")};
    return {QStringLiteral("123456788"), QStringLiteral("97531864241"), QStringLiteral("8123456789"),
            QStringLiteral("46802135862111306")};
}

class EveryPrintoutTest : public test::ProgramWindowsFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        ProgramWindowsFixture::SetUp();
        addWorkingSiteWithSurvey();
        addEmployeeWithExaminations();
        // Journal numbers as the baseline gives them out: the day's eight
        // digits and a three-digit running number.
        database.exec("UPDATE dolgozo_alap SET naploszam = to_char(datum_kelt, 'YYYYMMDD') || '/' ||"
                      " (100 + dolgozo_alap_kod % 900)::text");
        addRowsTheListsPrint();
        for (const char *t : {"tulajdonos", "partner", "telephely", "dolgozo", "dolgozo_feor", "dolgozo_tanfolyam",
                              "dolgozo_orvalk", "biokockazat", "biokockazat_pont"})
            fill(QString::fromLatin1(t));
        const Identifiers ids = identifiers(GetParam());
        database.exec(QStringLiteral("UPDATE dolgozo SET taj = '%1', statusz = 'Munkában'").arg(ids.taj));
        database.exec(QStringLiteral("UPDATE partner SET adoszam = '%1', adoazonosito = '%2', ksh = '%3'")
                          .arg(ids.adoszam, ids.adoazonosito, ids.ksh));
        for (const char *c : {"dolgozo.taj", "partner.adoszam", "partner.adoazonosito", "partner.ksh"})
            texts.remove(QString::fromLatin1(c));
        dm->ZQueryUser.close();
        dm->ZQueryUser.open();
        program.make();
    }
    // The rows the lists and forms beyond a window's own insert print: the
    // employee's job with its FEOR code, a finished first-aid course, an
    // opinion valid until the 15th of January (this year's expiring and
    // coming examinations and an expired one), a biological assessment with
    // an agent; and the installed templates and stored queries.
    void addRowsTheListsPrint()
    {
        database.exec(QStringLiteral(
            "INSERT INTO dolgozo_feor (dolgozo_feor_dkod, feor, beosztas) SELECT dolgozo_kod, '9999', 'Próba' FROM dolgozo;"
            "INSERT INTO dolgozo_tanfolyam (dolgozo_tanfolyam_pkod, dolgozo_tanfolyam_tkod, dolgozo_tanfolyam_dkod,"
            " datum_kelt, kelthely, ido) SELECT dolgozo_pkod, dolgozo_tkod, dolgozo_kod, current_date, 'Szeged', '100'"
            " FROM dolgozo;"
            "INSERT INTO dolgozo_orvalk (dolgozo_orvalk_pkod, dolgozo_orvalk_tkod, dolgozo_orvalk_dkod, dolgozo_orvalk_akod,"
            " datum_kelt, datum_ervenyes, naploszam, fokozat, fajta, tipus, alkalmas) SELECT dolgozo_alap_pkod,"
            " dolgozo_alap_tkod, dolgozo_alap_dkod, dolgozo_alap_kod, current_date,"
            " make_date(extract(year FROM current_date)::int, 1, 15), naploszam, 'Elsőfokú', 'előzetes', 'munkaköri',"
            " 'alkalmas' FROM dolgozo_alap ORDER BY dolgozo_alap_kod LIMIT 1;"
            "INSERT INTO biokockazat (biokockazat_pkod, biokockazat_tkod, biokockazat_felm_kod, technologia) SELECT"
            " kockazat_felmero_pkod, kockazat_felmero_tkod, kockazat_felmero_kod, 'Próba' FROM kockazat_felmero;"
            "INSERT INTO biokockazat_pont (biokockazat_pont_bkod, nev, kovetkezmeny, valoszinuseg) SELECT biokockazat_kod,"
            " 'Tetanusz', '4.) Súlyos, nem életveszélyes megbetegedés', 'E. Nem valószínű, Kis (triviális) kockázat'"
            " FROM biokockazat;"));
        AppSettings().ProgramDir = programDir;
        test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/app/files/Minta"), programDir + QStringLiteral("Minta"));
        test::copyFolder(QStringLiteral(ZENKA_SOURCE_DIR "/app/files/Search"), programDir + QStringLiteral("Search"));
    }

    void TearDown() override
    {
        program.reset();   // the windows go before the data module
        ProgramWindowsFixture::TearDown();
    }

    // A memo as typed and pasted: a TAB-separated line of measurements after
    // the memo's name, two lines parted by a lone CR, ten lines in all.
    static QString memoText(const QString &memo)
    {
        QStringList lines{memo + QStringLiteral(" RR\t120/80\tP\t72\tT\t36,6\tSpO2\t98"),
                          QStringLiteral("sor egy\rsor ketto")};
        for (int n = 3; n <= 10; ++n)
            lines << QStringLiteral("%1 %2. sor").arg(memo).arg(n);
        return lines.join(QLatin1Char('\n'));
    }

    // Fills the character columns of `table` (once) to their widths, the
    // columns a window chooses by aside, and its memos with memoText.
    void fill(const QString &table)
    {
        if (table.isEmpty() || filled.contains(table))
            return;
        filled << table;
        const QString columns = database.scalar(
            QStringLiteral("SELECT string_agg(column_name || ':' || coalesce(character_maximum_length, 0), ',') FROM"
                           " information_schema.columns WHERE table_schema = current_schema() AND table_name = '%1'"
                           " AND (data_type = 'character varying' OR data_type = 'text')")
                .arg(table));
        QStringList sets;
        for (const QString &c : columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString name = c.section(QLatin1Char(':'), 0, 0);
            if (kChosenBy.contains(name))
                continue;
            const int width = c.section(QLatin1Char(':'), 1).toInt();
            const QString column = table + QLatin1Char('.') + name;
            const QString text = width == 0 ? memoText(column) : widthFilled(column, width);
            if (width == 0)
                memos << column;
            texts.insert(column, text);
            sets << QStringLiteral("%1 = '%2'").arg(name, text);
        }
        if (!sets.isEmpty())
            database.exec(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))));
    }

    // A column's value to its full width in wide letters: words naming it,
    // or, for a column too short for one, its name's letters as far as it
    // holds them ("dolgozo.isz" gives "ISZW").
    static QString widthFilled(const QString &column, int width)
    {
        const QString words = test::wideText(column, width);
        if (!words.isEmpty())
            return test::wideLetters(words);
        return test::wideLetters(column.section(QLatin1Char('.'), 1)).leftJustified(width, QLatin1Char('W'), true);
    }

    // A row in each empty list of the window that offers an insert, then its
    // lists' tables filled and read again.
    void prepareRows(TemplateWindow &w)
    {
        for (RecordRoutines *r : w.routineSets()) {
            db::Query &d = r->dataset();
            if (!d.active() || !d.isEmpty() || !test::offered(*r, r->controls().insert) ||
                r->options().inserts.pickFirst)
                continue;
            // The insert goes the window's own way: an examination it asks
            // for is picked (the first), so the rows the window makes with
            // the record (a request's test lines) are made as it makes them.
            dialogs.modalHandlers.clear();
            for (int k = 0; k < 4; ++k)
                dialogs.modalHandlers.push_back([](QDialog &dialog) {
                    if (auto *pick = dynamic_cast<TFormSelectData *>(&dialog)) {
                        pick->Pick();
                        return pick->result();
                    }
                    return int(QDialog::Rejected);
                });
            r->controls().insert->click();
            dialogs.modalHandlers.clear();
            if (!d.isEditing())
                continue;
            test::fillRequired(d);
            if (!r->searchField().isEmpty() && d.fieldByName(r->searchField()).isNull())
                d.fieldByName(r->searchField()).setValue(QStringLiteral("Próba"));
            if (auto *first = qobject_cast<QLineEdit *>(r->firstEditor()); first && first->text().isEmpty())
                QTest::keyClicks(first, QStringLiteral("Proba"));
            if (r->controls().post && r->controls().post->isEnabled())
                r->controls().post->click();
            if (d.isEditing())
                r->DoCancel();
        }
        // A list of the employee's records still empty (its insert asks for
        // an examination first) gets a row hung on the employee's first
        // examination.
        for (RecordRoutines *r : w.routineSets()) {
            const QString t = r->dataset().resolvedTable();
            if (!r->dataset().active() || !r->dataset().isEmpty() || t.isEmpty() || t == QLatin1String("dolgozo_alap"))
                continue;
            const auto has = [&](const QString &column) {
                return database.scalar(QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema ="
                                                      " current_schema() AND table_name = '%1' AND column_name = '%2'")
                                           .arg(t, column)) == QLatin1String("1");
            };
            if (!has(t + QStringLiteral("_dkod")))
                continue;
            const bool onExamination = has(t + QStringLiteral("_akod"));
            try {
                QString columns, values;
                if (onExamination) {
                    columns += QStringLiteral(", %1_akod").arg(t);
                    values += QStringLiteral(", dolgozo_alap_kod");
                }
                if (has(QStringLiteral("datum_kelt"))) {
                    columns += QStringLiteral(", datum_kelt");
                    values += QStringLiteral(", current_date");
                }
                if (onExamination && has(QStringLiteral("naploszam"))) {
                    columns += QStringLiteral(", naploszam");
                    values += QStringLiteral(", naploszam");
                }
                // The examination of the record's own kind, where it has one.
                static const QMap<QString, QString> kinds{{QStringLiteral("dolgozo_hajos"), QStringLiteral("Belvízi hajós")},
                                                          {QStringLiteral("dolgozo_foglalkoz"), QStringLiteral("Foglalkoztathatóság")},
                                                          {QStringLiteral("dolgozo_oltas"), QStringLiteral("Védőoltások")}};
                database.exec(QStringLiteral("INSERT INTO %1 (%1_dkod, %1_pkod, %1_tkod%2) SELECT dolgozo_alap_dkod,"
                                             " dolgozo_alap_pkod, dolgozo_alap_tkod%3 FROM dolgozo_alap"
                                             " ORDER BY vizsgalatfajta = '%4' DESC, dolgozo_alap_kod LIMIT 1")
                                  .arg(t, columns, values, kinds.value(t)));
            } catch (const std::exception &) {
                // A table with required columns of its own: left to its window's tests.
            }
        }
        for (RecordRoutines *r : w.routineSets())
            fill(r->dataset().resolvedTable());
        for (RecordRoutines *r : w.routineSets())
            if (r->dataset().active())
                r->RefreshAndLocate(false);
    }

    // What a window can print: a name and how it is started.
    struct Printout {
        QString name;
        std::function<void()> start;
    };
    static std::vector<Printout> printoutsOf(TemplateWindow &w)
    {
        std::vector<Printout> found;
        const QString window = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
        bool panels = false;
        // (The panel's class has no meta-object of its own: found by its C++ type.)
        for (QFrame *frame : w.findChildren<QFrame *>()) {
            auto *panel = dynamic_cast<PrintPanel *>(frame);
            if (!panel)
                continue;
            panels = true;
            const auto start = [panel](QRadioButton *choice) {
                return [panel, choice] {
                    panel->ShowPanel();
                    if (choice)
                        choice->setChecked(true);
                    for (QCheckBox *option : panel->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly))
                        option->setChecked(true);
                    panel->StartPrint();
                };
            };
            // The printouts' radio buttons are the panel's own; those of a
            // control under a printout stand in that control.
            const QList<QRadioButton *> choices = panel->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
            if (choices.empty())
                found.push_back({window, start(nullptr)});
            for (QRadioButton *choice : choices)
                found.push_back({window + QLatin1Char('/') + choice->objectName(), start(choice)});
            // A choice within a printout's control (an order) picks that
            // printout when clicked: each is printed too.
            for (QRadioButton *inner : panel->findChildren<QRadioButton *>())
                if (!choices.contains(inner))
                    found.push_back({window + QLatin1Char('/') + inner->objectName(), [panel, inner] {
                                         panel->ShowPanel();
                                         inner->click();
                                         for (QCheckBox *option :
                                              panel->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly))
                                             option->setChecked(true);
                                         panel->StartPrint();
                                     }});
        }
        // A print panel of the window's own: its choices, each started by
        // its start button.
        for (QFrame *panel : w.findChildren<QFrame *>(QStringLiteral("PanelPrinterCenter"))) {
            if (dynamic_cast<PrintPanel *>(panel))
                continue;
            panels = true;
            QAbstractButton *startButton = nullptr;
            for (QAbstractButton *b : panel->findChildren<QAbstractButton *>())
                if (b->text() == QStringLiteral("Nyomtatás indítása"))
                    startButton = b;
            for (QRadioButton *choice : panel->findChildren<QRadioButton *>())
                found.push_back({window + QLatin1Char('/') + choice->objectName(), [panel, choice, startButton] {
                                     panel->show();
                                     choice->setChecked(true);
                                     if (startButton)
                                         startButton->click();
                                 }});
        }
        if (panels)
            return found;
        // A window without a panel: each of its print buttons.
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            if (!b->text().startsWith(QStringLiteral("Nyomtatás")) && !b->toolTip().startsWith(QStringLiteral("Nyomtatás")))
                continue;
            test::showPagesOf(b);
            if (!b->isVisibleTo(&w))
                continue;
            found.push_back({window + QLatin1Char('/') + b->objectName(), [b] { b->click(); }});
        }
        return found;
    }

    // The documents of the previews that `start` opens; a pick list on the
    // way takes its current row, another window is closed.
    std::vector<report::Document> previews(const std::function<void()> &start)
    {
        std::vector<report::Document> docs;
        dialogs.modalHandlers.clear();
        for (int k = 0; k < 12; ++k)
            dialogs.modalHandlers.push_back([&docs](QDialog &d) {
                if (auto *preview = dynamic_cast<report::TfrmNetScapePreview *>(&d)) {
                    docs.push_back(preview->document());
                    return int(QDialog::Rejected);
                }
                if (auto *pick = dynamic_cast<TFormSelectData *>(&d)) {
                    pick->Pick();
                    return pick->result();
                }
                return int(QDialog::Rejected);
            });
        start();
        dialogs.modalHandlers.clear();
        return docs;
    }

    // Each filled text that begins on the pages is printed whole: in the
    // order the lines were written, or down one column (two values wrapped
    // side by side write their lines in turns).
    void expectFilledTextsWhole(const report::Document &doc)
    {
        const QString printed = test::printedText(doc);
        const QStringList lines = doc.allLines();
        QMap<qint64, QStringList> columns;   // by page and left edge (tenths of a millimetre)
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const report::DrawOp &op : doc.pages[size_t(p)].ops)
                if (op.kind == report::DrawOp::Kind::Text)
                    columns[qint64(p) * 100000 + qRound(op.rect.left() * 10)] << op.text;
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const QString first = it.value().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
            if (!printed.contains(first) && !printed.endsWith(first.trimmed()))
                continue;
            bool whole = test::printedWhole(lines, it.value());
            for (auto c = columns.begin(); !whole && c != columns.end(); ++c)
                whole = test::printedWhole(c.value(), it.value());
            EXPECT_TRUE(whole) << it.key().toStdString() << " in " << printed.toStdString();
            if (!memos.contains(it.key()))
                continue;
            memosPrinted << it.key();
            // A lone CR breaks its line.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) {
                return l.trimmed().startsWith(QLatin1String("sor ketto"));
            })) << it.key().toStdString() << ": its CR breaks no line, in " << printed.toStdString();
        }
    }

    // What the checks of a signed paper find in a document: an identifying
    // value that begins on a form's page and does not stand whole on it, a
    // boxed identifier not in its boxes, a text a line, box or frame runs
    // through, a rest that is no memo's, a rest without its caption or under
    // another's, a continuation not headed by the form's printed title, a
    // signed page that does not say a continuation follows.
    QStringList signedPageProblems(const report::Document &doc) const
    {
        QStringList problems = test::TextsOverLines(doc);
        const Identifiers ids = identifiers(GetParam());
        const auto digits = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
        for (int p = 0; p < doc.pageCount(); ++p) {
            const report::Page &page = doc.pages[size_t(p)];
            const QStringList lines = doc.pageLines(p);
            const QString printed = lines.join(QLatin1Char(' ')).simplified();
            if (page.formPage) {
                QMap<qint64, QStringList> columns;   // by left edge (tenths of a millimetre)
                std::vector<const report::DrawOp *> boxes;
                for (const report::DrawOp &op : page.ops) {
                    if (op.kind == report::DrawOp::Kind::Text)
                        columns[qRound(op.rect.left() * 10)] << op.text;
                    if (op.kind == report::DrawOp::Kind::CharBoxes)
                        boxes.push_back(&op);
                }
                for (auto it = texts.begin(); it != texts.end(); ++it) {
                    if (memos.contains(it.key()))
                        continue;
                    const QString first = it.value().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
                    if (!(printed + QLatin1Char(' ')).contains(first))
                        continue;
                    bool whole = test::printedWhole(lines, it.value());
                    for (auto c = columns.begin(); !whole && c != columns.end(); ++c)
                        whole = test::printedWhole(c.value(), it.value());
                    // A free text the form prints as a memo may go on in its
                    // continuation (its rest is checked to be a memo's below).
                    QStringList continued = lines;
                    for (int q = p + 1; !whole && q < doc.pageCount() && !doc.pages[size_t(q)].formPage; ++q)
                        continued << doc.pageLines(q);
                    if (!whole && continued.size() > lines.size())
                        whole = test::printedWhole(continued, it.value()) && doc.pages[size_t(p) + 1].continues == p;
                    if (!whole)
                        problems << QStringLiteral("page %1: %2 not whole on its page").arg(p + 1).arg(it.key());
                }
                std::stable_sort(boxes.begin(), boxes.end(), [](const report::DrawOp *a, const report::DrawOp *b) {
                    return qRound(a->rect.top()) != qRound(b->rect.top()) ? a->rect.top() < b->rect.top()
                                                                          : a->rect.left() < b->rect.left();
                });
                QString boxed;
                for (const report::DrawOp *b : boxes)
                    boxed += b->text;
                boxed = digits(boxed);
                for (const QString &id : {digits(ids.taj), digits(ids.adoszam), digits(ids.adoazonosito)})
                    if (boxed.contains(id.left(6)) && !boxed.contains(id))
                        problems << QStringLiteral("page %1: the identifier %2 is not whole in its boxes").arg(p + 1).arg(id);
                if (printed.contains(QStringLiteral("Szakágazati kód:")) && !boxed.contains(digits(ids.ksh).mid(8, 4)))
                    problems << QStringLiteral("page %1: the branch code is not the KSH number's").arg(p + 1);
            }
            if (page.continues < 0)
                continue;
            // The title a form prints, on its first sheet of those before the continuation.
            QString form;
            for (int f = 0; f <= page.continues; ++f)
                if (doc.pages[size_t(f)].formPage)
                    form += doc.pageLines(f).join(QLatin1Char(' ')).toLower() + QLatin1Char(' ');
            const QString heading = lines.value(0);
            for (const QString &word : heading.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (!form.contains(word)) {
                    problems << QStringLiteral("page %1: the continuation is headed by «%2», not by the form's printed title")
                                    .arg(p + 1)
                                    .arg(heading);
                    break;
                }
            if (!doc.pageLines(page.continues).contains(report::ContinuationNote()))
                problems << QStringLiteral("page %1: the signed page does not say a continuation follows").arg(page.continues + 1);
            QStringList captions;
            for (const report::Page::Rest &rest : page.rests) {
                if (!rest.memo)
                    problems << QStringLiteral("page %1: «%2» continues, which is no memo").arg(p + 1).arg(rest.caption);
                if (rest.caption.trimmed().isEmpty())
                    problems << QStringLiteral("page %1: a rest without its caption").arg(p + 1);
                else if (captions.contains(rest.caption.trimmed()))
                    problems << QStringLiteral("page %1: two rests under «%2»").arg(p + 1).arg(rest.caption);
                captions << rest.caption.trimmed();
            }
        }
        return problems;
    }

    test::ProgramWindowTable program;
    std::vector<WindowFactoryEntry> &table = program.table;
    QSet<QString> filled;
    QMap<QString, QString> texts;   // by "table.column"
    QSet<QString> memos;            // the memos among them
    QSet<QString> memosPrinted;     // those a printout printed
};

TEST_P(EveryPrintoutTest, EveryPrintoutOfEveryRegisteredWindowIsLegibleWithTheWidestTexts)
{
    int printed = 0;
    QMap<QString, int> stillFailing;   // the problems of the listed printouts, by name
    QStringList unwalked = kNotWalked.keys();
    // The employee register is shown first and stays shown on the employee
    // (the windows of the employee's records work on its current row); it
    // prints last, when those windows have made the records its lists count.
    const auto isRegister = [](const WindowFactoryEntry *e) { return std::strcmp(e->className, "TFormDolgozok") == 0; };
    std::vector<const WindowFactoryEntry *> order;
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i].create && isRegister(&table[i]))
            order.push_back(&table[i]);
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i].create && !isRegister(&table[i]))
            order.push_back(&table[i]);
    if (!order.empty() && isRegister(order.front()))
        order.push_back(order.front());
    for (size_t k = 0; k < order.size(); ++k) {
        const WindowFactoryEntry *entry = order[k];
        SCOPED_TRACE(entry->className);
        QWidget *made = program.windows->window(QString::fromLatin1(entry->className));
        auto *w = qobject_cast<TemplateWindow *>(made);
        if (!w)
            continue;
        dialogs.shown.clear();
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        prepareRows(*w);
        if (isRegister(entry) && k == 0)
            continue;
        // A journal prints what its build made: built since 1 January.
        if (auto *build = w->findChild<QPushButton *>(QStringLiteral("ButtonNaplo"))) {
            if (auto *period = w->findChild<QRadioButton *>(QStringLiteral("RadioButton2")))
                period->click();
            build->click();
        }
        const std::vector<Printout> printouts = printoutsOf(*w);
        bool handler = false;
        for (RecordRoutines *r : w->routineSets())
            handler = handler || r->hasPrintHandler();
        EXPECT_FALSE(handler && printouts.empty()) << "a print handler that no button or panel starts";
        for (const Printout &p : printouts) {
            SCOPED_TRACE(p.name.toStdString());
            const QString whole = QString::fromLatin1(entry->className);
            if (kNotWalked.contains(p.name) || kNotWalked.contains(whole)) {
                unwalked.removeAll(kNotWalked.contains(p.name) ? p.name : whole);
                continue;
            }
            const test::ReportWarnings told;
            dialogs.shown.clear();
            const Arranged arranged = kArranged.value(p.name);
            const std::vector<report::Document> docs = previews([&] {
                if (arranged.before)
                    arranged.before(*w);
                p.start();
                if (arranged.after)
                    arranged.after(*w);
            });
            const bool anyPage = std::any_of(docs.begin(), docs.end(), [](const auto &d) { return d.pageCount() > 0; });
            EXPECT_TRUE(anyPage) << "no page printed; said: " << dialogs.texts().join(" | ").toStdString();
            for (const report::Document &doc : docs) {
                ++printed;
                expectFilledTextsWhole(doc);
                test::expectLegible(doc, told);
                const QStringList problems = signedPageProblems(doc);
                if (kSignedPageChecksStillFailing.contains(p.name))
                    stillFailing[p.name] += int(problems.size());
                else
                    EXPECT_EQ(problems.join(QLatin1Char('\n')).toStdString(), "") << "in " << test::printedText(doc).left(300).toStdString();
            }
        }
        if (std::strcmp(entry->className, "TFormDolgozok") != 0)
            w->hide();
    }
    EXPECT_EQ(unwalked.join(", ").toStdString(), "") << "named as not walked, but no longer found";
    for (auto it = kSignedPageChecksStillFailing.begin(); it != kSignedPageChecksStillFailing.end(); ++it) {
        EXPECT_TRUE(stillFailing.contains(it.key())) << it.key().toStdString() << ": listed as still failing, but not found";
        EXPECT_NE(stillFailing.value(it.key()), 0)
            << it.key().toStdString() << " passes the signed-page checks now: take it out of kSignedPageChecksStillFailing";
    }
    EXPECT_GE(printed, 40);
    EXPECT_GE(memosPrinted.size(), 30) << "memos printed: " << QStringList(memosPrinted.values()).join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Identifiers, EveryPrintoutTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "WithSeparators" : "WithoutSeparators");
                         });

} // namespace
