#pragma once
// What the start-up steps report to the splash window. The splash window
// installs itself as the sink; without one the reports go nowhere.
#include <QString>

namespace zenka {

class SplashSink {
public:
    virtual ~SplashSink() = default;
    virtual void stepWindowProgress() {}
    virtual void stepPrintProgress(int count) { (void)count; }
    virtual void setConnectionStatus(const QString &text) { (void)text; }   // connectionStatus
    virtual void setDatabaseProgressMax(int max) { (void)max; }            // ProgressBarDB
    virtual void stepDatabaseProgress() {}
    virtual void setUpdateRange(int max) { (void)max; }                     // ProgressBarUpdate
    virtual void setUpdateProgress(int position) { (void)position; }
    virtual void setUpdateScript(const QString &name) { (void)name; }      // updateScriptName

    static SplashSink &current();
    static void install(SplashSink *sink);   // nullptr: none
};

// Advances the window-building bar by one (the window table's entry calls it
// for every window it makes, the data module for its own creation).
void StepSplashWindowProgress();
// Advances the report-layout bar by the number of a window's layouts.
void StepSplashPrintProgress(int count);

} // namespace zenka
