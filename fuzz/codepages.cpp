// The code pages: a file's bytes decoded as 852 and 1250 and encoded back
// (every byte is one character, so they must come back whole), the text
// files' UTF-8-or-1250 decoding, and the RTF code-page tables.
#include "fuzz/FuzzInput.h"
#include "platform/files/CodePageTable.h"
#include "platform/files/IniFile.h"
#include "platform/files/TextCodec.h"

#include <cstdlib>

using namespace zenka;
using files::CodePage;
using files::TextCodec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    for (const CodePage page : {CodePage::Cp852, CodePage::Cp1250}) {
        const QString text = TextCodec::decode(page, in);
        if (text.size() != in.size() || TextCodec::encode(page, text) != in)
            std::abort();
    }
    files::IniFile::decode(in);
    if (size >= 2) {
        const files::CodePageTable &table = files::CodePageTable::get(data[0] | (data[1] << 8));
        for (size_t i = 2; i < size; ++i)
            table.encode(table.decode(data[i]));
    }
    return 0;
}
