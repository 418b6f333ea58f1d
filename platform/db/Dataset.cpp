/*
 * Holds a list of rows in memory with one current row, and takes it through browsing, inserting,
 * editing and deleting while handlers run around each step. Typed values live in edit_ beside the
 * rows until doPost calls back that the row is stored; reading and deleting go through doOpen and
 * doDelete in the same way. Navigation first ends an open edit through checkBrowseMode. An
 * operation that fails half way puts its rows back and then returns to the snapshot taken by save,
 * and a finished one leaves an undo step with keepForRollback. Calculated values are worked out on
 * demand by onCalcFields and kept with their row.
 */
#include "platform/db/Dataset.h"

#include "platform/db/AuditStamps.h"
#include "platform/db/ColumnWidth.h"
#include "platform/db/RowWalk.h"
#include "platform/db/ValueCuts.h"

#include <QPointer>
#include <map>

namespace zenka::db {

namespace {
// byName_ is keyed by this lower-case form, so a field is found whatever the case of the name
// asked for.
QString key(const QString &name) { return name.toLower(); }

// The text that searches compare with. Booleans read True and False, where QVariant itself would
// give lower case, so a case-sensitive search for "true" does not find them.
QString textOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// Whether an assigned value is the one the field holds (nulls alike).
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull)
        return aNull && bNull;
    // The types are compared first because QVariant's == converts between numbers: an int 1 and a
    // double 1.0 would otherwise count as the same value.
    return a.typeId() == b.typeId() && a == b;
}
} // namespace

Dataset::Dataset(QObject *parent) : QObject(parent) {}
Dataset::~Dataset() = default;

// ---------------------------------------------------------------- lifecycle

void Dataset::open()
{
    if (active())
        return;
    checkNotWalking();
    beforeOpen(*this);
    rows_.clear();
    // Counts the readings. A deletion remembers the number it was made under, and undoRemove puts
    // the row back only while that number still stands.
    ++readSerial_;
    std::vector<ColumnInfo> cols;
    try {
        cols = doOpen();
    } catch (...) {
        // state_ has not changed yet, so rows that a failed reading left behind must not stay in
        // the list.
        rows_.clear();
        throw;
    }
    rebuildFields(cols);
    state_ = DatasetState::Browse;
    // cur_ is an index into rows_, and -1 stands for no current row.
    cur_ = rows_.empty() ? -1 : 0;
    setBofEof(true, rows_.empty());
    notifyState();
    notifyReset();
    notifyRow();
    try {
        afterOpen(*this);
        afterScroll(*this);
    } catch (...) {
        // A failed after-open rule leaves the dataset closed, as a failed read does.
        becomeInactive();
        notifyRow();
        throw;
    }
}

void Dataset::close()
{
    if (!active())
        return;
    checkNotWalking();
    beforeClose(*this);
    // Closing while editing discards the edits.
    becomeInactive();
    afterClose(*this);
}

// The common end of close, of a failed open handler and of a failed refresh. It runs no close
// handlers itself; close calls those around it. The notifications come last, so that whoever
// listens finds the rows and the edit already gone.
void Dataset::becomeInactive()
{
    clearEditBuffer();
    state_ = DatasetState::Inactive;
    rows_.clear();
    ++readSerial_;
    doClose();
    cur_ = -1;
    setBofEof(true, true);
    notifyState();
    notifyReset();
}

void Dataset::refresh()
{
    checkActive();
    checkNotWalking();
    checkBrowseMode();
    beforeRefresh(*this);
    // Remember the current row by its key, else by its position.
    const QStringList keys = keyFieldNames();
    // The key values have to be read before rows_ is cleared, since the fields take them from the
    // current row. Without a current row the list stays empty, and its size then differs from that
    // of keys, which skips the search below.
    QVariantList keyValues;
    if (cur_ >= 0)
        for (const QString &k : keys)
            keyValues << fieldByName(k).value();
    const int oldRow = cur_;
    rows_.clear();
    ++readSerial_;
    std::vector<ColumnInfo> cols;
    try {
        cols = doOpen();
    } catch (...) {
        // The rows are gone with the failed reading: the dataset is closed.
        becomeInactive();
        throw;
    }
    rebuildFields(cols);
    cur_ = rows_.empty() ? -1 : 0;
    if (!rows_.empty() && oldRow >= 0) {
        int found = -1;
        if (!keys.isEmpty() && keyValues.size() == keys.size()) {
            // The fields are looked up again after rebuildFields, which may have replaced the
            // Field objects.
            const std::vector<Field *> fs = resolveFields(keys.join(QLatin1Char(';')));
            for (int r = 0; r < int(rows_.size()) && found < 0; ++r)
                if (rowMatches(r, fs, keyValues, LocateExact))
                    found = r;
        }
        // With no row of the same key the position is kept as far as it exists: old index 7 in a
        // new reading of 5 rows becomes 4.
        cur_ = found >= 0 ? found : std::min(oldRow, int(rows_.size()) - 1);
    }
    setBofEof(cur_ <= 0, rows_.empty());
    notifyReset();
    notifyRow();
    afterRefresh(*this);
}

