#pragma once
// The dataset: a buffered list of rows with a current row, fields by name,
// the states inactive/browse/edit/insert and the events of each operation.
// A Query fills it from SQL and writes back to one table; a MemTable keeps
// its rows in memory only. Data-aware controls follow its signals.
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace zenka::db {

enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields };

enum LocateOption { LocateExact = 0, LocateCaseInsensitive = 1, LocatePartialKey = 2 };

// Declared properties of a field, applied whenever the dataset opens.
struct FieldDecl {
    QString name;
    QString label;
    bool visible = true;
    int width = 0;
    int required = -1;   // -1: as the catalogue says
};

class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset &)>;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // --- lifecycle
    void open();
    void close();
    bool active() const { return state_ != DatasetState::Inactive; }
    void setActive(bool a) { a ? open() : close(); }
    // Reads the rows again and keeps the position (by key, else by row number).
    void refresh();

    // --- navigation
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int recNo() const;                    // 1-based; 0 when empty
    void setRecNo(int n);
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // Finds the first row whose fields (names separated by ';') hold the values
    // (one value, or a QVariantList for several fields); moves there when found.
    bool locate(const QString &fieldNames, const QVariant &values, int options = LocateExact);
    // The result field's value in the first matching row, without moving.
    QVariant lookup(const QString &fieldNames, const QVariant &values, const QString &resultField);

    // --- editing
    DatasetState state() const { return state_; }
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    void insert();        // a new row before the current one
    void append();        // a new row at the end
    void edit();
    void post();
    void cancel();
    void remove();        // deletes the current row
    // Posts an open edit (what moving away from the row does).
    void checkBrowseMode();

    // --- fields
    int fieldCount() const { return int(fields_.size()); }
    Field &fieldAt(int i) const { return *fields_[size_t(i)]; }
    Field &fieldByName(const QString &name) const;   // throws when missing
    Field *findField(const QString &name) const;     // nullptr when missing
    QStringList fieldNames() const;
    // A calculated field, filled by onCalcFields for each row.
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);
    void declareField(const FieldDecl &d);
    const std::vector<FieldDecl> &declaredFields() const { return decls_; }

    // Value of a field in any buffered row (0-based), for grids.
    QVariant valueAt(int row, int field);

    // Suspends the control notifications (while a routine walks the rows).
    void disableControls() { ++disabled_; }
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // --- events; a before-event cancels its operation by throwing Abort.
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, onNewRecord;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost;
    Handler beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete;
    Handler beforeScroll, afterScroll;
    Handler beforeRefresh, afterRefresh;
    Handler onCalcFields;

signals:
    void stateChanged();                 // browse/edit/insert/inactive
    void rowChanged();                   // the current row moved
    void dataChanged(zenka::db::Field *field);  // a value of the current row changed (nullptr: all)
    void rowsReset();                    // rows were read, added or removed

protected:
    // One buffered row: either a row of the backend's result, or own values.
    struct Row {
        int src = -1;
        std::unique_ptr<QVariant[]> vals;
        std::unique_ptr<QVariant[]> calc;
    };

    // Backend hooks.
    struct ColumnInfo {
        QString name;
        FieldType type = FieldType::String;
        int size = 0;
        bool notNull = false;
        QString originColumn;
        bool inUpdateTable = false;
        bool isKey = false;
        QString sequence;
    };
    // Reads the rows; returns the column list and fills rows_ (src indexes).
    virtual std::vector<ColumnInfo> doOpen() = 0;
    virtual void doClose() {}
    // Closed without its events: no rows, no edits, nothing current.
    void becomeInactive();
    // Value of a backend row's column (rows without vals).
    virtual QVariant sourceValue(int src, int column) const;
    // Values a new row starts with (the serial key's next value, ...).
    virtual void doInitNewRow(std::vector<QVariant> &values) { (void)values; }
    // Writes the edited row. May replace `values` with what the server stored.
    virtual void doPost(bool inserting, const std::vector<QVariant> &oldValues,
                        std::vector<QVariant> &values, const std::vector<bool> &changed) = 0;
    virtual void doDelete(const std::vector<QVariant> &values) = 0;
    // Key fields to keep the position across refresh.
    virtual QStringList keyFieldNames() const { return {}; }

    std::vector<Row> rows_;

private:
    friend class Field;
    QVariant currentValue(const Field &f) const;
    QVariant currentOldValue(const Field &f) const;
    void assign(Field &f, const QVariant &v);
    std::vector<QVariant> rowValues(int row) const;
    QVariant rowValue(int row, int field) const;
    void ensureCalc(int row);
    void computeCalc(int row, QVariant *target);
    void checkActive() const;
    void scrollTo(int row);
    void afterMove();
    void setBofEof(bool b, bool e) { bof_ = b; eof_ = e; }
    void beginEdit(bool inserting, int at);
    void insertRowAt(int at);
    void clearEditBuffer();
    void notifyState() { if (!disabled_) emit stateChanged(); }
    void notifyRow() { if (!disabled_) emit rowChanged(); }
    void notifyData(Field *f) { if (!disabled_) emit dataChanged(f); }
    void notifyReset() { if (!disabled_) emit rowsReset(); }
    void rebuildFields(const std::vector<ColumnInfo> &cols);
    bool rowMatches(int row, const std::vector<Field *> &fs, const QVariantList &vals, int options) const;
    std::vector<Field *> resolveFields(const QString &names) const;

    DatasetState state_ = DatasetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, Field *> byName_;       // lower-case name
    std::vector<FieldDecl> decls_;
    int dataFieldCount_ = 0;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    int disabled_ = 0;
    // The edit buffer of the current row.
    std::vector<QVariant> edit_;
    std::vector<QVariant> editOld_;
    std::vector<bool> changed_;
    std::vector<QVariant> editCalc_;
    QVariant *calcTarget_ = nullptr;
    int calcRow_ = -1;
};

} // namespace zenka::db
