#pragma once
// With ZENKA_SCREEN_SHOTS naming a folder, the screen as a person sees it
// goes there as `name`.png, to be looked at.
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QString>

namespace zenka::test {

inline void saveScreen(const QString &name)
{
    const QString folder = qEnvironmentVariable("ZENKA_SCREEN_SHOTS");
    if (folder.isEmpty())
        return;
    QApplication::sync();
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace zenka::test
