#pragma once
// A dataset whose rows live in memory only (import buffers, print lists).
#include "platform/db/Dataset.h"

namespace zenka::db {

class MemTable : public Dataset {
    Q_OBJECT
public:
    explicit MemTable(QObject *parent = nullptr) : Dataset(parent) {}

    // Defines a column; call while the table is closed.
    void addField(const QString &name, FieldType type, int size = 0, bool required = false);
    // Removes every row (the table stays open).
    void emptyTable();

protected:
    std::vector<ColumnInfo> doOpen() override { return defs_; }
    void doPost(bool, const std::vector<QVariant> &, std::vector<QVariant> &, const std::vector<bool> &) override {}
    void doDelete(const std::vector<QVariant> &) override {}

private:
    std::vector<ColumnInfo> defs_;
};

} // namespace zenka::db
