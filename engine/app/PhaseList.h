#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// One part of the frame that several layers take part in (the pointer events, the drawing):
// an ordered list of systems, each added with a priority by the layer that owns it.
class PhaseList {  // systems run in ascending priority; equal priorities in order added
public:
    class Registration;  // move-only; removes its system when destroyed (or Reset())

    PhaseList();
    ~PhaseList();
    PhaseList(const PhaseList&) = delete;
    PhaseList& operator=(const PhaseList&) = delete;

    // A system added while the list runs first runs in the next run.
    [[nodiscard]] Registration Add(int priority, std::function<void()> system);
    // A system removed while the list runs is not called again, not even later in this run.
    void Run();  // safe when a system adds or removes systems while running
    std::size_t Count() const;

private:
    struct Entry {
        int priority;
        std::uint64_t id;
        std::function<void()> system;
        bool removed = false;
    };
    // Shared with the registrations, so one that outlives its list removes nothing.
    struct Systems {
        std::vector<Entry> entries;  // in running order; never reordered during a run
        std::vector<Entry> added;    // while running
        std::uint64_t nextId = 1;
        int running = 0;
        bool anyRemoved = false;
        void Insert(Entry entry);
        void Remove(std::uint64_t id);
        void ApplyChanges();
    };
    std::shared_ptr<Systems> systems;
};

class PhaseList::Registration {
public:
    Registration() = default;
    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Reset(); }

    void Reset();

private:
    friend class PhaseList;
    Registration(std::weak_ptr<Systems> list, std::uint64_t id) : list(std::move(list)), id(id) {}

    std::weak_ptr<Systems> list;
    std::uint64_t id = 0;
};

// The layers' priorities. The interface takes the pointer before the world does; the world
// is drawn first and the overlay last, over it.
namespace phase {
constexpr int kInterface = 0, kWorld = 100, kOverlay = 200;
}

}  // namespace engine
