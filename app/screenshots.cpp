// Saves PNG pictures of the program's windows, so that anyone can look at
// them without starting the program: zenka_screenshots OUTPUT_FOLDER.
// Runs on the offscreen platform; windows that show rows read them from the
// database named by the zenkanet.ini of the program folder given as
// ZENKA_PROGRAM_FOLDER (tools/screenshot lays that out).
#include "core/SplashProgress.h"
#include "core/startup/TFormLoad.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct Shot {
    const char *file;
    std::function<std::unique_ptr<QWidget>()> make;
};

std::unique_ptr<QWidget> splash()
{
    auto w = std::make_unique<zenka::TFormLoad>();
    w->setConnectionStatus(QStringLiteral("Sikerült!"));
    w->setPrinterStatus(QStringLiteral("Rendben"));
    w->setVersionStatus(QStringLiteral("Ellenőrzés befejezve!"));
    for (int i = 0; i < 40; ++i)
        w->stepWindowProgress();
    w->stepPrintProgress(30);
    w->setDatabaseProgressMax(12);
    for (int i = 0; i < 12; ++i)
        w->stepDatabaseProgress();
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(out);
    const Shot shots[] = {
        {"splash.png", splash},
    };
    int failed = 0;
    for (const Shot &s : shots) {
        std::unique_ptr<QWidget> w = s.make();
        w->show();
        QApplication::processEvents();
        const QString path = out + QLatin1Char('/') + QString::fromLatin1(s.file);
        if (w->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