void Dataset::checkActive() const
{
    if (!active())
        throw DbError(QStringLiteral("Az adathalmaz nincs megnyitva!"));
}

// Guards whatever would replace, add or drop rows, or begin or end an edit, because such a change
// would shift the rows under a running loop.
void Dataset::checkNotWalking() const
{
    if (walking_)
        throw DbError(QStringLiteral("A sorok bejárása közben az adathalmaz nem módosítható!"));
}

// --------------------------------------------------------------- navigation

void Dataset::scrollTo(int row)
{
    // beforeScroll runs while cur_ still points at the old row, afterScroll once the new one is in
    // place.
    fireScroll(beforeScroll);
    cur_ = row;
    afterMove();
}

void Dataset::afterMove()
{
    notifyRow();
    fireScroll(afterScroll);
}

void Dataset::first()
{
    checkActive();
    checkBrowseMode();
    fireScroll(beforeScroll);
    cur_ = rows_.empty() ? -1 : 0;
    setBofEof(true, rows_.empty());
    afterMove();
}

void Dataset::last()
{
    checkActive();
    checkBrowseMode();
    fireScroll(beforeScroll);
    cur_ = int(rows_.size()) - 1;
    setBofEof(rows_.empty(), true);
    afterMove();
}

void Dataset::next() { moveBy(1); }
void Dataset::prior() { moveBy(-1); }

void Dataset::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (rows_.empty()) {
        setBofEof(true, true);
        return;
    }
    // A target outside the list is pulled back to its edge, and only then is a flag raised. Of 5
    // rows, next from index 3 lands on 4 with eof still false; the following next aims at 5, stays
    // on 4 and raises eof. A loop until eof therefore sees the last row too.
    const int last = int(rows_.size()) - 1;
    int target = cur_ + distance;
    bool hitEnd = false;
    if (target > last) {
        target = last;
        hitEnd = distance > 0;
    }
    bool hitStart = false;
    if (target < 0) {
        target = 0;
        hitStart = distance < 0;
    }
    if (target != cur_) {
        fireScroll(beforeScroll);
        cur_ = target;
        setBofEof(hitStart, hitEnd);
        afterMove();
    } else {
        // The row did not change, so no scroll handler runs. A distance of 0 keeps the flags as
        // they are, while a real attempt to pass an edge sets them.
        setBofEof(hitStart || (bof_ && distance == 0), hitEnd || (eof_ && distance == 0));
    }
}

void Dataset::forEachRow(const std::function<void()> &visit)
{
    RowWalk walk(*this);
    // On an empty dataset first raises eof at once and visit does not run.
    for (first(); !eof(); next())
        visit();
}

int Dataset::recNo() const { return cur_ + 1; }

void Dataset::setRecNo(int n)
{
    checkActive();
    checkBrowseMode();
    // A number outside 1 to the row count is ignored without an error, and the current row's own
    // number causes no scroll.
    if (n < 1 || n > int(rows_.size()) || n - 1 == cur_)
        return;
    setBofEof(false, false);
    scrollTo(n - 1);
}

