#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// A scene object: a Transform and a list of components, owned by its Scene.
class GameObject : public Object {
public:
    explicit GameObject(Scene& scene);
    ~GameObject() override;

    Transform& transform() { return transformPart; }
    const Transform& transform() const { return transformPart; }
    Scene& scene() const { return *ownerScene; }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const { return activeInTree; }
    // Deactivating disables the enabled components and ends all their routines; activating
    // creates components that were never created, enables them and queues their first frame.
    void SetActive(bool value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), Component::HooksOverriddenBy<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : componentList)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : componentList)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) found.push_back(t);
        return found;
    }

    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transformPart.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    // Taken anew whenever a component joins or leaves the list, and never the same for two
    // lists, even of two objects one after the other at one address: what remembers an
    // object's components compares it instead of walking them.
    std::uint64_t componentsStamp() const { return componentStamp; }

    // Called by Transform when the parent changes: the active state may change with it.
    void OnParentChanged();

private:
    friend class Application;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend void MarkSeen(GameObject& object);
    friend bool WasSeen(const GameObject& object);

    void Attach(std::unique_ptr<Component> component, unsigned char hooks);
    void RefreshActiveInHierarchy();
    void ComponentsChanged();

    Scene* ownerScene;
    Transform transformPart;
    std::vector<std::unique_ptr<Component>> componentList;
    std::uint64_t componentStamp = 0;
    // One more than the last frame a renderer drew this object or something under it in.
    std::uint64_t seenMark = 0;
    bool activeFlag = true;
    bool activeInTree = true;
    bool destroyPending = false;
    bool tornDown = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine
