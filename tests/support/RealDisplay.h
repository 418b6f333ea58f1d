#pragma once
// A real X display for the tests that check what a person sees: an Xvfb
// server of 1366 x 768 on a display number it finds free itself, with the
// openbox window manager running on it, so that windows are mapped, framed
// and exposed as on a desktop. Both go when the object goes. The programs are
// installed by tools/install-deps; a missing one is an error, never a skip.
#include <QString>
#include <sys/types.h>

namespace zenka::test {

class RealDisplay {
public:
    RealDisplay() = default;
    ~RealDisplay();
    RealDisplay(const RealDisplay &) = delete;
    RealDisplay &operator=(const RealDisplay &) = delete;

    // Starts the server and the window manager; false with `error` set when
    // either cannot be started. Called again, it starts both afresh.
    bool start(QString &error);
    // ":N", for DISPLAY.
    QString name() const { return QStringLiteral(":%1").arg(number_); }

private:
    pid_t server_ = -1;
    pid_t manager_ = -1;
    int number_ = -1;
};

} // namespace zenka::test