// Takes names such as "a; b", with blanks around them allowed. An unknown name throws from
// fieldByName, so the result holds no null pointers.
std::vector<Field *> Dataset::resolveFields(const QString &names) const
{
    std::vector<Field *> fs;
    for (const QString &n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fs.push_back(&fieldByName(n.trimmed()));
    return fs;
}

// All fields have to match, and vals is read in the order of fs. The row is compared by its stored
// values, not by those being typed into it.
bool Dataset::rowMatches(int row, const std::vector<Field *> &fs, const QVariantList &vals, int options) const
{
    const Qt::CaseSensitivity cs = (options & LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t i = 0; i < fs.size(); ++i) {
        const Field &f = *fs[i];
        const QVariant v = f.calculated() ? QVariant() : rowValue(row, f.index());
        const QVariant &want = vals[int(i)];
        const bool wantNull = want.isNull() || !want.isValid();
        // A wanted null matches a null and also an empty text. A wanted empty text matches a null
        // only with LocatePartialKey, where an empty beginning fits anything.
        if (wantNull || v.isNull()) {
            if (wantNull && (v.isNull() || textOf(v).isEmpty()))
                continue;
            if (!wantNull && v.isNull() && (options & LocatePartialKey) && want.toString().isEmpty())
                continue;
            return false;
        }
        // Any option turns the comparison into one of texts, as does a wanted string. So "1" with
        // LocatePartialKey finds the number 12, which a comparison of numbers would not.
        const bool textual = f.dataType() == FieldType::String || f.dataType() == FieldType::Memo
                             || want.typeId() == QMetaType::QString || options != LocateExact;
        if (textual) {
            const QString s = textOf(v);
            const QString t = want.typeId() == QMetaType::QString ? want.toString() : textOf(want);
            if (options & LocatePartialKey) {
                if (!s.startsWith(t, cs))
                    return false;
            } else if (s.compare(t, cs) != 0) {
                return false;
            }
        } else {
            // Here the wanted value takes the field's type first, since rows hold coerced types;
            // one that cannot be converted matches no row and is not an error.
            QVariant w;
            try {
                w = coerce(f.dataType(), want);
            } catch (const DbError &) {
                return false;
            }
            if (w != v)
                return false;
        }
    }
    return true;
}

bool Dataset::locate(const QString &fieldNames, const QVariant &values, int options)
{
    checkActive();
    checkBrowseMode();
    const std::vector<Field *> fs = resolveFields(fieldNames);
    // A single value is wrapped into a list of one, so one field can be searched without building
    // a list.
    const QVariantList vals = values.typeId() == QMetaType::QVariantList ? values.toList() : QVariantList{values};
    if (vals.size() != int(fs.size()))
        throw DbError(QStringLiteral("A keresett mezők és értékek száma eltér!"));
    for (int r = 0; r < int(rows_.size()); ++r) {
        if (rowMatches(r, fs, vals, options)) {
            // Only a hit moves the current row. When nothing matches, the row and the flags stay,
            // though an edit that was open has already been saved by checkBrowseMode.
            setBofEof(false, false);
            scrollTo(r);
            return true;
        }
    }
    return false;
}

// Unlike locate it neither moves the current row nor ends an open edit. The first matching row
// wins, and its result may be a calculated field, as valueAt computes it when needed. No match
// gives an invalid QVariant.
QVariant Dataset::lookup(const QString &fieldNames, const QVariant &values, const QString &resultField)
{
    checkActive();
    const std::vector<Field *> fs = resolveFields(fieldNames);
    const QVariantList vals = values.typeId() == QMetaType::QVariantList ? values.toList() : QVariantList{values};
    const Field &res = fieldByName(resultField);
    for (int r = 0; r < int(rows_.size()); ++r)
        if (rowMatches(r, fs, vals, LocateExact))
            return valueAt(r, res.index());
    return {};
}

// ------------------------------------------------------------------ editing

Dataset::Saved Dataset::save() const
{
    // rows_ is not part of the snapshot. Whoever changed the list or a row's content has to put
    // that back before calling restore.
    return {state_, cur_, bof_, eof_, edit_, editOld_, editCalc_, changed_, typed_};
}

void Dataset::notifyAll()
{
    notifyReset();
    notifyState();
    notifyRow();
    notifyData(nullptr);
}

void Dataset::restore(Saved &&s, bool rowsChanged)
{
    state_ = s.state;
    // The list may be shorter than at the time of the snapshot, and an empty one gives -1.
    cur_ = std::min(s.cur, int(rows_.size()) - 1);
    setBofEof(s.bof, s.eof);
    edit_ = std::move(s.edit);
    editOld_ = std::move(s.editOld);
    editCalc_ = std::move(s.editCalc);
    changed_ = std::move(s.changed);
    typed_ = s.typed;
    if (rowsChanged)
        notifyReset();
    notifyState();
    notifyRow();
    notifyData(nullptr);
}

// Numbers a row the first time it is asked for; 0 means not numbered yet. Undo steps hold this id
// because a position changes whenever a row above is added or dropped.
quint64 Dataset::rowId(int row)
{
    Row &r = rows_[size_t(row)];
    if (!r.id)
        r.id = ++nextRowId_;
    return r.id;
}

int Dataset::findRow(quint64 id, int hint) const
{
    // The row mostly stands where it was last seen, so the hint is tried before the whole list is
    // searched.
    if (hint >= 0 && hint < int(rows_.size()) && rows_[size_t(hint)].id == id)
        return hint;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)].id == id)
            return i;
    return -1;
}

// id and src stay with their rows: only the content changes hands, and an undo step still finds
// the row by its id.
void Dataset::takeContent(Row &to, Row &from)
{
    to.vals = std::move(from.vals);
    to.calc = std::move(from.calc);
    to.origin = std::move(from.origin);
}

void Dataset::startEdit(int row)
{
    // edit_ has to be filled before computeCalc, which reads a row under editing from it. For the
    // same reason edit sets state_ before it calls here.
    const size_t n = size_t(dataFieldCount_);
    edit_ = rowValues(row);
    editOld_ = edit_;
    changed_.assign(n, false);
    typed_ = false;
    editCalc_.assign(fields_.size() - n, QVariant());
    if (!editCalc_.empty())
        computeCalc(row, editCalc_.data());
}

void Dataset::insert()
{
    checkActive();
    checkNotWalking();
    checkBrowseMode();
    // The new row takes the current row's place and pushes that one down; in an empty dataset it
    // goes to 0.
    insertRowAt(cur_ < 0 ? 0 : cur_);
}

void Dataset::append()
{
    checkActive();
    checkNotWalking();
    checkBrowseMode();
    insertRowAt(int(rows_.size()));
}

