#pragma once
// A dataset filled from SQL on the connection. Its rows are posted back to
// one table: new rows as INSERT of the assigned columns, changed rows as
// UPDATE of the changed columns naming the row by its key and the old values
// of every column it sets but the audit stamps (AuditStamps.h), in either
// update mode (a table without a key, the owner row: by those old values
// alone, none but the table's one row when only stamps change; `notCompared`
// columns never), the old values sent as the server's own text (json, xml,
// point and bytea compared as text); deletes by the key (WhereAll, or no
// key: by all values but `notCompared`). An update
// that finds the row changed meanwhile in one of the compared columns touches
// nothing and is refused (ZN004), so a save never overwrites another
// workstation's change unseen. A write must touch exactly
// one row, and a post whose values reach no column of the table is refused:
// nothing reports success unwritten.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqlParams.h"
#include "platform/db/TextCache.h"

namespace zenka::db {

struct Param {
    QString name;
    QVariant value;
    void setValue(const QVariant &v) { value = v; }
    void clear() { value = QVariant(); }
};

class Query : public Dataset {
    Q_OBJECT
public:
    enum class UpdateMode { WhereKey, WhereAll };

    explicit Query(Connection *connection = nullptr, QObject *parent = nullptr);

    Connection *connection() const { return conn_; }
    void setConnection(Connection *c) { conn_ = c; }

    // The SQL text as an editable list of lines.
    QStringList sql;
    void setSql(const QStringList &lines) { sql = lines; }
    QString sqlText() const { return sql.join(QLatin1Char('\n')); }

    // Named parameters of the text (:name), in order of first use.
    int paramCount();
    Param &paramAt(int i);
    Param &paramByName(const QString &name);   // throws when the text has no such parameter
    Param *findParam(const QString &name);
    void setParam(const QString &name, const QVariant &v) { paramByName(name).value = v; }

    // Writing back.
    UpdateMode updateMode = UpdateMode::WhereKey;
    bool readOnly = false;
    QString updateTable;       // empty: the table of the first column that has one
    QStringList keyFields;     // empty: the table's primary key
    // Columns that the program itself changes behind this dataset (the
    // owner row's journal counter): a write never names the row by their old
    // values, so their change elsewhere refuses no save of other columns.
    QStringList notCompared;

    // The table that posts write to (known once the query has been opened).
    const QString &resolvedTable() const { return tableName_; }

    // Runs a statement that returns no rows; returns the number of rows it touched.
    int execSql();

protected:
    std::vector<ColumnInfo> doOpen() override;
    void doClose() override;
    QVariant sourceValue(int src, int column) const override;
    void doTakeNewKey(std::vector<QVariant> &values) override;
    void doPost(PostRequest &request, const std::function<void()> &stored) override;
    void doDelete(const Row &row, const std::vector<QVariant> &values, const std::function<void()> &removed) override;
    void keepForRollback(std::function<void()> undo) override;
    QStringList keyFieldNames() const override;

private:
    void syncParams();
    BoundParams boundParams() const;
    Connection &conn() const;
    void checkWritable() const;
    // Binds the row's old value of a field: the server's text where the row
    // came from a result, else the buffered value.
    QString bindOld(const Row &row, const std::vector<QVariant> &values, int field, BoundParams &params) const;
    // What names a row: its key columns, and the old values compared besides
    // them. An update (`compared` given) compares the `compared` columns in
    // either mode, with or without a key; a delete by WhereAll, and a delete
    // of a row without a key, compares every column but `notCompared`.
    struct RowConditions {
        QStringList key;
        QStringList values;
    };
    RowConditions rowConditions(const Row &row, const std::vector<QVariant> &values, const std::vector<bool> *compared,
                                BoundParams &params) const;
    void whereClause(const Row &row, const std::vector<QVariant> &values, const std::vector<bool> *compared, QString &sql,
                     BoundParams &params) const;
    // Why an update named by its old values touched no row: the error to
    // give (the row changed meanwhile, or it is gone or a trigger skipped it).
    DbError noRowUpdated(const Row &row, const std::vector<QVariant> &values, const std::vector<bool> &compared) const;
    // Runs a write that must touch exactly one row in a transaction step,
    // and `then` with its result inside that step; `noRow` gives the error
    // of a write that touched none (by default ZN001). An insert's text is
    // the same for every new row with the same columns: it is reused.
    void writeOneRow(const QString &sql, const BoundParams &params, const std::function<void(ResultPtr)> &then,
                     const std::function<DbError()> &noRow = {}, Connection::Reuse reuse = Connection::Reuse::Once);

    Connection *conn_;
    QString parsedFrom_;
    bool parsed_ = false;
    QByteArray parsedText_;
    std::vector<Param> params_;
    ResultPtr result_;
    // The QStrings of the result's text columns (unused for the others),
    // made and dropped with the result.
    mutable std::vector<TextCache> texts_;
    std::vector<FieldType> colTypes_;
    std::vector<Oid> colOids_;
    QString tableName_;        // resolved update table
};

} // namespace zenka::db
