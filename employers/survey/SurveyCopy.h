#pragma once
// Copying the item lists of one workplace survey to another: every row of
// the source's psychological items, chemicals and protective equipment,
// with every column but its key, under the new survey. The caller runs it
// inside the transaction that also saves the new survey, so a failure
// leaves no partial copy.
#include <QString>
#include <functional>

namespace zenka {

namespace db {
class Connection;
class Dataset;
}

// The survey columns a copy does not take: the key, partner and site, and
// the audit stamps (a copy is a new row, stamped by the copy).
bool SurveyCopySkips(const QString &column);

// Copies every column of the current row of `from` that `to` has, except
// those `skip` names, into the current (editing) row of `to`.
void CopyRowColumns(const db::Dataset &from, db::Dataset &to, const std::function<bool(const QString &)> &skip);

// `progress(list, done, total)` is told before each list and after each row.
void CopySurveyItems(db::Connection &connection, int sourceKey, int targetKey,
                     const std::function<void(int list, int done, int total)> &progress = {});

} // namespace zenka
