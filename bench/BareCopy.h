#pragma once
// The bare side of the copy benchmarks: the copy steps of the older
// edition's migration over the same old rows and map pairs, with hand-made
// libpq statements (INSERT ... RETURNING the key, under a savepoint inside a
// transaction), or gathered for one COPY per table.
#include "journals/migration/CopyEmployeeRecords.h"
#include "platform/db/Values.h"
#include "tests/support/OldEditionFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <libpq-fe.h>
#include <map>

namespace zenka::bench {

[[noreturn]] inline void die(const QString &what);

// The program folder of the copy benchmarks under `root`: the schema scripts
// in SQL/ and the fixture's field maps in Import/. Returns its path (with the
// closing slash).
inline QString programFolderWithMaps(const QString &root)
{
    const QString programDir = root + "/program/";
    QDir().mkpath(programDir + "SQL");
    for (const QString &f : QDir(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL")).entryList(QDir::Files))
        QFile::copy(QStringLiteral(ZENKA_SOURCE_DIR "/schema/SQL/") + f, programDir + "SQL/" + f);
    QString error;
    if (!test::writeImportMaps(programDir, &error))
        die(error);
    return programDir;
}

[[noreturn]] inline void die(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

inline PGresult *checked(PGresult *r)
{
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_COPY_IN)
        die(QString::fromUtf8(PQresultErrorMessage(r)));
    return r;
}
inline void run(PGconn *pg, const char *sql) { PQclear(checked(PQexec(pg, sql))); }

// The target's table: the data module's dataset name without "ZQuery", in lower case.
inline QString tableOf(const CopyStep &step) { return step.target.mid(6).toLower(); }

// The bare side: the same steps, the same map pairs, hand-made statements.
class BareCopy {
public:
    BareCopy(PGconn *pg, OldDatabase &old, bool copyMode) : pg_(pg), old_(old), copy_(copyMode) {}

    // The whole migration's rules, written by hand: columns a table's rows
    // get besides the map's, whether a row is kept (by its column values),
    // and what runs after a row of a step that has an afterSave.
    std::function<void(const QString &table, QStringList &columns, std::vector<QByteArray> &text)> perRow;
    std::function<bool(const QString &table, const QStringList &columns, const std::vector<QByteArray> &text)> keep;
    std::function<void(const CopyKeys &keys)> afterRow;

    // Rows of one step with its lower steps.
    int copyStep(const CopyStep &s, const CopyKeys &keys) { return step(s, keys); }

    int employee(const CopyKeys &keys)
    {
        int rows = 0;
        for (const CopyStep &s : employeeRecordSteps())
            rows += step(s, keys);
        return rows;
    }
    // COPY mode: the lines gathered per table, loaded parents first.
    void flush()
    {
        run(pg_, "BEGIN");
        for (const QString &table : order_) {
            const Lines &l = lines_[table];
            const QByteArray sql = QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, l.columns.join(',')).toUtf8();
            PQclear(checked(PQexec(pg_, sql.constData())));
            PQputCopyData(pg_, l.data.constData(), int(l.data.size()));
            PQputCopyEnd(pg_, nullptr);
            PQclear(checked(PQgetResult(pg_)));
        }
        run(pg_, "COMMIT");
        lines_.clear();
        order_.clear();
    }

private:
    struct Lines {
        QStringList columns;
        QByteArray data;
    };

    const FieldMap &mapOf(const QString &name)
    {
        auto it = maps_.find(name);
        if (it == maps_.end())
            it = maps_.emplace(name, FieldMap::load(name)).first;
        return it->second;
    }

    int step(const CopyStep &s, const CopyKeys &keys)
    {
        OldTable &old = old_.table(s.oldTable);
        const FieldMap &map = mapOf(s.map);
        const std::vector<int> rows = selectedRows(old, s, keys);
        const QString table = tableOf(s);
        int copied = 0;
        for (int r : rows) {
            QStringList columns;
            std::vector<QByteArray> text;
            for (const FieldMap::Pair &p : map.pairs()) {
                const int f = p.separated ? old.fieldIndex(p.oldName) : -1;
                if (f < 0)
                    continue;
                const QVariant v = old.value(r, f);
                if (v.isNull())
                    continue;
                columns << p.newName;
                text.push_back(db::toServerText(v));
            }
            for (const KeyBinding &b : s.stamps) {
                const qsizetype at = columns.indexOf(b.column);
                const QByteArray value = db::toServerText(keys.value(b.key));
                if (at >= 0)
                    text[size_t(at)] = value;
                else {
                    columns << b.column;
                    text.push_back(value);
                }
            }
            if (perRow)
                perRow(table, columns, text);
            if (keep && !keep(table, columns, text))
                continue;
            if (s.ownerRow) {
                owner(columns, text);
                ++copied;
                continue;
            }
            const bool below = !s.lower.empty() || s.afterSave;
            if (s.rowUnit) {
                run(pg_, units_ == 0 && !inUnit ? "BEGIN ISOLATION LEVEL SERIALIZABLE" : "SAVEPOINT u");
                ++units_;
            }
            QVariant newKey;
            const int oldKey = below ? old.fieldIndex(s.oldKey) : -1;
            if (copy_) {
                if (oldKey >= 0) {
                    newKey = old.value(r, oldKey);
                    columns << s.newKey;
                    text.push_back(db::toServerText(newKey));
                }
                addLine(table, columns, text);
            } else {
                newKey = insert(table, columns, text, !s.newKey.isEmpty() ? s.newKey
                                                       : table == QLatin1String("fixdata_vegyianyag") ? QStringLiteral("vegyianyag_kod")
                                                                                                       : table + "_kod",
                                !inUnit && units_ == 0);
            }
            ++copied;
            if (below) {
                CopyKeys lower = keys;
                lower.insert(s.publishAs + ".old", old.value(r, oldKey));
                lower.insert(s.publishAs + ".new", newKey);
                for (const KeyBinding &b : s.publish)
                    lower.insert(b.key, QString::fromUtf8(text[size_t(columns.indexOf(b.column))]).toInt());
                for (const CopyStep &l : s.lower)
                    copied += step(l, lower);
                if (s.afterSave && afterRow)
                    afterRow(lower);
            }
            if (s.rowUnit) {
                --units_;
                run(pg_, units_ == 0 && !inUnit ? "COMMIT" : "RELEASE SAVEPOINT u");
            }
        }
        return copied;
    }

    // The one owner row: updated, inserted when there is none.
    void owner(const QStringList &columns, const std::vector<QByteArray> &text)
    {
        QStringList sets, marks;
        std::vector<const char *> values;
        for (int i = 0; i < columns.size(); ++i) {
            sets << QStringLiteral("%1=$%2").arg(columns[i]).arg(i + 1);
            marks << QStringLiteral("$%1").arg(i + 1);
            values.push_back(text[size_t(i)].constData());
        }
        const QByteArray update = ("UPDATE tulajdonos SET " + sets.join(',')).toUtf8();
        PGresult *res = checked(PQexecParams(pg_, update.constData(), int(values.size()), nullptr, values.data(),
                                             nullptr, nullptr, 0));
        const bool none = QByteArray(PQcmdTuples(res)) == "0";
        PQclear(res);
        if (none) {
            const QByteArray insert =
                QStringLiteral("INSERT INTO tulajdonos (%1) VALUES (%2)").arg(columns.join(','), marks.join(',')).toUtf8();
            PQclear(checked(PQexecParams(pg_, insert.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                         nullptr, 0)));
        }
    }

    QVariant insert(const QString &table, const QStringList &columns, const std::vector<QByteArray> &text,
                    const QString &key, bool alone)
    {
        QStringList marks;
        std::vector<const char *> values;
        for (int i = 0; i < columns.size(); ++i) {
            marks << QStringLiteral("$%1").arg(i + 1);
            values.push_back(text[size_t(i)].constData());
        }
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                   .arg(table, columns.join(','), marks.join(','), key)
                                   .toUtf8();
        // A row alone is its own transaction, as the copy steps save it.
        run(pg_, alone ? "BEGIN ISOLATION LEVEL SERIALIZABLE" : "SAVEPOINT r");
        PGresult *res = checked(PQexecParams(pg_, sql.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                             nullptr, 0));
        const QVariant newKey = QByteArray(PQgetvalue(res, 0, 0)).toInt();
        PQclear(res);
        run(pg_, alone ? "COMMIT" : "RELEASE SAVEPOINT r");
        return newKey;
    }

    void addLine(const QString &table, const QStringList &columns, const std::vector<QByteArray> &text)
    {
        // Rows of one table may name different columns (nulls left out): one
        // column list per table, a null written as \N.
        auto it = lines_.find(table);
        if (it == lines_.end()) {
            it = lines_.emplace(table, Lines{}).first;
            order_ << table;
        }
        Lines &l = it->second;
        for (const QString &c : columns)
            if (!l.columns.contains(c)) {
                if (!l.data.isEmpty())
                    die("COPY rows differ in their columns: " + table);
                l.columns << c;
            }
        QByteArray line;
        for (int i = 0; i < l.columns.size(); ++i) {
            const qsizetype at = columns.indexOf(l.columns[i]);
            QByteArray v = at < 0 ? QByteArray("\\N") : text[size_t(at)];
            if (at >= 0)
                v.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r");
            line += (i ? "\t" : "") + v;
        }
        l.data += line + '\n';
    }

public:
    // A transaction is open around the rows (an employee's, a unit of the migration).
    bool inUnit = true;

private:
    int units_ = 0;   // row units open now
    PGconn *pg_;
    OldDatabase &old_;
    bool copy_;
    std::map<QString, FieldMap> maps_;
    std::map<QString, Lines> lines_;
    QStringList order_;
};

} // namespace zenka::bench
