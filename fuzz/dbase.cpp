// A dBase table with its memo file (.dbt, or .fpt when the flag's low bit is set).
#include "fuzz/FuzzInput.h"
#include "platform/db/MemTable.h"
#include "platform/files/DbaseTable.h"

#include <QFile>

using namespace zenka;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::TwoFiles in = fuzz::splitInput(data, size);
    const QString table = fuzz::writeFile(QStringLiteral("T.dbf"), in.first);
    QFile::remove(fuzz::writeFile(QStringLiteral("T.dbt"), {}));
    QFile::remove(fuzz::writeFile(QStringLiteral("T.fpt"), {}));
    fuzz::writeFile(in.flags & 1 ? QStringLiteral("T.fpt") : QStringLiteral("T.dbt"), in.second);
    files::DbaseTable t;
    if (t.open(table)) {
        db::MemTable rows;
        t.read(rows);
    }
    return 0;
}