void Dataset::insertRowAt(int at)
{
    // A beforeInsert handler that throws leaves through here with nothing changed yet, which is
    // why it runs outside the try block.
    Saved before = save();
    beforeInsert(*this);
    const size_t n = size_t(dataFieldCount_);
    fireScroll(beforeScroll);
    // The row the user was on: a cancelled insert comes back to it, wherever
    // the new row stood (an appended row stands at the end of the list).
    const quint64 from = cur_ >= 0 && cur_ < int(rows_.size()) ? rowId(cur_) : 0;
    const quint64 id = ++nextRowId_;
    try {
        // The row enters the list without values: they stay in edit_ until post gives it vals.
        // undoInsert tells an unsaved row by exactly that.
        Row row;
        row.id = id;
        rows_.insert(rows_.begin() + at, std::move(row));
        cur_ = at;
        insertedFrom_ = from;
        state_ = DatasetState::Insert;
        changed_.assign(n, false);
        typed_ = false;
        edit_.assign(n, QVariant());
        editOld_.assign(n, QVariant());
        editCalc_.assign(fields_.size() - n, QVariant());
        if (!editCalc_.empty())
            computeCalc(at, editCalc_.data());
        // The controls know the row before the handlers fill it.
        notifyReset();
        notifyState();
        notifyRow();
        onNewRecord(*this);
        afterInsert(*this);
        // What the new row's own handlers filled in (stamps, defaults, a
        // pick the insert asks for) is the program's, not typed by the user.
        typed_ = false;
        fireScroll(afterScroll);
    } catch (...) {
        // Looked up by id, since a handler may have moved the row or read the list again.
        const int row = findRow(id, at);
        if (row >= 0)
            rows_.erase(rows_.begin() + row);
        restore(std::move(before), true);
        throw;
    }
    // The step may run after the dataset is destroyed, hence the QPointer, and after rows have
    // shifted, hence ids in place of positions.
    keepForRollback([self = QPointer<Dataset>(this), id, from] {
        if (self)
            self->undoInsert(id, from);
    });
}

void Dataset::takeNewKey()
{
    if (state_ != DatasetState::Insert)
        return;
    // doTakeNewKey works on a copy, and only fields still null take a value from it, so a key
    // already entered is not replaced. Those filled are marked changed, just as if they had been
    // assigned.
    std::vector<QVariant> values = edit_;
    doTakeNewKey(values);
    bool any = false;
    for (size_t i = 0; i < values.size(); ++i)
        if (edit_[i].isNull() && !values[i].isNull()) {
            edit_[i] = std::move(values[i]);
            changed_[i] = true;
            any = true;
        }
    if (!any)
        return;
    if (!editCalc_.empty())
        computeCalc(cur_, editCalc_.data());
    notifyData(nullptr);
}

void Dataset::edit()
{
    checkActive();
    if (isEditing())
        return;
    checkNotWalking();
    // With no row to edit, the request turns into an insert.
    if (rows_.empty()) {
        insert();
        return;
    }
    Saved before = save();
    beforeEdit(*this);
    try {
        state_ = DatasetState::Edit;
        startEdit(cur_);
        notifyState();
        afterEdit(*this);
    } catch (...) {
        restore(std::move(before), false);
        throw;
    }
}

