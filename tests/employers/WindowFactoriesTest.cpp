// Every window the start-up makes advances the splash's window bar once, as
// its creation runs.
#include "core/SplashProgress.h"
#include "core/mainwindow/CoreWindows.h"
#include "core/startup/WindowTable.h"
#include "employers/EmployerWindows.h"
#include "tests/core/DataModuleFixture.h"

#include <QWidget>
#include <memory>

using namespace zenka;

namespace {

struct CountingSplash : SplashSink {
    int windowSteps = 0;
    void stepWindowProgress() override { ++windowSteps; }
};

class WindowFactories : public test::DataModuleFixture {};

} // namespace

TEST_F(WindowFactories, EachRegisteredWindowStepsTheSplashOnce)
{
    installSchema();
    start();
    ASSERT_TRUE(dm->ZConnection.isOpen());
    registerCoreWindows();
    registerEmployerWindows();

    CountingSplash splash;
    SplashSink::install(&splash);
    QStringList made;
    for (const WindowFactoryEntry &entry : windowCreationTable()) {
        if (!entry.create)
            continue;
        SCOPED_TRACE(entry.className);
        splash.windowSteps = 0;
        std::unique_ptr<QWidget> window(entry.create());
        EXPECT_EQ(splash.windowSteps, 1);
        made << QString::fromLatin1(entry.className);
    }
    SplashSink::install(nullptr);
    // The windows built so far, among them the registers and the preview slot.
    for (const char *name : {"TFormFomenu", "TfrmNetScapePreview", "TFormFixdata_Vegyianyagok", "TFormFixdata_Eve",
                             "TFormFixdata_BioMinta"})
        EXPECT_TRUE(made.contains(QString::fromLatin1(name))) << name;
}
