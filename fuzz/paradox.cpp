// A Paradox table with its memo file (.MB).
#include "fuzz/FuzzInput.h"
#include "platform/db/MemTable.h"
#include "platform/files/ParadoxTable.h"

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TwoFiles in = fuzz::splitInput(data, size);
    const QString table = fuzz::writeFile(QStringLiteral("T.DB"), in.first);
    fuzz::writeFile(QStringLiteral("T.MB"), in.second);
    files::ParadoxTable t;
    if (t.open(table)) {
        db::MemTable rows;
        t.read(rows);
        // A selection and an order walk the values once more.
        if (!t.fields().empty()) {
            files::ParadoxSelection s;
            s.orderBy << t.fields().front().name;
            t.read(rows, s);
        }
    }
    return 0;
}
