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
    // Removes every column definition; call while the table is closed.
    void clearFields();
    // The columns defined so far (a closed table has no fields yet).
    int definedFieldCount() const { return int(defs_.size()); }
    // Removes every row (the table stays open).
    void emptyTable();
    // Opens the table on these rows in one step (bulk loads such as file
    // readers): `values` holds one value per defined field, row after row,
    // each of its field's storage type. An open table is closed first.
    void loadRows(std::vector<QVariant> values);

protected:
    std::vector<ColumnInfo> doOpen() override;
    void doPost(PostRequest &, const std::function<void()> &stored) override { stored(); }
    void doDelete(const Row &, const std::vector<QVariant> &, const std::function<void()> &removed) override
    {
        removed();
    }

private:
    std::vector<ColumnInfo> defs_;
    std::vector<QVariant> pending_;   // rows of the next open (loadRows)
};

} // namespace zenka::db
