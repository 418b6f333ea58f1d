#pragma once
// The dataset: a buffered list of rows with a current row, fields by name,
// the states inactive/browse/edit/insert and the events of each operation.
// A Query fills it from SQL and writes back to one table; a MemTable keeps
// its rows in memory only. Data-aware controls follow its signals.
#include "platform/db/DatasetEvent.h"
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
    QString name = {};
    QString label = {};
    bool visible = true;
    int width = 0;
    int required = -1;   // -1: as the catalogue says
};

// A call that fails (a handler, the server, a lost connection) leaves the
// dataset as it was before the call: insert, append, edit, post, cancel and
// remove put back the rows, the current row, the state and the edit buffer,
// and tell the controls. A post or delete made inside a transaction step is
// undone in the buffer as well when that step is rolled back later.
class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = DatasetEvent::Handler;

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
    // A new row that is cancelled, or whose insert is rolled back while it is
    // current, gives the cursor back to the row that was current before it.
    void edit();
    void post();
    void cancel();
    void remove();        // deletes the current row
    // Gives the row being inserted its key now, for a caller that needs it
    // before the post (a child list, a printed number). Without it a new
    // row's key is the one the server's insert gives back. A key already
    // typed stays; outside an insert nothing happens.
    void takeNewKey();
    // Posts an open edit (what moving away from the row does); not during a walk.
    // With a save routine set, that routine saves the row instead; when it
    // leaves the row in editing (a check or the server refused it, and it
    // told the user), the move is cancelled with the silent abort.
    void checkBrowseMode();
    // The save of the window that edits this dataset: its checks, its
    // transaction and its message, the same as its save button. Moving away
    // from an edited row (a grid click, the wheel, the arrow keys, a refresh)
    // runs it instead of a bare post.
    std::function<void()> saveRoutine;
    // Asked before a data-aware control (or a picker writing into the row)
    // starts an edit for what the user typed, chose or clicked; on an empty
    // dataset that edit is an insert. False refuses it: the guard told the
    // user why, and the control shows the field again. The routines of the
    // window that edits this dataset set it (another list of the window
    // holds a pending row, editing is not allowed). Code that edits the
    // dataset itself does not ask it.
    std::function<bool()> editGuard;
    // Whether the user may start an edit here: the guard's answer (true
    // without one); what the guard throws reaches the caller.
    bool mayStartEdit();
    // A control wrote a value the user typed or chose into the row being
    // edited; holdsTyped() tells it until the edit ends (posted or cancelled).
    void noteTyped();
    bool holdsTyped() const { return isEditing() && typed_; }

    // Cuts the dataset off from the windows and controllers around it: every
    // event handler and the save routine go, and its signals are blocked. A
    // window's own list calls it before it closes at the window's end, so no
    // rule of the half-destroyed window runs.
    void detach();

    // --- walking the rows (printouts, routines that read every row)
    // Visits every row from the first: the current row moves without posting
    // a pending edit, without beforeScroll/afterScroll and without telling
    // the controls; afterwards the dataset stands where it stood. During the
    // walk the row being edited shows its typed values, and the dataset
    // cannot be changed (edit, post, insert, delete, open, close throw).
    void forEachRow(const std::function<void()> &visit);
    bool walking() const { return walking_ > 0; }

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
    // Add handlers once (in the window's constructor) with the window as owner.
    DatasetEvent beforeOpen, afterOpen, beforeClose, afterClose;
    DatasetEvent beforeInsert, afterInsert, onNewRecord;
    DatasetEvent beforeEdit, afterEdit;
    DatasetEvent beforePost, afterPost;
    DatasetEvent beforeCancel, afterCancel;
    DatasetEvent beforeDelete, afterDelete;
    DatasetEvent beforeScroll, afterScroll;
    DatasetEvent beforeRefresh, afterRefresh;
    DatasetEvent onCalcFields;

signals:
    void stateChanged();                 // browse/edit/insert/inactive
    void rowChanged();                   // the current row moved
    void dataChanged(zenka::db::Field *field);  // a value of the current row changed (nullptr: all)
    void rowsReset();                    // rows were read, added or removed

