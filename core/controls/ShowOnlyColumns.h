#pragma once
// A list dataset whose grids show only some of its columns, with their
// captions, at every open: the pick lists over `select *` queries whose other
// columns serve the window's own rules.
#include <QStringList>

namespace zenka {

namespace db {
class Dataset;
}

// `captions` holds one caption for each of `fields`.
void ShowOnlyColumns(db::Dataset &list, const QStringList &fields, const QStringList &captions);

} // namespace zenka
