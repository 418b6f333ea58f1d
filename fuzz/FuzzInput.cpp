/*
 * Prepares what a harness runs on: the Qt application, files on disk, and one input split in two.
 */
#include "fuzz/FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

namespace zenka::fuzz {

void startApplication()
{
    // Static because QGuiApplication keeps using argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

QString writeFile(const QString &name, const QByteArray &data)
{
    // One folder serves the whole process, so writing the same name again replaces the earlier
    // content.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(data);
    return path;
}

void overMemory(const char *what)
{
    // libFuzzer's own word for a memory stop, so that the log reads as one.
    std::fprintf(stderr, "==%d== ERROR: libFuzzer: out-of-memory (the reader let %s out)\n", int(getpid()), what);
    __sanitizer_print_stack_trace();
    std::abort();
}

TwoFiles splitInput(const uint8_t *data, size_t size)
{
    TwoFiles out;
    if (size < 3)
        return out;
    out.flags = data[0];
    // The stated length is capped at what remains: with size 10, a length of 5 leaves 2 bytes for
    // the second file, and 300 gives all 7 to the first.
    const size_t first = std::min<size_t>(size - 3, size_t(data[1] | (data[2] << 8)));
    out.first = bytes(data + 3, first);
    out.second = bytes(data + 3 + first, size - 3 - first);
    return out;
}

} // namespace zenka::fuzz