protected:
    // One buffered row: either a row of the backend's result, or own values.
    struct Row {
        int src = -1;
        quint64 id = 0;     // given when an undo has to find the row again
        std::unique_ptr<QVariant[]> vals;
        std::unique_ptr<QVariant[]> calc;
        std::shared_ptr<void> origin;   // the backend's record of the row's last write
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
    // Fills the empty key fields of a new row ahead of its insert (the
    // serial's next value); by default a new row has no key before its post.
    virtual void doTakeNewKey(std::vector<QVariant> &values) { (void)values; }
    // The write of an edited row.
    struct PostRequest {
        bool inserting;
        const Row &row;                          // as buffered: its source and origin
        const std::vector<QVariant> &oldValues;
        const std::vector<bool> &changed;       // typed, picked or set by a before-post handler
        std::vector<QVariant> values;            // in: the edited values; out: what was stored
        std::shared_ptr<void> origin;            // out: kept with the row
    };
    // Writes the row, then calls `stored` (which takes the row into the
    // buffer and runs the after-post handlers) while the write can still be
    // undone: when `stored` throws, the write must be undone as well.
    virtual void doPost(PostRequest &request, const std::function<void()> &stored) = 0;
    // Deletes the row, then calls `removed` on the same terms.
    virtual void doDelete(const Row &row, const std::vector<QVariant> &values, const std::function<void()> &removed) = 0;
    // Keeps an undo of a change of the buffer for the case that the
    // backend's open transaction step is rolled back; by default dropped.
    virtual void keepForRollback(std::function<void()> undo) { (void)undo; }
    // Key fields to keep the position across refresh.
    virtual QStringList keyFieldNames() const { return {}; }

    std::vector<Row> rows_;

private:
    friend class Field;
    friend class RowWalk;
    // What a call may change, taken before it so that a failure can put it back.
    struct Saved {
        DatasetState state;
        int cur;
        bool bof, eof;
        std::vector<QVariant> edit, editOld, editCalc;
        std::vector<bool> changed;
        bool typed;
    };
    Saved save() const;
    void restore(Saved &&saved, bool rowsChanged);
    void notifyAll();
    quint64 rowId(int row);
    int findRow(quint64 id, int hint) const;
    void takeContent(Row &to, Row &from);
    void undoInsert(quint64 id, quint64 from);
    void undoPost(quint64 id, const std::shared_ptr<Row> &old, const std::vector<QVariant> &typed,
                  const std::vector<bool> &changed, bool inserting);
    void undoRemove(const std::shared_ptr<Row> &row, int at, quint64 serial);

    QVariant currentValue(const Field &f) const
    {
        // A data field of a row being browsed: the most frequent read, first.
        const int i = f.index_;
        if (state_ == DatasetState::Browse && cur_ >= 0 && i >= 0 && i < dataFieldCount_)
            return rowValue(cur_, i);
        return currentValueInState(f);
    }
    // The value in the other states (edit, insert, calculation, inactive).
    QVariant currentValueInState(const Field &f) const;
    QVariant currentOldValue(const Field &f) const;
    void assign(Field &f, const QVariant &v);
    std::vector<QVariant> rowValues(int row) const;
    QVariant rowValue(int row, int field) const
    {
        const Row &r = rows_[size_t(row)];
        if (r.vals)
            return r.vals[size_t(field)];
        return r.src >= 0 ? sourceValue(r.src, field) : QVariant();
    }
    void ensureCalc(int row);
    void computeCalc(int row, QVariant *target);
    void checkActive() const;
    void checkNotWalking() const;
    // The row whose values the edit buffer holds (moves apart only in a walk).
    int editRow() const { return walking_ ? walkEditRow_ : cur_; }
    bool editingRow(int row) const { return isEditing() && row == editRow(); }
    void scrollTo(int row);
    void afterMove();
    void fireScroll(const DatasetEvent &e) { if (!walking_) e(*this); }
    void setBofEof(bool b, bool e) { bof_ = b; eof_ = e; }
    void startEdit(int row);
    void insertRowAt(int at);
    void clearEditBuffer();
    bool quiet() const { return disabled_ > 0 || walking_ > 0; }
    void notifyState() { if (!quiet()) emit stateChanged(); }
    void notifyRow() { if (!quiet()) emit rowChanged(); }
    void notifyData(Field *f) { if (!quiet()) emit dataChanged(f); }
    void notifyReset() { if (!quiet()) emit rowsReset(); }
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
    int walking_ = 0;
    int walkEditRow_ = -1;
    quint64 nextRowId_ = 0;
    quint64 insertedFrom_ = 0;             // the row current before the open insert (0: none)
    quint64 readSerial_ = 0;               // counts the readings of the rows
    // The edit buffer of the current row.
    std::vector<QVariant> edit_;
    std::vector<QVariant> editOld_;
    std::vector<bool> changed_;
    std::vector<QVariant> editCalc_;
    bool typed_ = false;                   // a control wrote into the edit buffer
    QVariant *calcTarget_ = nullptr;
    int calcRow_ = -1;
};

inline QVariant Field::value() const { return owner_->currentValue(*this); }

} // namespace zenka::db