void Dataset::post()
{
    checkActive();
    if (!isEditing())
        return;
    checkNotWalking();
    Saved before = save();
    const bool inserting = state_ == DatasetState::Insert;
    // The handlers below may move the row, so a failure after storing finds it again by this id.
    const quint64 id = rowId(cur_);
    auto old = std::make_shared<Row>();
    bool stored = false;
    bool endedByHandler = false;
    try {
        beforePost(*this);
        endedByHandler = !isEditing();
    } catch (...) {
        restore(std::move(before), false);
        throw;
    }
    // A handler that ended the edit itself wrote nothing: the caller must not
    // count the row as saved.
    if (endedByHandler)
        throw Abort("a mentés előtti szabály lezárta a szerkesztést, semmi sem íródott.");
    try {
        // doPost is to call the function back once the row is written. The new content, the end of
        // the edit and afterPost all happen inside that call, so a failing afterPost passes
        // through doPost before it reaches the catch below.
        PostRequest request{inserting, rows_[size_t(cur_)], editOld_, changed_, edit_, {}};
        doPost(request, [&] {
            Row &r = rows_[size_t(cur_)];
            // The old content moves into old, which the undo step shares. It takes the calculated
            // values along, so ensureCalc works them out anew from the saved ones.
            takeContent(*old, r);
            r.vals.reset(new QVariant[size_t(dataFieldCount_)]);
            for (int i = 0; i < dataFieldCount_; ++i)
                r.vals[size_t(i)] = request.values[size_t(i)];
            r.origin = std::move(request.origin);
            stored = true;
            clearEditBuffer();
            state_ = DatasetState::Browse;
            notifyState();
            notifyReset();
            notifyData(nullptr);
            afterPost(*this);
        });
        // A doPost that returns without calling back counts as a failure, and the user stays in
        // the edit.
        if (!stored)
            throw DbError(QStringLiteral("A sor mentése nem fejeződött be!"));
    } catch (...) {
        if (stored) {
            const int row = findRow(id, before.cur);
            if (row < 0)
                throw;   // a handler read the rows again: nothing of ours is left
            // The row had already taken its new content, so the old one goes back in before
            // restore reopens the edit with the typed values.
            takeContent(rows_[size_t(row)], *old);
            before.cur = row;
        }
        restore(std::move(before), stored);
        throw;
    }
    // typed comes from the snapshot made before beforePost, so after a rollback the user sees the
    // values as they stood then, without what that handler added.
    keepForRollback([self = QPointer<Dataset>(this), id, old, typed = std::move(before.edit),
                     changed = std::move(before.changed), inserting] {
        if (self)
            self->undoPost(id, old, typed, changed, inserting);
    });
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    checkNotWalking();
    Saved before = save();
    beforeCancel(*this);
    const int at = cur_;
    std::unique_ptr<Row> dropped;
    try {
        if (state_ == DatasetState::Insert) {
            // The row is kept aside until afterCancel has run, because a failure there puts it
            // back into the list.
            dropped = std::make_unique<Row>(std::move(rows_[size_t(at)]));
            rows_.erase(rows_.begin() + at);
            // After an append to 10 rows from index 3, the blank row stood at 10 and the cancel
            // returns to 3. If that row is gone, the position is kept or drawn back to the last
            // row.
            const int from = insertedFrom_ ? findRow(insertedFrom_, at) : -1;
            if (from >= 0)
                cur_ = from;
            else if (cur_ >= int(rows_.size()))
                cur_ = int(rows_.size()) - 1;
        }
        clearEditBuffer();
        state_ = DatasetState::Browse;
        if (rows_.empty())
            setBofEof(true, true);
        notifyReset();
        notifyState();
        notifyRow();
        afterCancel(*this);
    } catch (...) {
        if (dropped)
            rows_.insert(rows_.begin() + std::min(at, int(rows_.size())), std::move(*dropped));
        restore(std::move(before), bool(dropped));
        throw;
    }
}

void Dataset::remove()
{
    checkActive();
    // A row still being inserted has not been stored, so there is nothing for doDelete to do.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    checkNotWalking();
    if (rows_.empty())
        throw DbError(QStringLiteral("Üres adathalmazból nem lehet törölni!"));
    Saved before = save();
    const int at = cur_;
    auto removed = std::make_shared<Row>();
    bool done = false;
    try {
        beforeDelete(*this);
        fireScroll(beforeScroll);
        // During an edit doDelete gets the values from before the typing, which are those the
        // stored row is known by.
        const std::vector<QVariant> values = state_ == DatasetState::Edit ? editOld_ : rowValues(cur_);
        doDelete(rows_[size_t(cur_)], values, [&] {
            *removed = std::move(rows_[size_t(at)]);
            rows_.erase(rows_.begin() + at);
            done = true;
            // The index stays, so the row after the deleted one becomes current: dropping index 2
            // of 5 leaves 2, dropping the last one, 4, gives 3.
            if (cur_ >= int(rows_.size()))
                cur_ = int(rows_.size()) - 1;
            if (state_ == DatasetState::Edit) {
                clearEditBuffer();
                state_ = DatasetState::Browse;
                notifyState();
            }
            setBofEof(rows_.empty(), rows_.empty());
            notifyReset();
            notifyRow();
            afterDelete(*this);
            fireScroll(afterScroll);
        });
        if (!done)
            throw DbError(QStringLiteral("A sor törlése nem fejeződött be!"));
    } catch (...) {
        // Reached when something failed after the row had left the list, such as an afterDelete
        // handler; the row returns to its place.
        if (done)
            rows_.insert(rows_.begin() + std::min(at, int(rows_.size())), std::move(*removed));
        restore(std::move(before), done);
        throw;
    }
    keepForRollback([self = QPointer<Dataset>(this), removed, at, serial = readSerial_] {
        if (self)
            self->undoRemove(removed, at, serial);
    });
}

void Dataset::undoInsert(quint64 id, quint64 from)
{
    const int at = findRow(id, cur_);
    if (at < 0)
        return;
    // A posted row has vals until undoPost takes them away again, so the undo of a post has to run
    // before that of its insert for the row to go.
    const Row &r = rows_[size_t(at)];
    if (r.vals || r.src >= 0)
        return;   // saved for good meanwhile
    if (editingRow(at)) {
        clearEditBuffer();
        state_ = DatasetState::Browse;
    }
    const bool wasCurrent = cur_ == at;
    rows_.erase(rows_.begin() + at);
    // When the inserted row was current, the way back leads to the row the insert started from.
    // When another row was current, it keeps its place: with the row at 2 dropped, 5 becomes 4.
    const int back = wasCurrent && from ? findRow(from, at) : -1;
    if (back >= 0)
        cur_ = back;
    else if (cur_ > at || cur_ >= int(rows_.size()))
        --cur_;
    setBofEof(cur_ <= 0, rows_.empty());
    notifyAll();
}

