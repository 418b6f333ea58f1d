#pragma once
// One event of a dataset (beforePost, afterScroll, ...): the handlers that
// windows, controllers and the data module add, run in order. A handler with
// an owner goes when the owner is destroyed, so a window bound to a dataset
// that outlives it (one of the data module's) leaves nothing behind.
#include <QObject>
#include <functional>
#include <memory>

namespace zenka::db {

class Dataset;

class DatasetEvent {
public:
    using Handler = std::function<void(Dataset &)>;

    DatasetEvent() = default;
    ~DatasetEvent();
    DatasetEvent(const DatasetEvent &) = delete;
    DatasetEvent &operator=(const DatasetEvent &) = delete;

    // Runs after the handlers added before it. With an owner, the handler is
    // removed when the owner is destroyed; without one it lives with the dataset.
    void add(Handler h, const QObject *owner = nullptr);
    // Runs before every handler added with add() (the open rules of a controller).
    void addFirst(Handler h, const QObject *owner = nullptr);
    // Runs after every handler added with add() (the audit stamps of a save).
    void addLast(Handler h, const QObject *owner = nullptr);
    void remove(const QObject *owner);           // every handler of that owner
    void clear();                                // every handler
    bool empty() const;
    // Runs them in order; a throw stops the rest and propagates. Handlers
    // added while it runs wait for the next time; removed ones are skipped.
    void operator()(Dataset &d) const;

private:
    struct Entry;
    struct List;
    void insert(int group, Handler h, const QObject *owner);
    std::shared_ptr<List> list_;
};

} // namespace zenka::db
