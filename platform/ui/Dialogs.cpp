#include "platform/ui/Dialogs.h"

namespace zenka::ui {

namespace {

class SilentDialogs : public Dialogs {
public:
    void message(const QString &) override {}
    void warning(const QString &, const QString &) override {}
    Answer question(const QString &, const QString &, bool) override { return Answer::Yes; }
};

SilentDialogs silent;
Dialogs *installed = nullptr;

} // namespace

Dialogs &Dialogs::current() { return installed ? *installed : silent; }
void Dialogs::install(Dialogs *d) { installed = d; }

} // namespace zenka::ui