void Dataset::undoPost(quint64 id, const std::shared_ptr<Row> &old, const std::vector<QVariant> &typed,
                       const std::vector<bool> &changed, bool inserting)
{
    const int at = findRow(id, cur_);
    if (at < 0)
        return;
    takeContent(rows_[size_t(at)], *old);
    // Back to editing with the typed values, unless another edit is open.
    if (!isEditing() && !walking_ && typed.size() == size_t(dataFieldCount_)) {
        // The size check above fails when the fields were rebuilt with another number of columns;
        // the typed values would no longer fit them, and only the content is put back.
        const size_t n = size_t(dataFieldCount_);
        cur_ = at;
        state_ = inserting ? DatasetState::Insert : DatasetState::Edit;
        edit_ = typed;
        changed_ = changed;
        // The reopened values count as typed, as they would after noteTyped.
        typed_ = true;
        // A new row had only nulls before. An edited one has just got its former content back, and
        // that is what its old values are read from.
        editOld_ = inserting ? std::vector<QVariant>(n) : rowValues(at);
        editCalc_.assign(fields_.size() - n, QVariant());
        try {
            if (!editCalc_.empty())
                computeCalc(at, editCalc_.data());
        } catch (...) {
            // The calculated values show again at the next change.
        }
    }
    notifyAll();
}

void Dataset::undoRemove(const std::shared_ptr<Row> &row, int at, quint64 serial)
{
    // After a new reading the list comes from the source again, and putting the removed row in
    // could show it twice.
    if (serial != readSerial_ || !active() || walking_)
        return;
    const int pos = std::min(at, int(rows_.size()));
    rows_.insert(rows_.begin() + pos, std::move(*row));
    // An open edit keeps its row: with the edit at index 3 and the row returning at 1, the edited
    // row is now 4. Otherwise the returned row becomes current.
    if (!isEditing())
        cur_ = pos;
    else if (pos <= cur_)
        ++cur_;
    setBofEof(false, false);
    notifyAll();
}

// Has to go together with a change of state_, which the callers make right after it: valueAt
// indexes these lists for a row that counts as being edited, and they are empty from here on.
void Dataset::clearEditBuffer()
{
    edit_.clear();
    editOld_.clear();
    changed_.clear();
    editCalc_.clear();
    typed_ = false;
}

bool Dataset::mayStartEdit()
{
    // Without a guard any edit may start.
    if (!editGuard)
        return true;
    // Copied: the guard may be replaced while it runs.
    const std::function<bool()> guard = editGuard;
    return guard();
}

void Dataset::noteTyped()
{
    if (isEditing())
        typed_ = true;
}

void Dataset::detach()
{
    // After this the dataset runs none of its handlers, and its signals are blocked. The onChange
    // of single fields is not cleared here.
    for (DatasetEvent *e : {&beforeOpen, &afterOpen, &beforeClose, &afterClose, &beforeInsert, &afterInsert,
                            &onNewRecord, &beforeEdit, &afterEdit, &beforePost, &afterPost, &beforeCancel,
                            &afterCancel, &beforeDelete, &afterDelete, &beforeScroll, &afterScroll, &beforeRefresh,
                            &afterRefresh, &onCalcFields})
        e->clear();
    saveRoutine = {};
    editGuard = {};
    blockSignals(true);
}

void Dataset::checkBrowseMode()
{
    // Called before operations that leave the current row, so that typed values are saved and not
    // lost. During a walk it does nothing, and an open edit stays open.
    if (!isEditing() || walking_)
        return;
    if (!saveRoutine) {
        post();
        return;
    }
    // Copied: the routine may be replaced while it runs.
    const std::function<void()> save = saveRoutine;
    save();
    // A save routine may return without having saved, for instance when the user declined. The
    // edit is then still open, and the caller must not move on over it.
    if (isEditing())
        abortOperation();
}

// ------------------------------------------------------------------- fields

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DbError(QStringLiteral("A(z) %1 mező nem található!").arg(name));
}

Field *Dataset::findField(const QString &name) const { return byName_.value(key(name), nullptr); }

QStringList Dataset::fieldNames() const
{
    QStringList l;
    for (const auto &f : fields_)
        l << f->fieldName();
    return l;
}

Field &Dataset::addCalculatedField(const QString &name, FieldType type, int size)
{
    // Each row's calc array has as many places as there are calculated fields, so one more while
    // rows are loaded would lie past its end.
    if (active())
        throw DbError(QStringLiteral("Számított mező csak zárt adathalmazhoz adható!"));
    auto f = std::make_unique<Field>(*this, name, type, size);
    f->calculated_ = true;
    f->index_ = int(fields_.size());
    Field *p = f.get();
    fields_.push_back(std::move(f));
    byName_.insert(key(name), p);
    return *p;
}

