#pragma once
// Reader of dBase tables (dBase III and IV, FoxPro and Visual FoxPro): the
// .DBF file with its memo file beside it (.DBT or .FPT in any letter case).
// Deleted records are left out; values are typed with nulls; field names and
// texts are decoded by the code page that the header's language driver names
// (852, else 1250). A missing, truncated or damaged file gives a Hungarian
// message naming the file.
#include "platform/db/MemTable.h"
#include "platform/files/TextCodec.h"

#include <QString>
#include <memory>
#include <vector>

namespace zenka::files {

struct DbaseField {
    QString name;
    char type = 'C';   // the letter of the format: C, N, F, D, L, M, I, B, Y, T, G...
    int length = 0;    // bytes in the record
    int decimals = 0;
};

class DbaseTable {
public:
    DbaseTable();
    ~DbaseTable();
    DbaseTable(const DbaseTable &) = delete;
    DbaseTable &operator=(const DbaseTable &) = delete;

    // Opens the table file, and its memo file when the table has memo
    // fields. False with error() when either cannot be read.
    bool open(const QString &path);
    void close();
    bool isOpen() const;

    // The Hungarian message of the last failure; empty after a success.
    const QString &error() const;
    const QString &path() const;

    // The data fields (the Visual FoxPro null-flag field is not among them).
    const std::vector<DbaseField> &fields() const;
    // Records in the file, deleted ones included.
    int recordCount() const;
    CodePage codePage() const;

    // Reads the records that are not deleted, in file order, into `table`:
    // its fields are defined anew from the file's and it is opened on the
    // rows. Texts lose their trailing blanks and an empty one is null; a date
    // field's text that is no date reads as that text, so that a caller can
    // name it. False with error() when the file or a memo is damaged; the
    // table is then left closed and empty.
    bool read(db::MemTable &table);

    // The dataset field type a dBase field reads as.
    db::FieldType fieldTypeOf(const DbaseField &field) const;

private:
    bool openFile(const QString &path);
    bool readRows(db::MemTable &table);
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zenka::files
