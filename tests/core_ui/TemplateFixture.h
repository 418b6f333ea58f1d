#pragma once
// A small record window declared on the template, over a test table, and the
// fixture that gives it a data module connected to a fresh test database.
#include "core/AppSettings.h"
#include "core/TDM.h"
#include "core/templates/DetailList.h"
#include "core/templates/RecordWindow.h"
#include "platform/system/ProgramLog.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/TypeText.h"
#include "tests/support/WindowTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace zenka::test {

// The example window: items with a name, a category, a level stored as its
// list position plus one, a flag, a date, a phone number, a group and a note.
inline RecordWindowDecl MintaDecl(RoutineOptions routines = RoutineOptions::full())
{
    using namespace editors;
    RecordWindowDecl s;
    s.name = "FormMinta";
    s.caption = "Minta tételek";
    s.datasetName = "ZQueryMinta";
    s.sql = {"select *", "from minta_tetel", "order by nev"};
    s.table = "minta_tetel";
    s.key = "tetel_kod";
    s.fields = {{"nev", "Megnevezés"}, {"kategoria", "Kategória"}};
    s.required = {"kategoria"};
    s.gridColumns = {{"tetel_kod", "Sorszám"}, {"nev", "Megnevezés"}, {"kategoria", "Kategória"}};
    s.editors = {
        edit("nev", "Megnevezés:").named("DBEdit5").span(2),
        combo("kategoria", "Kategória:", {"általános", "különleges"}),
        indexCombo("szint", "Szint:", {"alacsony", "közepes", "magas"}, 1),
        check("aktiv", "Aktív"),
        dateEdit("datum", "Dátum:"),
        maskEdit("telefon", "Telefon:", "(99)999-99-99"),
        lookupCombo("csoport_kod", "Csoport:", "ZQueryCsoport", "csoport_kod", "nev"),
        memo("megjegyzes", "Megjegyzés:", 2).span(2),
    };
    s.searchField = "nev";
    s.findCapitalizeFirst = true;
    s.routines = routines;
    return s;
}
// A window with an editor page for notes, and the notes list that hangs on
// its rows (minta_megjegyzes by tetel_kod), for the child-list tests.
inline const char *const kNotesNoParent = "Csak tételhez lehet megjegyzést felvenni!";

inline RecordWindowDecl NotesParentDecl()
{
    using namespace editors;
    RecordWindowDecl s = MintaDecl();
    s.editors = {edit("nev", "Megnevezés:"), combo("kategoria", "Kategória:", {"általános", "különleges"})};
    s.editorPages = {{"TabSheetAlap", "Alap", {edit("telefon", "Telefon:")}, {}},
                     {"TabSheetMegjegyzes", "Megjegyzések", {}, {}}};
    return s;
}

inline DetailListDecl NotesListDecl()
{
    using namespace editors;
    DetailListDecl d;
    d.list.datasetName = "ZQueryMegjegyzes";
    d.list.sql = {"select *", "from minta_megjegyzes", "where (tetel_kod=:tkod)", "order by szoveg"};
    d.list.table = "minta_megjegyzes";
    d.list.key = "megjegyzes_kod";
    d.list.gridColumns = {{"szoveg", "Szöveg", 200}};
    d.list.editors = {edit("szoveg", "Szöveg:")};
    d.gridName = "DBGridMegjegyzes";
    d.link = {.linkParam = "tkod", .linkField = "tetel_kod"};
    d.insertButton = {.name = "SpeedButtonUj", .caption = "Új megjegyzés"};
    d.postButton = {.name = "SpeedButtonRogzit", .caption = "Rögzítés"};
    d.cancelButton = {.name = "SpeedButtonMegsem", .caption = "Mégsem"};
    d.deleteButton = {.name = "SpeedButtonTorol", .caption = "Töröl"};
    return d;
}


class TFormMinta : public RecordWindow {
public:
    explicit TFormMinta(RoutineOptions routines = RoutineOptions::full()) : RecordWindow(MintaDecl(routines))
    {
        ZQueryCsoport.setObjectName("ZQueryCsoport");
        ZQueryCsoport.setConnection(&DM().ZConnection);
        ZQueryCsoport.sql = {"select * from minta_csoport order by nev"};
        ZQueryCsoport.readOnly = true;
        addDataset(&ZQueryCsoport);
        // The window's own rule: a new item starts on the lowest level.
        dataset().afterInsert.add([](db::Dataset &d) { d.fieldByName("szint").setValue("1"); }, this);
    }
    db::Query ZQueryCsoport;

protected:
    void prepareQueries() override { ZQueryCsoport.open(); }
};

class TemplateFixture : public WindowFixture<TFormMinta> {
protected:
    void SetUp() override
    {
        useWindowTestSettings();
        database.exec(
            "CREATE TABLE minta_csoport (csoport_kod serial primary key, nev varchar(30));"
            "INSERT INTO minta_csoport (nev) VALUES ('Első csoport'), ('Második csoport');"
            "CREATE TABLE minta_tetel (tetel_kod serial primary key,"
            " nev varchar(40) not null check (nev <> 'TILTOTT'), kategoria varchar(20), szint varchar(1),"
            " aktiv boolean, datum date, telefon varchar(15), csoport_kod integer references minta_csoport,"
            " megjegyzes text, c_userid varchar(20), c_date date, c_time varchar(10),"
            " m_userid varchar(20), m_date date, m_time varchar(10));"
            "CREATE TABLE minta_hivatkozas (hivatkozas_kod serial primary key,"
            " tetel_kod integer references minta_tetel);"
            "INSERT INTO minta_tetel (nev, kategoria) VALUES ('Alma', 'általános'), ('Béka', 'különleges'),"
            " ('Citrom', 'általános');");
        openDataModule();
    }

    TFormMinta &open(RoutineOptions routines = RoutineOptions::full())
    {
        window = std::make_unique<TFormMinta>(routines);
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    QString value(const QString &sql) { return database.scalar(sql); }
    // What the program's log holds (empty without a log).
    static QString logText()
    {
        QFile f(system::ProgramLog::path());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    int count(const QString &table = "minta_tetel") { return value("select count(*) from " + table).toInt(); }

    // Typed as key presses (any letter).
    static void type(QWidget *w, const QString &text) { typeText(w, text); }
    static void key(QWidget *w, int k) { QTest::keyClick(w, Qt::Key(k)); }
    QWidget *focused() const { return window->focusWidget(); }
};

} // namespace zenka::test
