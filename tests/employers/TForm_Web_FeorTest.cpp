// The on-line FEOR search: showing it opens the search page of the host the
// installation names in the desktop's browser; without a host, or without a
// browser, it says so.
#include "employers/codes/TForm_Web_Feor.h"
#include "core/AppSettings.h"
#include "platform/system/Desktop.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zenka;

namespace {
void writeDefaults(const QTemporaryDir &dir, const QByteArray &lines)
{
    QFile f(dir.filePath("defaults.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Defaults]\n" + lines);
    AppSettings().ProgramDir = dir.path() + QDir::separator();
}
} // namespace

TEST(TForm_Web_Feor, ShowingOpensTheSearchPageOfTheSetHostAndReportsWhatFails)
{
    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    TForm_Web_Feor w;
    {
        system::RecordingDesktop desktop;
        writeDefaults(dir, "FeorSearchHost=www.ksh.hu\n");
        EXPECT_EQ(w.exec(), QDialog::Rejected);
        w.show();
        EXPECT_FALSE(w.isVisible());
        ASSERT_EQ(desktop.opened.size(), 2);
        EXPECT_EQ(desktop.opened[0].toString(), "https://www.ksh.hu/docs/szolgaltatasok/hun/feor08/feorsearch.html");
        EXPECT_TRUE(dialogs.shown.empty());
    }
    {
        system::RecordingDesktop desktop(false);
        w.OpenSearchPage();
        writeDefaults(dir, "FeorSearchHost=\n");
        w.OpenSearchPage();
        EXPECT_EQ(desktop.opened.size(), 1);
        EXPECT_EQ(dialogs.texts(), (QStringList{"Nem sikerült megnyitni a böngészőt az internetes FEOR keresőhöz!",
                                                "Nincs beállítva az internetes FEOR kereső címe!"}));
    }
    AppSettings() = {};
}
