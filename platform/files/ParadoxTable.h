#pragma once
// Reader of Paradox tables: the .DB file over pxlib, with the memo file (.MB)
// beside it. Values are typed (numbers, dates, logicals, texts) with nulls;
// texts are decoded by the code page the header names. The rows, chosen by
// field values and ordered as asked, go into a MemTable in one step. A missing,
// truncated or damaged file gives a Hungarian message naming the file.
#include "platform/db/MemTable.h"
#include "platform/files/TextCodec.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace zenka::files {

// Field types of the Paradox format (their codes in the file).
enum class ParadoxType : int {
    Alpha = 0x01, Date = 0x02, Short = 0x03, Long = 0x04, Currency = 0x05, Number = 0x06,
    Logical = 0x09, Memo = 0x0C, Blob = 0x0D, FmtMemo = 0x0E, Ole = 0x0F, Graphic = 0x10,
    Time = 0x14, Timestamp = 0x15, AutoInc = 0x16, Bcd = 0x17, Bytes = 0x18,
};

struct ParadoxField {
    QString name;
    ParadoxType type = ParadoxType::Alpha;
    int length = 0;   // bytes in the record (for memos: the part kept in the record plus 10)
};

// Which rows a read gives: those whose fields equal every value of `equals`
// (the value converted to the field's type; a null value matches a null),
// ordered by `orderBy` (ascending, nulls first, then file order); file order
// when it is empty.
struct ParadoxSelection {
    std::vector<std::pair<QString, QVariant>> equals;
    QStringList orderBy;
};

class ParadoxTable {
public:
    ParadoxTable();
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable &) = delete;
    ParadoxTable &operator=(const ParadoxTable &) = delete;

    // Opens the table file. Its memo file (the same name with the extension
    // .MB in any letter case) is opened too when the table has memo or blob
    // fields. False with error() when either cannot be read.
    bool open(const QString &path);
    void close();
    bool isOpen() const;

    // The Hungarian message of the last failure; empty after a success.
    const QString &error() const;
    const QString &path() const;

    const std::vector<ParadoxField> &fields() const;
    int recordCount() const;
    // The code page the texts are decoded with (from the header).
    CodePage codePage() const;

    // Reads the chosen rows into `table`: its fields are defined anew from the
    // file's (names as in the file) and it is opened on the rows. False with
    // error() when the file is damaged or the selection names a field the
    // table lacks; the table is then left closed and empty.
    bool read(db::MemTable &table, const ParadoxSelection &selection = {});

    // The dataset field type a Paradox field reads as.
    static db::FieldType fieldTypeOf(ParadoxType type);

private:
    bool openFile(const QString &path);
    bool readRows(db::MemTable &table, const ParadoxSelection &selection);
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zenka::files
