/*
 * Builds rows of PostgreSQL's COPY text by appending values to one byte string. Every value first
 * passes through separate, which writes the tab between two values, and endRow closes the line so
 * that the next value starts a fresh row. Missing texts and dates take the path of addNull, so
 * null is written in one place.
 */
#include "platform/db/CopyData.h"

#include <charconv>

namespace zenka::db {

namespace {
// The characters the text format escapes.
bool needsEscape(char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; }
} // namespace

void CopyData::separate()
{
    // rowStarted_ is false until a row has its first value, so three values get two tabs.
    if (rowStarted_)
        data_ += '\t';
    rowStarted_ = true;
}

CopyData &CopyData::addNull()
{
    separate();
    data_.append("\\N", 2);
    return *this;
}

CopyData &CopyData::add(int value)
{
    separate();
    // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room here.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    data_.append(digits, size_t(end - digits));
    return *this;
}

CopyData &CopyData::add(const QString &text)
{
    if (text.isNull())
        return addNull();
    separate();
    // Encoded straight into the rows; most texts have nothing to escape.
    const size_t start = data_.size();
    // requiredSpace is an upper bound; the string is cut back below to what the encoder really
    // wrote.
    data_.resize(start + size_t(utf8_.requiredSpace(text.size())));
    char *end = utf8_.appendToBuffer(data_.data() + start, text);
    data_.resize(size_t(end - data_.data()));
    size_t first = start;
    while (first < data_.size() && !needsEscape(data_[first]))
        ++first;
    if (first == data_.size())
        return *this;
    // A text that reads \N leaves here as \\N, so the server takes it for text and not for a null.
    const std::string rest = data_.substr(first);
    data_.resize(first);
    for (const char c : rest) {
        switch (c) {
        case '\\': data_.append("\\\\", 2); break;
        case '\t': data_.append("\\t", 2); break;
        case '\n': data_.append("\\n", 2); break;
        case '\r': data_.append("\\r", 2); break;
        default: data_ += c;
        }
    }
    return *this;
}

CopyData &CopyData::add(const QDate &date)
{
    if (!date.isValid())
        return addNull();
    separate();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) {
        data_ += date.toString(Qt::ISODate).toStdString();
        return *this;
    }
    // yyyy-MM-dd
    const char text[10] = {char('0' + y / 1000), char('0' + y / 100 % 10), char('0' + y / 10 % 10),
                           char('0' + y % 10),   '-',                      char('0' + m / 10),
                           char('0' + m % 10),   '-',                      char('0' + d / 10),
                           char('0' + d % 10)};
    data_.append(text, sizeof text);
    return *this;
}

void CopyData::endRow()
{
    data_ += '\n';
    rowStarted_ = false;
    ++rows_;
}

} // namespace zenka::db
