#pragma once
// One table of the older edition, read once from its Paradox file. Its rows
// are chosen by field values through an index built the first time a set of
// fields is asked for, so each selection is a lookup, not a scan of the file.
#include "platform/db/MemTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace zenka {

class OldTable {
public:
    // Reads the file; throws CopyStopped with the reader's message (which
    // names the file) when it cannot be read.
    explicit OldTable(const QString &path);

    const QString &path() const { return path_; }
    const db::MemTable &rows() const { return rows_; }
    int rowCount() const { return rows_.recordCount(); }
    // The field's position, -1 when the table has no such field (any letter case).
    int fieldIndex(const QString &name) const;
    QVariant value(int row, int field) const { return rows_.valueAt(row, field); }

    // The rows, in file order, whose fields equal the values (compared as
    // whole numbers where both are numbers, else as text); a null field
    // matches nothing. Throws CopyStopped when a field is missing.
    const std::vector<int> &select(const QStringList &fields, const QVariantList &values);
    // Opens `into` on these rows, with the table's fields (lists that show them).
    void copyRows(const std::vector<int> &rows, db::MemTable &into) const;

private:
    using Index = QHash<QString, std::vector<int>>;
    static QString keyOf(const QVariant &value);
    QString path_;
    mutable db::MemTable rows_;   // reading a row's value is not a change
    QHash<QString, Index> indexes_;   // by the upper-cased field list
    std::vector<int> none_;
};

} // namespace zenka