// Declarations are kept by name, the latest one replacing an earlier one, and rebuildFields
// applies them again at each reading. A field that already exists takes them at once. An empty
// label, a width of 0 and a negative required leave the field's own setting alone, while visible
// is taken over in any case.
void Dataset::declareField(const FieldDecl &d)
{
    for (FieldDecl &e : decls_)
        if (key(e.name) == key(d.name)) {
            e = d;
            return;
        }
    decls_.push_back(d);
    if (Field *f = findField(d.name)) {
        if (!d.label.isEmpty())
            f->setDisplayLabel(d.label);
        f->visible = d.visible;
        if (d.width > 0)
            f->displayWidth = d.width;
        if (d.required >= 0)
            f->required = d.required != 0;
    }
}

void Dataset::rebuildFields(const std::vector<ColumnInfo> &cols)
{
    // Field objects of the same name survive a reopen, so that controls and
    // change handlers stay attached to them.
    std::map<QString, std::unique_ptr<Field>> old;
    // Calculated fields are set aside to be added again behind the new columns. A data field whose
    // column no longer comes is destroyed at the end of this method, so a pointer to it must not
    // be kept across a reading.
    std::vector<std::unique_ptr<Field>> calcs;
    for (auto &f : fields_) {
        if (f->calculated_)
            calcs.push_back(std::move(f));
        else
            old.emplace(key(f->name_), std::move(f));
    }
    fields_.clear();
    byName_.clear();
    for (const ColumnInfo &c : cols) {
        std::unique_ptr<Field> f;
        auto it = old.find(key(c.name));
        if (it != old.end() && it->second) {
            f = std::move(it->second);
            old.erase(it);
            f->type_ = c.type;
            f->size_ = c.size;
        } else {
            f = std::make_unique<Field>(*this, c.name, c.type, c.size);
            // Only a new field takes its required flag from the column; one that survives keeps
            // what the program has set.
            f->required = c.notNull;
        }
        f->originColumn = c.originColumn;
        f->inUpdateTable = c.inUpdateTable;
        f->isKey = c.isKey;
        f->sequence = c.sequence;
        f->index_ = int(fields_.size());
        if (byName_.contains(key(c.name))) {
            // A second column of the same name is reachable by position only.
            fields_.push_back(std::move(f));
            continue;
        }
        byName_.insert(key(c.name), f.get());
        fields_.push_back(std::move(f));
    }
    // The border between the two kinds: with 4 columns and 2 calculated fields, index 5 is a
    // calculated one and its value stands at 5 - 4 = 1 in calc and editCalc_.
    dataFieldCount_ = int(fields_.size());
    for (auto &f : calcs) {
        f->index_ = int(fields_.size());
        byName_.insert(key(f->name_), f.get());
        fields_.push_back(std::move(f));
    }
    for (const FieldDecl &d : decls_)
        if (Field *f = findField(d.name)) {
            if (!d.label.isEmpty())
                f->setDisplayLabel(d.label);
            f->visible = d.visible;
            if (d.width > 0)
                f->displayWidth = d.width;
            if (d.required >= 0)
                f->required = d.required != 0;
        }
}

// ------------------------------------------------------------------- values

QVariant Dataset::sourceValue(int, int) const { return {}; }

// Covers data fields only, and reads the stored values even while the row is being edited, which
// lets startEdit take both edit_ and editOld_ from it.
std::vector<QVariant> Dataset::rowValues(int row) const
{
    std::vector<QVariant> v(static_cast<size_t>(dataFieldCount_));
    for (int i = 0; i < dataFieldCount_; ++i)
        v[size_t(i)] = rowValue(row, i);
    return v;
}

QVariant Dataset::valueAt(int row, int field)
{
    if (row < 0 || row >= int(rows_.size()) || field < 0 || field >= int(fields_.size()))
        return {};
    // The row under editing shows its typed values, and the calculated ones that follow from them.
    // An index out of range has given a null above.
    if (editingRow(row))
        return field < dataFieldCount_ ? edit_[size_t(field)] : editCalc_[size_t(field - dataFieldCount_)];
    if (field < dataFieldCount_)
        return rowValue(row, field);
    ensureCalc(row);
    return rows_[size_t(row)].calc[size_t(field - dataFieldCount_)];
}

void Dataset::ensureCalc(int row)
{
    Row &r = rows_[size_t(row)];
    if (r.calc)
        return;
    // calc is set before the handler runs, so asking for another calculated value of this row from
    // within it returns at once and does not start the handler again.
    r.calc.reset(new QVariant[fields_.size() - size_t(dataFieldCount_)]);
    computeCalc(row, r.calc.get());
}

