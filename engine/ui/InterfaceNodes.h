#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Application;
class Canvas;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class RectTransform;
class SafeArea;
class Text;

// The interface components of one object: its graphics in component order, and the first of
// each other kind.
struct InterfaceNode {
    const Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    std::vector<Graphic*> graphics;
    Text* text = nullptr;
    LayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    SafeArea* safeArea = nullptr;
    const RectMask* mask = nullptr;
};

// What each object of a canvas holds, remembered between frames, so walking the hierarchy
// every frame does not ask every object for its components by type (a failed dynamic_cast
// costs a string compare per base class). An entry is checked against the stamp of the
// object's component list each time and found again when it changed.
class InterfaceNodes {
public:
    static InterfaceNodes& Of(Application& app);

    const InterfaceNode& Find(const GameObject& object);
    // Forgets objects not asked about since the last call; the overlay calls it now and then
    // so destroyed objects do not pile up.
    void DropUnused();

private:
    struct Entry {
        const GameObject* object = nullptr;
        InterfaceNode node;
        std::uint64_t componentsStamp = 0;
        bool used = false;
    };
    Entry& EntryOf(const GameObject& object);
    std::size_t Home(const GameObject* object) const;
    void Rehash(std::size_t size);

    // Entries stay where they are: what Find returned holds through later finds, as a walk
    // of the tree holds its parent's node while it finds the children's.
    std::vector<std::unique_ptr<Entry>> entries;
    // Open addressing by object into `entries` (kNone where free), a power of two in size and
    // at most half full: a lookup per object per walk is a good part of an interface frame.
    std::vector<std::uint32_t> table;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
};

}  // namespace engine
