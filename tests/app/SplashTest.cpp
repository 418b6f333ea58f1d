/*
 * Checks the splash window and the progress calls that reach it from elsewhere. The free step
 * functions and the sink calls get no window: they go through SplashSink::current(), which is the
 * TFormLoad while one lives. Each test therefore makes its own splash first and then reads its
 * labels and bars. The repaint counter is compared with a base taken beforehand, because a bar
 * repaints only at certain positions.
 */
#include "core/SplashProgress.h"
#include "core/startup/TFormLoad.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace zenka;

TEST(Splash, WindowLayoutAndFirstTexts)
{
    TFormLoad splash;
    EXPECT_EQ(splash.size(), QSize(379, 503));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.PanelFrame->palette().color(QPalette::Window), QColor(0xFB, 0xD0, 0x77));
    EXPECT_EQ(splash.programImage->pixmap().size(), QSize(364, 276));

    const std::pair<QLabel *, const char *> texts[] = {
        {splash.connectionCaption, "Csatlakozás az adatbázishoz:"},
        {splash.connectionStatus, ""},
        {splash.printerCaption, "Nyomtató ellenőrzése:"},
        {splash.printerStatus, ""},
        {splash.versionCaption, "Új verzió ellenőrzése:"},
        {splash.versionStatus, "..."},
        {splash.windowsCaption, "Ablakrendszer felépítése:"},
        {splash.printImagesCaption, "Nyomtatási képek felépítése:"},
        {splash.databaseCaption, "Adatbázis ellenőrzése és felépítése:"},
        {splash.updateScriptsCaption, "Update script(ek) futtatása:"},
        {splash.updateScriptName, "..."},
    };
    // The expected texts are UTF-8 with accented letters, so they are converted explicitly; the
    // object name tells which label failed.
    for (const auto &[label, text] : texts)
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << label->objectName().toStdString();
    EXPECT_TRUE(splash.printerCaption->alignment() & Qt::AlignRight);
    EXPECT_TRUE(splash.versionCaption->alignment() & Qt::AlignRight);
    for (QProgressBar *bar : {splash.ProgressBarWindow, splash.ProgressBarPrint, splash.ProgressBarDB, splash.ProgressBarUpdate}) {
        EXPECT_EQ(bar->height(), 9);
        EXPECT_EQ(bar->maximum(), 100);
        EXPECT_EQ(bar->value(), 0);
    }
}

TEST(Splash, InstallsItselfAsTheSinkForItsLifetime)
{
    {
        TFormLoad splash;
        EXPECT_EQ(&SplashSink::current(), static_cast<SplashSink *>(&splash));
        StepSplashWindowProgress();
        StepSplashPrintProgress(3);
        EXPECT_EQ(splash.ProgressBarWindow->value(), 1);
        EXPECT_EQ(splash.ProgressBarPrint->value(), 3);
    }
    // current() returns a reference, so some sink answers even without a splash. The cast shows
    // that it is no longer a TFormLoad, and the step after it must be harmless.
    EXPECT_EQ(dynamic_cast<TFormLoad *>(&SplashSink::current()), nullptr);
    StepSplashWindowProgress();  // no splash: goes nowhere
}

TEST(Splash, WindowBarRepaintsEveryTenthStepAndStaysFull)
{
    TFormLoad splash;
    splash.showAndPaint();
    // Taken after showAndPaint, so whatever painting the showing causes is not counted.
    const int base = splash.repaintCount();
    for (int i = 1; i <= 9; ++i)
        StepSplashWindowProgress();
    EXPECT_EQ(splash.repaintCount(), base);
    StepSplashWindowProgress();
    EXPECT_EQ(splash.repaintCount(), base + 1) << "position 10";
    for (int i = 11; i <= 100; ++i)
        StepSplashWindowProgress();
    // Positions 20, 30 and so on to 100 add nine repaints to the one at 10, which makes base + 10.
    EXPECT_EQ(splash.repaintCount(), base + 10);
    // More windows than the range holds: the bar stays full and every step repaints.
    for (int i = 0; i < 5; ++i)
        StepSplashWindowProgress();
    // The value stays at 100, a multiple of ten, so each of the five extra steps repaints: 10 + 5
    // = 15.
    EXPECT_EQ(splash.ProgressBarWindow->value(), 100);
    EXPECT_EQ(splash.repaintCount(), base + 15);
}

TEST(Splash, PrintBarAdvancesByTheLayoutCount)
{
    TFormLoad splash;
    const int base = splash.repaintCount();
    // position after the step, repaints so far
    const std::pair<int, int> steps[] = {{7, 0}, {14, 0}, {21, 0}};
    // The position landed on decides, not the tens passed on the way: 14 has passed 10 and 21 has
    // passed 20, yet neither repaints.
    for (const auto &[position, repaints] : steps) {
        StepSplashPrintProgress(7);
        EXPECT_EQ(splash.ProgressBarPrint->value(), position);
        EXPECT_EQ(splash.repaintCount(), base + repaints);
    }
    // 21 + 9 = 30 lands on a multiple of ten, which gives the first repaint.
    StepSplashPrintProgress(9);
    EXPECT_EQ(splash.ProgressBarPrint->value(), 30);
    EXPECT_EQ(splash.repaintCount(), base + 1);
    // 30 + 75 = 105 is cut to 100, and the cut position counts as a multiple of ten.
    StepSplashPrintProgress(75);  // past the end: full
    EXPECT_EQ(splash.ProgressBarPrint->value(), 100);
    EXPECT_EQ(splash.repaintCount(), base + 2);
    StepSplashPrintProgress(4);
    EXPECT_EQ(splash.ProgressBarPrint->value(), 100);
    EXPECT_EQ(splash.repaintCount(), base + 3);
}

TEST(Splash, DatabaseAndUpdateReports)
{
    TFormLoad splash;
    SplashSink &sink = SplashSink::current();
    int base = splash.repaintCount();

    sink.setConnectionStatus(QStringLiteral("Sikerült!"));
    EXPECT_EQ(splash.connectionStatus->text(), "Sikerült!");
    // Each connection text repaints at once. The base moves along, so the next check counts only
    // its own repaints.
    EXPECT_EQ(splash.repaintCount(), ++base);

    // Table creation: the bar's maximum is the number of list lines plus one.
    sink.setDatabaseProgressMax(25);
    for (int i = 0; i < 25; ++i)
        sink.stepDatabaseProgress();
    // Here the maximum is 25, so the bar is full after the last step. Being full does not repaint
    // by itself, since 25 is no multiple of ten.
    EXPECT_EQ(splash.ProgressBarDB->value(), 25);
    EXPECT_EQ(splash.repaintCount(), base + 2) << "at 10 and 20";
    base = splash.repaintCount();

    sink.setUpdateRange(6);
    sink.setUpdateProgress(0);
    sink.setUpdateScript(QStringLiteral("update_001.sql"));
    EXPECT_EQ(splash.updateScriptName->text(), "update_001.sql");
    // One repaint covers the three calls above together: range, position and script name.
    EXPECT_EQ(splash.repaintCount(), base + 1);
    sink.setUpdateProgress(4);
    EXPECT_EQ(splash.ProgressBarUpdate->maximum(), 6);
    EXPECT_EQ(splash.ProgressBarUpdate->value(), 4);
    sink.setUpdateScript(QString());
    EXPECT_EQ(splash.updateScriptName->text(), "");

    // The version text is set on the window itself, not through the sink as the reports above are.
    splash.setVersionStatus(QStringLiteral("Ellenőrzés befejezve!"));
    EXPECT_EQ(splash.versionStatus->text(), "Ellenőrzés befejezve!");
}
