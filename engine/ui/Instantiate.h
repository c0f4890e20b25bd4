#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;
class GameObject;

// Originals and their copies during one Instantiate, so a copy's references that pointed into
// the copied objects point into the copy instead. References to anything outside stay as
// they were.
class CopyMap {
public:
    void Add(const Object& original, Object& copy) { pairs.emplace_back(&original, &copy); }

    template <class T>
    T* Map(T* original) const {
        for (const auto& [from, to] : pairs)
            if (from == original) return dynamic_cast<T*>(to);
        return original;
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs;
};

// A component that knows how to be copied: its authored fields go to a new component of its
// type on the target object. State that only running builds up is not copied.
class Copyable {
public:
    virtual ~Copyable() = default;
    virtual Component& CopyTo(GameObject& target) const = 0;
    // Called on the copy once the whole tree is copied.
    virtual void RemapReferences(const CopyMap& map) {}
};

// Copies an object and its children, with every Copyable component, under `parent` (null: a
// root of the original's scene). The copies are created only when the whole tree is there and
// its references are remapped, so their Awake sees a complete copy. A component that cannot be
// copied is left out, with a warning.
GameObject& Instantiate(const GameObject& original, GameObject* parent);

}  // namespace engine
