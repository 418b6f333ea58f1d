#pragma once
// Purges the program's own download cache before the version check, so that
// a stale copy of the version file is never read. (There is no system browser
// cache to clear here; the downloads keep their cache in this folder.)
#include <QString>
#include <functional>

namespace zenka {

class TDeleteIECache {
public:
    bool Delete = true;
    // Called for each entry (its path) before it is deleted.
    std::function<void(TDeleteIECache &, const QString &)> OnDeleteFile;
    // The cache folder; by default the program's download cache.
    QString folder = defaultFolder();

    void Execute();
    static QString defaultFolder();
};

} // namespace zenka
