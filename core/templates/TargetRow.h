#pragma once
// The calling window's row that a picker writes its choice into. The caller
// names its dataset, standing on the row it is editing, before it shows the
// picker; a write puts that row into editing unless it is already being
// edited or inserted, sets the fields (a text longer than its column is cut
// to the column's width) and leaves the row unposted: the caller saves it
// with its own save command.
#include "platform/db/Dataset.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace zenka {

class TargetRow {
public:
    void setDataset(db::Dataset *dataset) { dataset_ = dataset; }
    // A write into an open empty list starts a new row there (the caller's
    // insert rules stamp it) instead of writing nothing.
    bool insertsIntoEmptyList = false;
    db::Dataset *dataset() const { return dataset_; }

    // The field's current text ("" when there is no row to read).
    QString text(const QString &field) const;
    // The field's width in characters (0: unbounded or no row).
    int width(const QString &field) const;

    // Writes the values into the row; false (writing nothing) when no open
    // dataset with a row is named (unless insertsIntoEmptyList) or the row
    // cannot be edited (its error is shown, or its window's edit guard
    // refused the edit as it refuses typing).
    bool write(const std::vector<std::pair<QString, QVariant>> &values) const;

private:
    db::Dataset *row() const;
    QPointer<db::Dataset> dataset_;
};

} // namespace zenka
