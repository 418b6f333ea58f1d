#pragma once
// Types text into a widget as key presses and releases; unlike
// QTest::keyClicks it takes any letter (Hungarian accented ones too).
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace zenka::test {

inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

} // namespace zenka::test
