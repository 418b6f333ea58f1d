#pragma once
// Writes a Paradox table (and its memo file when it has memo fields) through
// pxlib: the help data is made with it at build time, and tests make their
// fixtures with it. Texts are encoded in the table's code page.
#include "platform/files/ParadoxTable.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace zenka::files {

class ParadoxWriter {
public:
    ParadoxWriter();
    ~ParadoxWriter();
    ParadoxWriter(const ParadoxWriter &) = delete;
    ParadoxWriter &operator=(const ParadoxWriter &) = delete;

    // Creates the table file (replacing one that exists) with these fields;
    // Alpha, Date, Short, Long, AutoInc, Number, Currency, Logical, Time, Memo
    // and FmtMemo can be written. A memo file of the same base name with the
    // extension .MB is made beside it when a field is a memo.
    bool create(const QString &path, const std::vector<ParadoxField> &fields, CodePage page);
    // Adds a row: one value per field in order; a null value writes a null.
    bool addRow(const std::vector<QVariant> &values);
    // Writes the header and closes the files.
    bool close();

    const QString &error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zenka::files
