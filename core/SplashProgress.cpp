/*
 * Forwards start-up and printing progress to the installed sink, or to a built-in default when
 * none is set, sparing callers null checks.
 */
#include "core/SplashProgress.h"

namespace zenka {

namespace {
SplashSink none;
SplashSink *installed = nullptr;
} // namespace

SplashSink &SplashSink::current() { return installed ? *installed : none; }
void SplashSink::install(SplashSink *sink) { installed = sink; }

void StepSplashWindowProgress() { SplashSink::current().stepWindowProgress(); }
void StepSplashPrintProgress(int count) { SplashSink::current().stepPrintProgress(count); }

} // namespace zenka
