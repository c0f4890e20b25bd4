#pragma once

#include <cstdint>
#include <unordered_map>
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
// costs a string compare per base class). An entry is checked against the object's
// component list each time (their count and the sum of their instance ids, which only grow,
// so any change to the list shows) and found again when it changed.
class InterfaceNodes {
public:
    static InterfaceNodes& Of(Application& app);

    const InterfaceNode& Find(const GameObject& object);
    // Forgets objects not asked about since the last call; the overlay calls it now and then
    // so destroyed objects do not pile up.
    void DropUnused();

private:
    struct Entry {
        InterfaceNode node;
        std::size_t count = 0;
        std::uint64_t idSum = 0;
        bool used = false;
    };
    std::unordered_map<const GameObject*, Entry> entries;
};

}  // namespace engine
