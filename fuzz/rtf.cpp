// An RTF document read into a text document, then written and read again:
// what was read must write back the same bytes.
#include "fuzz/FuzzInput.h"
#include "platform/files/RtfReader.h"
#include "platform/files/RtfWriter.h"

#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

using namespace zenka;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument doc;
    files::RtfReader::read(fuzz::bytes(data, size), doc);
    const QByteArray first = files::RtfWriter::write(doc);
    QTextDocument again;
    files::RtfReader::read(first, again);
    const QByteArray second = files::RtfWriter::write(again);
    if (second != first) {   // the writer's promise broken
        std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", first.constData(), second.constData());
        std::abort();
    }
    return 0;
}
