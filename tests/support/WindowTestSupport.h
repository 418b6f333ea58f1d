#pragma once
// What the window tests share: the project's creation script of a table, and
// the settings record a window expects (page size, a login, the colours).
#include "core/AppSettings.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace zenka::test {

// The text of schema/SQL/<name>; a missing script fails the test.
inline QString schemaScript(const QString &name)
{
    QFile f(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(f.readAll());
}

// A fresh settings record with page size 50, the login "tesztelek" and the
// default colours of the settings file.
inline void useWindowTestSettings()
{
    AppSettings() = {};
    MainTableType &s = AppSettings();
    s.LimitNum = 50;
    s.CurrentUser = "tesztelek";
    s.FormColor = 0x0077D0FB;
    s.PanelColor = 0x008FD9FC;
    s.GridColor = 0x00E0F3F3;
    s.GridTitleColor = 0x00B5E4F2;
    s.DBNavColor = 0x0005A2F5;
}

} // namespace zenka::test