void Dataset::computeCalc(int row, QVariant *target)
{
    if (onCalcFields.empty())
        return;
    // The previous target is saved because calls may nest: a handler that looks up a calculated
    // value of another row comes through here a second time.
    const DatasetState saved = state_;
    const int savedRow = calcRow_;
    QVariant *savedTarget = calcTarget_;
    // Has to be asked before state_ becomes CalcFields, which hides that an edit is open. The -2
    // below then tells currentValueInState to read from edit_.
    const bool fromEdit = editingRow(row);
    state_ = DatasetState::CalcFields;
    calcRow_ = fromEdit ? -2 : row;
    calcTarget_ = target;
    try {
        onCalcFields(*this);
    } catch (...) {
        state_ = saved;
        calcRow_ = savedRow;
        calcTarget_ = savedTarget;
        throw;
    }
    state_ = saved;
    calcRow_ = savedRow;
    calcTarget_ = savedTarget;
}

QVariant Dataset::currentValueInState(const Field &f) const
{
    const int i = f.index_;
    // While onCalcFields runs, fields speak of the row being calculated, not of the current one. A
    // calculated field reads from the target itself, so a handler can build on a value it has just
    // set.
    if (state_ == DatasetState::CalcFields) {
        if (f.calculated_)
            return calcTarget_[i - dataFieldCount_];
        return calcRow_ == -2 ? edit_[size_t(i)] : rowValue(calcRow_, i);
    }
    if (state_ == DatasetState::Inactive || cur_ < 0 || i < 0)
        return {};
    if (editingRow(cur_))
        return i < dataFieldCount_ ? edit_[size_t(i)] : editCalc_[size_t(i - dataFieldCount_)];
    if (i < dataFieldCount_)
        return rowValue(cur_, i);
    // Reading a value may have to fill the row's calc first, though to the caller nothing changes.
    const_cast<Dataset *>(this)->ensureCalc(cur_);
    return rows_[size_t(cur_)].calc[size_t(i - dataFieldCount_)];
}

QVariant Dataset::currentOldValue(const Field &f) const
{
    if (f.calculated_ || cur_ < 0 || state_ == DatasetState::Inactive)
        return {};
    // The value from before the edit, which is null for a new row. Outside an edit the old value
    // and the stored one are the same.
    if (editingRow(cur_))
        return editOld_[size_t(f.index_)];
    return rowValue(cur_, f.index_);
}

void Dataset::assign(Field &f, const QVariant &v)
{
    if (f.calculated_) {
        if (state_ != DatasetState::CalcFields)
            throw DbError(QStringLiteral("A(z) %1 számított mező csak számításkor írható!").arg(f.name_));
        // Goes to the row that computeCalc is working on, without notifications or a changed mark,
        // as calculated values are not saved.
        calcTarget_[f.index_ - dataFieldCount_] = coerce(f.type_, v);
        return;
    }
    if (!editingRow(cur_))
        throw DbError(QStringLiteral("Az adathalmaz nincs szerkesztés alatt!"));
    if (f.readOnly)
        throw DbError(QStringLiteral("A(z) %1 mező nem módosítható!").arg(f.displayLabel()));
    // Converted before anything is touched, so a value the type refuses throws and leaves the row
    // as it was.
    QVariant cv = coerce(f.type_, v);
    // Text longer than the column is cut to its width: the width the column
    // has now (another workstation may have widened it since the rows were
    // read). The cut is logged and told to a watch (ValueCuts.h).
    if (f.size_ > 0 && cv.typeId() == QMetaType::QString) {
        // ColumnWidthOnServer is asked only when the text exceeds the known width. For 12
        // characters in a field of 10, an answer of 20 keeps the text whole and updates size_; an
        // answer of 10 keeps the first 10, and the watch is told 12.
        const QString s = cv.toString();
        if (s.size() > f.size_)
            f.size_ = ColumnWidthOnServer(f);
        if (f.size_ > 0 && s.size() > f.size_) {
            cv = s.left(f.size_);
            ValueCutWatch::note(f, int(s.size()));
        }
    }
    const size_t i = size_t(f.index_);
    // A value the row already has is no change: a rule that sets a column
    // at every save (a matrix, a flag) so writes it only when it differs,
    // and never overwrites another workstation's value with the old one.
    // An audit stamp is always written: the saving user and moment replace
    // whatever another workstation's save put there since the row was read.
    if (!changed_[i] &&
        !(state_ == DatasetState::Edit && sameValue(cv, edit_[i]) && !isAuditStamp(f.originColumn)))
        changed_[i] = true;
    // A mark in changed_ is not taken back: a value set from 5 to 6 and then to 5 again is still
    // written.
    edit_[i] = cv;
    // The calculated values are renewed before onChange, so that its handler already sees those
    // that follow from the new value.
    if (!editCalc_.empty())
        computeCalc(cur_, editCalc_.data());
    if (f.onChange)
        f.onChange(f);
    notifyData(&f);
}

void Dataset::enableControls()
{
    // Only the call that brings the count to 0 signals, so nested pairs refresh the controls once,
    // at the outermost end. A call with the count already at 0 does nothing.
    if (disabled_ > 0 && --disabled_ == 0) {
        emit rowsReset();
        emit stateChanged();
        emit rowChanged();
    }
}

} // namespace zenka::db
