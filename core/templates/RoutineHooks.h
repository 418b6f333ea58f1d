#pragma once
// The hooks of the record routines: ordered lists that a window, its select
// bar, a detail list or the template itself add to, so that no one overwrites
// what another added. Each kind combines its entries in its own way:
//
//   hooks::AllOf     conditions that must all hold (canEdit, saveChecks)
//   hooks::AnyOf     conditions one of which is enough (pendingElsewhere)
//   hooks::Steps     steps that all run in order (beforeSave, afterSave, ...)
//   hooks::Handlers  handlers of an error; the first that handles it ends it
//   hooks::Around    an action wrapped around the routine (insertAction, ...)
//
// Entries run in the order they were added. An entry with an owner goes when
// the owner is destroyed. An entry that throws is reported through the
// dialogs seam (a deliberate abort is only logged) and never escapes.
#include "platform/ui/UiErrors.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace zenka::hooks {

template <class Fn>
class List {
public:
    // Runs after the entries added before it; with an owner it goes when the
    // owner is destroyed.
    void add(Fn fn, const QObject *owner = nullptr)
    {
        entries_.push_back({std::move(fn), QPointer<const QObject>(owner), owner != nullptr});
    }
    bool empty() const { return live().empty(); }

protected:
    // The live entries in order, copied, so that an entry may add to the list.
    std::vector<Fn> live() const
    {
        std::vector<Fn> out;
        for (const Entry &e : entries_)
            if (!e.owned || e.owner)
                out.push_back(e.fn);
        return out;
    }

private:
    struct Entry {
        Fn fn;
        QPointer<const QObject> owner;
        bool owned = false;
    };
    std::vector<Entry> entries_;
};

// Every entry must give true (none: true). Stops at the first false; an entry
// that throws is reported and counts as false.
class AllOf : public List<std::function<bool()>> {
public:
    bool operator()() const
    {
        for (const auto &f : live()) {
            bool ok = false;
            if (!ui::guarded([&] { ok = f(); }) || !ok)
                return false;
        }
        return true;
    }
};

// One entry giving true is enough (none: false); an entry that throws is
// reported and counts as true (what it guards is then held back).
class AnyOf : public List<std::function<bool()>> {
public:
    bool operator()() const
    {
        for (const auto &f : live()) {
            bool hit = true;
            ui::guarded([&] { hit = f(); });
            if (hit)
                return true;
        }
        return false;
    }
};

// Every entry runs in order; one that throws is reported and the others still
// run. Gives whether all of them ran through.
class Steps : public List<std::function<void()>> {
public:
    bool operator()() const
    {
        bool all = true;
        for (const auto &f : live())
            all = ui::guarded(f) && all;
        return all;
    }
};

// Handlers of an error: each gives true when it told the user itself; the
// first that does ends the search. Gives whether one handled it.
class Handlers : public List<std::function<bool(const std::exception &)>> {
public:
    bool operator()(const std::exception &error) const
    {
        for (const auto &f : live()) {
            bool handled = false;
            ui::guarded([&] { handled = f(error); });
            if (handled)
                return true;
        }
        return false;
    }
};

// An action wrapped around the routine: each entry gets `next`, which runs the
// entries added after it and, at the end, the routine itself. An entry that
// does its work first calls next() after it; one that refuses does not call
// it; one that replaces the routine does its own work instead.
class Around : public List<std::function<void(const std::function<void()> &next)>> {
public:
    // Runs the chain ending in `routine`; an exception is reported.
    void operator()(const std::function<void()> &routine) const
    {
        const auto chain = live();
        std::function<void(std::size_t)> step = [&](std::size_t i) {
            if (i == chain.size())
                routine();
            else
                chain[i]([&step, i] { step(i + 1); });
        };
        ui::guarded([&] { step(0); });
    }
};

} // namespace zenka::hooks
