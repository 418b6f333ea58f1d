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
    void doPost(PostRequest &, const std::function<void()> &stored) override { stored(); }
    void doDelete(const Row &, const std::vector<QVariant> &, const std::function<void()> &removed) override
    {
        removed();
    }

private:
    std::vector<ColumnInfo> defs_;
};

} // namespace zenka::db
