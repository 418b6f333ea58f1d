#pragma once
// What the harnesses share: a private folder for the files a reader opens
// by path, the split of one input into a file and its companion (a table
// and its memo file), and the Qt application the text documents need.
#include "platform/files/WorkbookSheet.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <new>

namespace zenka::fuzz {

// Starts a QGuiApplication on the offscreen platform, once.
void startApplication();

// The path of `name` in the harness's own temporary folder, written with `data`.
QString writeFile(const QString &name, const QByteArray &data);

// An input taken as two files: its first byte is a flag byte, the next two
// (little-endian) the first file's length; the rest belongs to the second.
struct TwoFiles {
    unsigned char flags = 0;
    QByteArray first;
    QByteArray second;
};
TwoFiles splitInput(const uint8_t *data, size_t size);

// Stops the run as a reader that took more memory than the file holds: a
// std::bad_alloc it let out is an over-memory finding, not a crash.
[[noreturn]] void overMemory(const char *what);

// Opens a workbook reader on `path` and reads every sheet; its own damaged
// message is the expected end of a damaged file.
template <class Reader>
void readEverySheet(const QString &path)
{
    try {
        Reader book(path);
        for (int i = 0; i < book.sheetNames().size(); ++i)
            book.sheet(i);
    } catch (const files::WorkbookError &) {
    } catch (const std::bad_alloc &e) {
        overMemory(e.what());
    }
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace zenka::fuzz
