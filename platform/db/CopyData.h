#pragma once
// Rows for a COPY ... FROM STDIN statement in PostgreSQL's text format: one
// line per row, values separated by tabs, null as \N, and the backslash,
// tab, newline and carriage return of a text escaped; copyIn sends them.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringEncoder>
#include <string>

namespace zenka::db {

class Connection;

class CopyData {
public:
    CopyData &addNull();
    CopyData &add(int value);
    CopyData &add(const QString &text);      // a null QString is a null value
    CopyData &add(const QDate &date);        // an invalid date is a null value
    // Ends the current row.
    void endRow();
    // Room for about this many bytes, so that a large COPY grows its buffer once.
    void reserve(qsizetype bytes) { data_.reserve(size_t(bytes)); }

    QByteArray bytes() const { return QByteArray(data_.data(), qsizetype(data_.size())); }
    int rows() const { return rows_; }

private:
    void separate();
    // A plain byte string: its appends are inlined, where a growing
    // QByteArray's are not (the rows of a large COPY are many small appends).
    std::string data_;
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    bool rowStarted_ = false;
    int rows_ = 0;
};

// Runs a COPY ... FROM STDIN statement with its rows in the text format (the
// bytes of a CopyData); the server's refusal of any row throws DbError, and
// the connection is ready for the next statement afterwards.
void copyIn(Connection &connection, const QString &statement, const QByteArray &rows);

} // namespace zenka::db
