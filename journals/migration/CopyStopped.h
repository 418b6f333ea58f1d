#pragma once
// The error that ends a copy from the older edition where it stands: a map
// or old table that cannot be read, a selection on a field the old table
// lacks, a pair that the owner step cannot copy. Its text is the Hungarian
// message for the user; the unit in progress is rolled back.
#include <QString>
#include <stdexcept>

namespace zenka {

class CopyStopped : public std::runtime_error {
public:
    explicit CopyStopped(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace zenka
