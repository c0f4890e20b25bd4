/*
 * Keeps callbacks sorted by priority and calls them in turn, while letting those callbacks add and
 * remove systems. Outside a run, changes take effect at once; during one, additions wait in a
 * second list and removals of listed systems only set a mark, and the end of the outermost run
 * applies both. A Registration holds a weak link and an id, through which it takes its system out
 * again.
 */
#include "engine/app/PhaseList.h"

#include <algorithm>
#include <utility>

namespace engine {

PhaseList::PhaseList() : systems(std::make_shared<Systems>()) {}

PhaseList::~PhaseList() = default;

PhaseList::Registration PhaseList::Add(int priority, std::function<void()> system) {
    Systems& s = *systems;
    Entry entry{priority, s.nextId++, std::move(system)};
    const std::uint64_t id = entry.id;
    if (s.running > 0) {
        s.added.push_back(std::move(entry));
    } else {
        s.Insert(std::move(entry));
    }
    return Registration(systems, id);
}

void PhaseList::Run() {
    Systems& s = *systems;
    // Until the outermost run ends, entries are only marked: a system being called is never
    // moved or freed under its own call.
    struct RunScope {
        Systems& s;
        explicit RunScope(Systems& s) : s(s) { ++s.running; }
        ~RunScope() {
            // A system may call Run again, so only the outermost scope brings the count back to 0;
            // as a destructor, this also happens when a system throws.
            if (--s.running == 0) s.ApplyChanges();
        }
    } scope(s);
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (!s.entries[i].removed) s.entries[i].system();
}

std::size_t PhaseList::Count() const {
    auto live = [](const Entry& e) { return !e.removed; };
    return static_cast<std::size_t>(
        std::count_if(systems->entries.begin(), systems->entries.end(), live) +
        std::count_if(systems->added.begin(), systems->added.end(), live));
}

// With priorities 0, 100, 100, 200 in the list, a new 100 goes to index 3.
void PhaseList::Systems::Insert(Entry entry) {
    // After every entry of the same priority: equal priorities run in the order added.
    auto at = std::upper_bound(entries.begin(), entries.end(), entry.priority,
                               [](int priority, const Entry& e) { return priority < e.priority; });
    entries.insert(at, std::move(entry));
}

// A system's captures are destroyed only once the lists are whole again: their destructors
// may remove other systems.

void PhaseList::Systems::Remove(std::uint64_t id) {
    auto matches = [id](const Entry& e) { return e.id == id; };
    Entry doomed{};
    // A system still waiting in added has never been called, so it can be erased at once, even
    // during a run.
    if (auto it = std::find_if(added.begin(), added.end(), matches); it != added.end()) {
        doomed = std::move(*it);
        added.erase(it);
        return;
    }
    auto it = std::find_if(entries.begin(), entries.end(), matches);
    if (it == entries.end()) return;
    if (running > 0) {
        it->removed = true;
        anyRemoved = true;
    } else {
        doomed = std::move(*it);
        entries.erase(it);
    }
}

void PhaseList::Systems::ApplyChanges() {
    // Declared first and so destroyed last: the removed systems' captures die after the pending
    // entries are in place.
    std::vector<Entry> doomed;
    if (anyRemoved) {
        std::vector<Entry> kept;
        kept.reserve(entries.size());
        for (Entry& e : entries) (e.removed ? doomed : kept).push_back(std::move(e));
        entries = std::move(kept);
        anyRemoved = false;
    }
    std::vector<Entry> pending = std::move(added);
    added.clear();
    for (Entry& entry : pending) Insert(std::move(entry));
}

// The source's id becomes 0, so its destructor removes nothing.
PhaseList::Registration::Registration(Registration&& other) noexcept
    : list(std::move(other.list)), id(std::exchange(other.id, 0)) {}

PhaseList::Registration& PhaseList::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Reset();
        list = std::move(other.list);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void PhaseList::Registration::Reset() {
    // Ids start at 1, so 0 marks an empty registration and a second Reset does nothing.
    if (id == 0) return;
    if (auto systems = list.lock()) systems->Remove(id);
    list.reset();
    id = 0;
}

}  // namespace engine
