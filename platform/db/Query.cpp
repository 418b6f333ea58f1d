#include "platform/db/Query.h"

#include "platform/db/AuditStamps.h"
#include "platform/db/Identifier.h"
#include "platform/db/SqlParams.h"
#include "platform/db/Transaction.h"

namespace zenka::db {

Query::Query(Connection *connection, QObject *parent) : Dataset(parent), conn_(connection) {}

Connection &Query::conn() const
{
    if (!conn_)
        throw DbError(QStringLiteral("Az adathalmazhoz nincs kapcsolat rendelve!"));
    return *conn_;
}

// --------------------------------------------------------------- parameters

void Query::syncParams()
{
    const QString text = sqlText();
    if (parsed_ && text == parsedFrom_)
        return;
    const ParsedSql p = parseNamedParams(text);
    std::vector<Param> next;
    next.reserve(size_t(p.names.size()));
    for (const QString &n : p.names) {
        Param np{n, {}};
        for (const Param &o : params_)
            if (o.name.compare(n, Qt::CaseInsensitive) == 0)
                np.value = o.value;
        next.push_back(np);
    }
    params_ = std::move(next);
    parsedText_ = p.text;
    parsedFrom_ = text;
    parsed_ = true;
}

int Query::paramCount()
{
    syncParams();
    return int(params_.size());
}

Param &Query::paramAt(int i)
{
    syncParams();
    return params_.at(size_t(i));
}

Param *Query::findParam(const QString &name)
{
    syncParams();
    for (Param &p : params_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param &Query::paramByName(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw DbError(QStringLiteral("A(z) %1 paraméter nem található!").arg(name));
}

BoundParams Query::boundParams() const
{
    BoundParams b;
    for (const Param &p : params_)
        b.add(p.value);
    return b;
}

int Query::execSql()
{
    syncParams();
    const BoundParams b = boundParams();
    ResultPtr r = conn().exec(parsedText_, b.values, b.nulls);
    return std::atoi(PQcmdTuples(r.get()));
}

// ------------------------------------------------------------------ reading

std::vector<Dataset::ColumnInfo> Query::doOpen()
{
    syncParams();
    const BoundParams b = boundParams();
    ResultPtr fresh = conn().exec(parsedText_, b.values, b.nulls);
    texts_.clear();
    result_ = std::move(fresh);
    PGresult *r = result_.get();
    const int ncols = PQnfields(r);
    const int nrows = PQntuples(r);

    std::shared_ptr<const TableMeta> meta;
    if (!updateTable.isEmpty()) {
        // A plain table name that a column of the result comes from is that
        // table (its facts are cached by key); any other name is looked up.
        const bool plainName = !updateTable.contains(QLatin1Char('.')) && !updateTable.contains(QLatin1Char('"'));
        for (int c = 0; c < ncols && plainName && !meta; ++c)
            if (const Oid t = PQftable(r, c); t != InvalidOid)
                if (auto m = conn().tableMeta(t); m && m->name == updateTable.toLower())
                    meta = m;
        if (!meta)
            meta = conn().tableMeta(updateTable);
    } else {
        for (int c = 0; c < ncols && !meta; ++c)
            if (PQftable(r, c) != InvalidOid)
                meta = conn().tableMeta(PQftable(r, c));
    }
    tableName_ = meta ? meta->name : updateTable;

    std::vector<ColumnInfo> cols(static_cast<size_t>(ncols));
    texts_.reserve(size_t(ncols));
    colTypes_.resize(size_t(ncols));
    colOids_.resize(size_t(ncols));
    for (int c = 0; c < ncols; ++c) {
        ColumnInfo &ci = cols[size_t(c)];
        ci.name = QString::fromUtf8(PQfname(r, c));
        const Oid t = PQftype(r, c);
        ci.type = fieldTypeOf(t);
        ci.size = fieldSizeOf(t, PQfmod(r, c));
        colTypes_[size_t(c)] = ci.type;
        colOids_[size_t(c)] = t;
        texts_.emplace_back(isTextType(ci.type) ? nrows : 0);
        if (meta && PQftable(r, c) == meta->oid) {
            if (const ColumnMeta *cm = meta->column(PQftablecol(r, c))) {
                ci.originColumn = cm->name;
                ci.inUpdateTable = true;
                ci.notNull = cm->notNull && !cm->hasDefault;
                ci.sequence = cm->sequence;
                ci.isKey = keyFields.isEmpty() ? cm->isKey : keyFields.contains(cm->name, Qt::CaseInsensitive);
            }
        }
    }
    rows_.resize(size_t(nrows));
    for (int i = 0; i < nrows; ++i)
        rows_[size_t(i)].src = i;
    return cols;
}

void Query::doClose()
{
    texts_.clear();
    result_.reset();
}

QVariant Query::sourceValue(int src, int column) const
{
    PGresult *r = result_.get();
    const int len = PQgetlength(r, src, column);
    // A null value has no length: only an empty one needs asking.
    if (len == 0 && PQgetisnull(r, src, column))
        return {};
    const char *t = PQgetvalue(r, src, column);
    const FieldType type = colTypes_[size_t(column)];
    if (isTextType(type))
        return texts_[size_t(column)].value(t, len);
    return fromServerText(type, t, len);
}

QStringList Query::keyFieldNames() const
{
    QStringList keys;
    for (int i = 0; i < fieldCount(); ++i)
        if (fieldAt(i).isKey)
            keys << fieldAt(i).fieldName();
    return keys;
}

// ------------------------------------------------------------------ writing

void Query::checkWritable() const
{
    if (readOnly || tableName_.isEmpty())
        throw DbError(QStringLiteral("Az adathalmaz csak olvasható!"));
}

namespace {
// Types whose values the server cannot compare with "=" (json, xml,
// point) and bytea: their old values are compared as the server's text.
bool comparedAsText(Oid type)
{
    constexpr Oid kBytea = 17, kJson = 114, kXml = 142, kPoint = 600;
    return type == kBytea || type == kJson || type == kXml || type == kPoint;
}
constexpr Oid kText = 25;

// A key column of the update table that the server fills from a sequence.
bool hasSerialKey(const Dataset &d)
{
    for (int i = 0; i < d.fieldCount(); ++i) {
        const Field &f = d.fieldAt(i);
        if (!f.calculated() && f.inUpdateTable && f.isKey && !f.sequence.isEmpty())
            return true;
    }
    return false;
}
} // namespace

void Query::doTakeNewKey(std::vector<QVariant> &values)
{
    if (readOnly || tableName_.isEmpty())
        return;
    for (int i = 0; i < int(values.size()); ++i) {
        const Field &f = fieldAt(i);
        if (f.inUpdateTable && f.isKey && !f.sequence.isEmpty() && values[size_t(i)].isNull()) {
            ResultPtr r = conn().exec(QStringLiteral("SELECT nextval($1::regclass)"), {QVariant(f.sequence)});
            values[size_t(i)] = coerce(f.dataType(), QString::fromLatin1(PQgetvalue(r.get(), 0, 0)));
        }
    }
}

QString Query::bindOld(const Row &row, const std::vector<QVariant> &values, int field, BoundParams &params) const
{
    const Oid type = comparedAsText(colOids_[size_t(field)]) ? kText : colOids_[size_t(field)];
    if (row.origin) {
        // Written by this dataset: the server's answer to that write.
        const auto *res = static_cast<const PGresult *>(row.origin.get());
        const QByteArray column = fieldAt(field).originColumn.toUtf8();
        for (int c = 0; c < PQnfields(res); ++c)
            if (column == PQfname(res, c))
                return params.addServerText(res, 0, c, type);
    } else if (row.src >= 0 && result_) {
        return params.addServerText(result_.get(), row.src, field, type);
    }
    return params.add(values[size_t(field)], type);
}

Query::RowConditions Query::rowConditions(const Row &row, const std::vector<QVariant> &values,
                                          const std::vector<bool> *compared, BoundParams &params) const
{
    RowConditions c;
    bool hasKey = false;
    for (int i = 0; i < int(values.size()); ++i)
        hasKey = hasKey || (fieldAt(i).inUpdateTable && fieldAt(i).isKey);
    // An update names a row that has a key by the key and the compared
    // columns in either mode, so that columns only another workstation
    // changed are not compared; a delete follows the mode.
    const bool byKey = hasKey && (compared || updateMode == UpdateMode::WhereKey);
    // An update of a row without a key (the owner row) is named by the
    // compared columns alone, as a keyed row is besides its key: what other
    // writers changed in other columns refuses nothing. A write must still
    // touch exactly one row.
    const bool comparedOnly = byKey || (!hasKey && compared);
    for (int i = 0; i < int(values.size()); ++i) {
        const Field &f = fieldAt(i);
        if (!f.inUpdateTable)
            continue;
        const QString column = quoteIdentifier(f.originColumn);
        if (byKey && f.isKey) {
            c.key << QStringLiteral("%1 = %2").arg(column, bindOld(row, values, i, params));
            continue;
        }
        if (comparedOnly && !(compared && (*compared)[size_t(i)]))
            continue;
        if (!f.isKey && notCompared.contains(f.originColumn, Qt::CaseInsensitive))
            continue;
        // Old values null-safe.
        const QString compare = comparedAsText(colOids_[size_t(i)]) ? column + QStringLiteral("::text") : column;
        const QString cond = QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(compare, bindOld(row, values, i, params));
        (f.isKey ? c.key : c.values) << cond;
    }
    return c;
}

void Query::whereClause(const Row &row, const std::vector<QVariant> &values, const std::vector<bool> *compared,
                        QString &sql, BoundParams &params) const
{
    const RowConditions c = rowConditions(row, values, compared, params);
    const QStringList conds = c.key + c.values;
    // An update of a row without a key that compares nothing (only stamps
    // or the journal counter changed) names the table's one row; that it
    // touches exactly one is checked.
    if (conds.isEmpty() && compared)
        return;
    if (conds.isEmpty())
        throw DbError(QStringLiteral("A sor nem azonosítható a(z) %1 táblában, a művelet nem hajtható végre!").arg(tableName_),
                      QStringLiteral("ZN002"));
    sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}

DbError Query::noRowUpdated(const Row &row, const std::vector<QVariant> &values, const std::vector<bool> &compared) const
{
    const DbError gone(QStringLiteral("A sort időközben módosították vagy törölték, a művelet nem hajtható végre!"),
                       QStringLiteral("ZN001"));
    BoundParams params;
    const RowConditions c = rowConditions(row, values, &compared, params);
    if (c.values.isEmpty() && c.key.isEmpty())
        return gone;
    // The row by its key: is it there, are the old values still there?
    // Without a key: is a row with all of them there?
    const QString table = quoteIdentifier(tableName_);
    const QString sql = c.key.isEmpty()
                            ? QStringLiteral("SELECT true FROM %1 WHERE %2 LIMIT 1").arg(table, c.values.join(QStringLiteral(" AND ")))
                            : QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                  .arg(c.values.isEmpty() ? QStringLiteral("true") : c.values.join(QStringLiteral(" AND ")),
                                       table, c.key.join(QStringLiteral(" AND ")));
    ResultPtr r = conn().exec(sql.toUtf8(), params.values, params.nulls, &params.types);
    const bool found = PQntuples(r.get()) > 0;
    const bool unchanged = found && QByteArray(PQgetvalue(r.get(), 0, 0)) == "t";
    if (!found && !c.key.isEmpty())
        return DbError(QString::fromUtf8(kDeletedElsewhereText), QString::fromLatin1(kDeletedElsewhere));
    if (unchanged)
        return gone;   // there as it was read: a trigger skipped the write
    return DbError(QString::fromUtf8(kChangedElsewhereText), QString::fromLatin1(kChangedElsewhere));
}

void Query::writeOneRow(const QString &sql, const BoundParams &params, const std::function<void(ResultPtr)> &then,
                        const std::function<DbError()> &noRow, Connection::Reuse reuse)
{
    Connection &c = conn();
    // A step of its own: touching other than one row, or a failing
    // after-handler in `then`, undoes the write.
    Transaction step(c);
    ResultPtr r = c.exec(sql.toUtf8(), params.values, params.nulls, &params.types, reuse);
    const int n = std::atoi(PQcmdTuples(r.get()));
    if (n == 0 && noRow)
        throw noRow();
    if (n != 1)
        throw DbError(n == 0 ? QStringLiteral("A sort időközben módosították vagy törölték, a művelet nem hajtható végre!")
                             : QStringLiteral("A művelet %1 sort érintett volna, ezért nem hajtható végre!").arg(n),
                      QStringLiteral("ZN001"));
    then(r);
    step.commit();
}

void Query::doPost(PostRequest &request, const std::function<void()> &stored)
{
    checkWritable();
    std::vector<QVariant> &values = request.values;
    QString sql;
    BoundParams params;
    QStringList columns, marks;
    std::vector<bool> compared(values.size(), false);
    bool anyChanged = false;
    for (int i = 0; i < int(values.size()); ++i) {
        if (!request.changed[size_t(i)])
            continue;
        anyChanged = true;
        if (!fieldAt(i).inUpdateTable)
            continue;
        columns << quoteIdentifier(fieldAt(i).originColumn);
        marks << params.add(values[size_t(i)], colOids_[size_t(i)]);
    }
    // A new row of a table with a serial key is never empty: its key is
    // the insert's to take, and the rest are the table's defaults.
    const bool defaultsOnly = request.inserting && columns.isEmpty() && !anyChanged && hasSerialKey(*this);
    if (columns.isEmpty() && !defaultsOnly) {
        if (!request.inserting && !anyChanged) {
            // Nothing was changed: nothing to write.
            request.origin = request.row.origin;
            stored();
            return;
        }
        throw DbError(anyChanged ? QStringLiteral("A mentendő adatok egyike sem tartozik a(z) %1 táblához, a mentés nem "
                                                  "hajtható végre!")
                                       .arg(tableName_)
                                 : QStringLiteral("Az új sor üres, a mentés nem hajtható végre!"),
                      QStringLiteral("ZN003"));
    }
    if (defaultsOnly) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(tableName_));
    } else if (request.inserting) {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(tableName_), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (int i = 0; i < int(columns.size()); ++i)
            sets << columns[i] + QStringLiteral(" = ") + marks[i];
        sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteIdentifier(tableName_), sets.join(QLatin1Char(',')));
        // Besides the key, the old values of every column the update sets
        // (also those a before-post rule set) but the audit stamps: another
        // workstation's change of one of them leaves no row to update.
        for (int i = 0; i < int(values.size()); ++i)
            compared[size_t(i)] = request.changed[size_t(i)] && !isAuditStamp(fieldAt(i).originColumn);
        whereClause(request.row, request.oldValues, &compared, sql, params);
    }
    sql += QStringLiteral(" RETURNING *");
    std::function<DbError()> noRow;
    if (!request.inserting)
        noRow = [&] { return noRowUpdated(request.row, request.oldValues, compared); };
    writeOneRow(sql, params, [&](ResultPtr r) {
        // Take back what the server stored (defaults, triggers).
        PGresult *res = r.get();
        for (int c = 0; c < PQnfields(res); ++c) {
            const QString name = QString::fromUtf8(PQfname(res, c));
            for (int i = 0; i < int(values.size()); ++i) {
                const Field &f = fieldAt(i);
                if (f.inUpdateTable && f.originColumn == name)
                    values[size_t(i)] = PQgetisnull(res, 0, c)
                                            ? QVariant()
                                            : fromServerText(f.dataType(), PQgetvalue(res, 0, c), PQgetlength(res, 0, c));
            }
        }
        request.origin = std::move(r);
        stored();
    }, noRow, request.inserting ? Connection::Reuse::Often : Connection::Reuse::Once);
}

void Query::doDelete(const Row &row, const std::vector<QVariant> &values, const std::function<void()> &removed)
{
    checkWritable();
    QString sql = QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(tableName_));
    BoundParams params;
    whereClause(row, values, nullptr, sql, params);
    writeOneRow(sql, params, [&](ResultPtr) { removed(); });
}

void Query::keepForRollback(std::function<void()> undo)
{
    if (conn_ && conn_->inTransaction())
        conn_->onRollback(std::move(undo));
}

} // namespace zenka::db
