// SQL text read from script and query files: the literal, identifier and
// comment scanner, the named parameters and the trailing ORDER BY.
#include "fuzz/FuzzInput.h"
#include "platform/db/SqlParams.h"
#include "platform/db/SqlScan.h"
#include "platform/files/IniFile.h"

#include <cstdlib>

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = files::IniFile::decode(fuzz::bytes(data, size));
    // Walked as the scanner's callers walk: past each literal at once.
    for (int i = 0; i < sql.size();) {
        const int end = db::literalEnd(sql, i);
        if (end >= 0 && (end <= i || end > sql.size()))
            std::abort();
        i = end >= 0 ? end : i + 1;
    }
    db::parseNamedParams(sql);
    db::withoutTrailingOrderBy(sql);
    return 0;
}
