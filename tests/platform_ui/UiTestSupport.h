#pragma once
// A small in-memory table and helpers for the control tests.
#include "platform/db/MemTable.h"
#include "tests/support/TypeText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace zenka::uitest {

using test::typeText;

// People: nev text(20), kor integer, aktiv boolean, jelolt text(5), szint
// text(1), fokozat integer, datum date, telefon text(15), megj memo.
inline void definePeople(db::MemTable &t)
{
    t.addField("nev", db::FieldType::String, 20);
    t.addField("kor", db::FieldType::Integer);
    t.addField("aktiv", db::FieldType::Boolean);
    t.addField("jelolt", db::FieldType::String, 5);
    t.addField("szint", db::FieldType::String, 1);
    t.addField("fokozat", db::FieldType::Integer);
    t.addField("datum", db::FieldType::Date);
    t.addField("telefon", db::FieldType::String, 15);
    t.addField("megj", db::FieldType::Memo);
    t.open();
}

inline void addPerson(db::MemTable &t, const QString &nev, const QVariant &kor = {}, const QVariant &datum = {})
{
    t.append();
    t.fieldByName("nev").setValue(nev);
    t.fieldByName("kor").setValue(kor);
    t.fieldByName("datum").setValue(datum);
    t.post();
}

// Shows a widget and makes its window the active one, so that focus works.
inline void showActive(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(w.window());
    (void)QTest::qWaitForWindowActive(w.window());
}

} // namespace zenka::uitest
