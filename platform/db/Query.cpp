#include "platform/db/Query.h"

#include "platform/db/SqlParams.h"

namespace zenka::db {

namespace {
QString quoteIdent(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}
} // namespace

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

std::vector<QVariant> Query::paramValues() const
{
    std::vector<QVariant> v;
    v.reserve(params_.size());
    for (const Param &p : params_)
        v.push_back(p.value);
    return v;
}

int Query::execSql()
{
    syncParams();
    std::vector<QByteArray> vals;
    std::vector<bool> nulls;
    for (const Param &p : params_) {
        const bool n = p.value.isNull() || !p.value.isValid();
        nulls.push_back(n);
        vals.push_back(n ? QByteArray() : toServerText(p.value));
    }
    ResultPtr r = conn().exec(parsedText_, vals, nulls);
    return std::atoi(PQcmdTuples(r.get()));
}

// ------------------------------------------------------------------ reading

std::vector<Dataset::ColumnInfo> Query::doOpen()
{
    syncParams();
    std::vector<QByteArray> vals;
    std::vector<bool> nulls;
    vals.reserve(params_.size());
    for (const Param &p : params_) {
        const bool n = p.value.isNull() || !p.value.isValid();
        nulls.push_back(n);
        vals.push_back(n ? QByteArray() : toServerText(p.value));
    }
    result_ = conn().exec(parsedText_, vals, nulls);
    PGresult *r = result_.get();
    const int ncols = PQnfields(r);
    const int nrows = PQntuples(r);

    std::shared_ptr<const TableMeta> meta;
    if (!updateTable.isEmpty()) {
        meta = conn().tableMeta(updateTable);
    } else {
        for (int c = 0; c < ncols && !meta; ++c)
            if (PQftable(r, c) != InvalidOid)
                meta = conn().tableMeta(PQftable(r, c));
    }
    tableName_ = meta ? meta->name : updateTable;

    std::vector<ColumnInfo> cols(static_cast<size_t>(ncols));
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

void Query::doClose() { result_.reset(); }

QVariant Query::sourceValue(int src, int column) const
{
    PGresult *r = result_.get();
    if (PQgetisnull(r, src, column))
        return {};
    return fromServerText(colTypes_[size_t(column)], PQgetvalue(r, src, column), PQgetlength(r, src, column));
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

void Query::doInitNewRow(std::vector<QVariant> &values)
{
    if (readOnly || tableName_.isEmpty())
        return;
    // A new row knows its key before it is saved: the serial's next value.
    for (int i = 0; i < int(values.size()); ++i) {
        const Field &f = fieldAt(i);
        if (f.inUpdateTable && f.isKey && !f.sequence.isEmpty()) {
            ResultPtr r = conn().exec(QStringLiteral("SELECT nextval($1::regclass)"), {QVariant(f.sequence)});
            values[size_t(i)] = coerce(f.dataType(), QString::fromLatin1(PQgetvalue(r.get(), 0, 0)));
        }
    }
}

void Query::whereClause(const std::vector<QVariant> &values, QString &sql, std::vector<QVariant> &params,
                        std::vector<Oid> &types, bool &unique) const
{
    QStringList conds;
    bool byKey = updateMode == UpdateMode::WhereKey;
    if (byKey) {
        for (int i = 0; i < int(values.size()); ++i)
            if (fieldAt(i).inUpdateTable && fieldAt(i).isKey) {
                const QVariant &v = values[size_t(i)];
                params.push_back(v);
                types.push_back(colOids_[size_t(i)]);
                conds << QStringLiteral("%1 = $%2").arg(quoteIdent(fieldAt(i).originColumn)).arg(params.size());
            }
        byKey = !conds.isEmpty();
    }
    if (!byKey) {
        // All original column values, null-safe.
        for (int i = 0; i < int(values.size()); ++i) {
            const Field &f = fieldAt(i);
            if (!f.inUpdateTable || f.dataType() == FieldType::Blob)
                continue;
            params.push_back(values[size_t(i)]);
            types.push_back(colOids_[size_t(i)]);
            conds << QStringLiteral("%1 IS NOT DISTINCT FROM $%2").arg(quoteIdent(f.originColumn)).arg(params.size());
        }
    }
    unique = byKey && keyFields.isEmpty();
    sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
}

ResultPtr Query::writeOneRow(const QString &sql, const std::vector<QVariant> &params, const std::vector<Oid> &types,
                             bool unique)
{
    Connection &c = conn();
    std::vector<QByteArray> vals;
    std::vector<bool> nulls;
    for (const QVariant &v : params) {
        const bool n = v.isNull() || !v.isValid();
        nulls.push_back(n);
        vals.push_back(n ? QByteArray() : toServerText(v));
    }
    // A write that could touch several rows runs in a transaction of its own
    // (outside an explicit one) so that it can be undone.
    const bool own = !unique && !c.inTransaction();
    if (own)
        c.execScript(QStringLiteral("BEGIN"));
    ResultPtr r;
    try {
        r = c.exec(sql.toUtf8(), vals, nulls, &types);
        const int n = std::atoi(PQcmdTuples(r.get()));
        if (n != 1) {
            if (own)
                c.execScript(QStringLiteral("ROLLBACK"));
            throw DbError(n == 0 ? QStringLiteral("A sort időközben módosították vagy törölték, a művelet nem hajtható végre!")
                                 : QStringLiteral("A művelet %1 sort érintett volna, ezért nem hajtható végre!").arg(n),
                          QStringLiteral("ZN001"));
        }
        if (own)
            c.execScript(QStringLiteral("COMMIT"));
    } catch (const DbError &e) {
        if (own && e.sqlState != QLatin1String("ZN001"))
            c.execScript(QStringLiteral("ROLLBACK"));
        throw;
    }
    return r;
}

void Query::doPost(bool inserting, const std::vector<QVariant> &oldValues, std::vector<QVariant> &values,
                   const std::vector<bool> &changed)
{
    checkWritable();
    QString sql;
    std::vector<QVariant> params;
    std::vector<Oid> types;
    bool unique = true;
    if (inserting) {
        QStringList cols, marks;
        for (int i = 0; i < int(values.size()); ++i)
            if (fieldAt(i).inUpdateTable && changed[size_t(i)]) {
                params.push_back(values[size_t(i)]);
                types.push_back(colOids_[size_t(i)]);
                cols << quoteIdent(fieldAt(i).originColumn);
                marks << QStringLiteral("$%1").arg(params.size());
            }
        sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(tableName_))
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoteIdent(tableName_), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (int i = 0; i < int(values.size()); ++i)
            if (fieldAt(i).inUpdateTable && changed[size_t(i)]) {
                params.push_back(values[size_t(i)]);
                types.push_back(colOids_[size_t(i)]);
                sets << QStringLiteral("%1 = $%2").arg(quoteIdent(fieldAt(i).originColumn)).arg(params.size());
            }
        if (sets.isEmpty())
            return;
        sql = QStringLiteral("UPDATE %1 SET %2").arg(quoteIdent(tableName_), sets.join(QLatin1Char(',')));
        whereClause(oldValues, sql, params, types, unique);
    }
    sql += QStringLiteral(" RETURNING *");
    ResultPtr r = writeOneRow(sql, params, types, unique);
    // Take back what the server stored (defaults, triggers).
    PGresult *res = r.get();
    for (int c = 0; c < PQnfields(res); ++c) {
        const QString name = QString::fromUtf8(PQfname(res, c));
        for (int i = 0; i < int(values.size()); ++i) {
            const Field &f = fieldAt(i);
            if (f.inUpdateTable && f.originColumn == name) {
                values[size_t(i)] = PQgetisnull(res, 0, c)
                                        ? QVariant()
                                        : fromServerText(f.dataType(), PQgetvalue(res, 0, c), PQgetlength(res, 0, c));
            }
        }
    }
}

void Query::doDelete(const std::vector<QVariant> &values)
{
    checkWritable();
    QString sql = QStringLiteral("DELETE FROM %1").arg(quoteIdent(tableName_));
    std::vector<QVariant> params;
    std::vector<Oid> types;
    bool unique = true;
    whereClause(values, sql, params, types, unique);
    writeOneRow(sql, params, types, unique);
}

} // namespace zenka::db
