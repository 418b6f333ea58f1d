#include "platform/db/DbError.h"

namespace zenka::db {

DbError::DbError(const QString &message, const QString &state)
    : std::runtime_error(message.toStdString()), sqlState(state), primary(message), message_(message)
{
}

QString errorText(const std::exception &e)
{
    if (auto *d = dynamic_cast<const DbError *>(&e))
        return d->message();
    return QString::fromUtf8(e.what());
}

} // namespace zenka::db
