#include "platform/db/CopyData.h"

namespace zenka::db {

void CopyData::separate()
{
    if (rowStarted_)
        data_ += '\t';
    rowStarted_ = true;
}

CopyData &CopyData::addNull()
{
    separate();
    data_ += "\\N";
    return *this;
}

CopyData &CopyData::add(int value)
{
    separate();
    data_ += QByteArray::number(value);
    return *this;
}

CopyData &CopyData::add(const QString &text)
{
    if (text.isNull())
        return addNull();
    separate();
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '\\': data_ += "\\\\"; break;
        case '\t': data_ += "\\t"; break;
        case '\n': data_ += "\\n"; break;
        case '\r': data_ += "\\r"; break;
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
    data_ += date.toString(Qt::ISODate).toLatin1();
    return *this;
}

void CopyData::endRow()
{
    data_ += '\n';
    rowStarted_ = false;
    ++rows_;
}

} // namespace zenka::db
