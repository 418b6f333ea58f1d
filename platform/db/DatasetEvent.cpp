/*
 * Keeps the handlers of an event in one list ordered by group and calls them from a copy. Entries
 * are shared between the list and a running call, so the removed flag carries a removal into a
 * call that already has its copy. An explicit removal and the owner's destroyed signal take the
 * same path through the list.
 */
#include "platform/db/DatasetEvent.h"

#include <QPointer>
#include <QVarLengthArray>
#include <algorithm>
#include <vector>

namespace zenka::db {

struct DatasetEvent::Entry {
    DatasetEvent::Handler handler;
    int group = 1;                    // 0: addFirst, 1: add, 2: addLast
    // The address identifies the owner, because Qt clears the QPointer before it emits destroyed.
    const QObject *ownerKey = nullptr;
    QPointer<QObject> owner;          // null once the owner is gone
    QMetaObject::Connection watch;    // the owner's destroyed signal
    bool removed = false;
};

struct DatasetEvent::List {
    std::vector<std::shared_ptr<Entry>> entries;

    void removeOwner(const QObject *owner)
    {
        auto gone = [owner](const std::shared_ptr<Entry> &e) { return e->ownerKey == owner; };
        for (auto &e : entries)
            if (gone(e)) {
                // A call in progress may still hold this entry; the flag makes it skip the
                // handler.
                e->removed = true;
                QObject::disconnect(e->watch);
            }
        entries.erase(std::remove_if(entries.begin(), entries.end(), gone), entries.end());
    }
};

// Without this, an owner that outlives the event would keep a dead connection for each handler.
DatasetEvent::~DatasetEvent()
{
    if (list_)
        for (auto &e : list_->entries)
            QObject::disconnect(e->watch);
}

void DatasetEvent::add(Handler h, const QObject *owner) { insert(1, std::move(h), owner); }
void DatasetEvent::addFirst(Handler h, const QObject *owner) { insert(0, std::move(h), owner); }
void DatasetEvent::addLast(Handler h, const QObject *owner) { insert(2, std::move(h), owner); }

void DatasetEvent::insert(int group, Handler h, const QObject *owner)
{
    if (!h)
        return;
    if (!list_)
        list_ = std::make_shared<List>();
    auto e = std::make_shared<Entry>();
    e->handler = std::move(h);
    e->group = group;
    if (owner) {
        e->ownerKey = owner;
        e->owner = const_cast<QObject *>(owner);
        // Held weakly: a shared pointer in the connection would keep the list and its handlers
        // alive as long as the owner.
        std::weak_ptr<List> list = list_;
        e->watch = QObject::connect(owner, &QObject::destroyed, [list, owner] {
            if (auto l = list.lock())
                l->removeOwner(owner);
        });
    }
    auto &v = list_->entries;
    // Stops at the first higher group, so handlers of one group stay in the order they were added:
    // with groups 0 1 2, a new 1 goes just before the 2.
    const auto at = std::find_if(v.begin(), v.end(), [group](const auto &x) { return x->group > group; });
    v.insert(at, std::move(e));
}

void DatasetEvent::remove(const QObject *owner)
{
    if (list_ && owner)
        list_->removeOwner(owner);
}

void DatasetEvent::clear()
{
    if (!list_)
        return;
    for (auto &e : list_->entries) {
        e->removed = true;
        QObject::disconnect(e->watch);
    }
    list_->entries.clear();
}

bool DatasetEvent::empty() const
{
    if (!list_)
        return true;
    return std::none_of(list_->entries.begin(), list_->entries.end(),
                        [](const auto &e) { return !e->ownerKey || e->owner; });
}

void DatasetEvent::operator()(Dataset &d) const
{
    if (!list_ || list_->entries.empty())
        return;
    // A copy, so that handlers may add and remove handlers of this event.
    const QVarLengthArray<std::shared_ptr<Entry>, 4> run(list_->entries.begin(), list_->entries.end());
    for (const auto &e : run) {
        // Tested just before each handler, since an earlier one may have removed it or destroyed
        // its owner.
        if (e->removed || (e->ownerKey && !e->owner))
            continue;
        e->handler(d);
    }
}

} // namespace zenka::db
