#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Object.h"

namespace engine {

class Application;
class GameObject;
class Transform;

// A behaviour attached to a GameObject. The engine calls the lifecycle hooks below in the
// order the frame (Application::Step) and the lifecycle (Lifecycle.h) lay out; each hook is
// guarded, so an exception escaping one is logged and the frame goes on.
class Component : public Object {
public:
    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Application& application() const;

    bool enabled() const { return enabledFlag; }
    // Disabling calls OnDisable but leaves the component's routines running.
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // The class name of the most derived type, without namespaces ("FuelSystem").
    const std::string& TypeName() const;

    // Runs the routine's first step now. A routine cannot start on an inactive object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    // Creation: once, when the object is first active in a loaded scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // First frame: before the first Update, after every Awake of a freshly loaded scene.
    virtual void Start() {}
    // Per-frame calls reach only components whose type overrides them (decided once, when
    // the component is added), so an idle type costs nothing per frame and an override may
    // call these base versions freely.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Application;
    friend class GameObject;
    friend class Lifecycle;
    friend class Scheduler;

    static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;

    // The per-frame hooks T overrides. &T::Update names Component::Update, of exactly this
    // type, unless a class between Component and T declares Update. The base declaration is
    // always within reach here, so a declaration out of reach (protected or private in T) is
    // an override too.
    template <class T>
    static constexpr unsigned char HooksOverriddenBy() {
        using Hook = void (Component::*)();
        unsigned char hooks = 0;
        if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; })
            hooks |= kFixedUpdateHook;
        if (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; })
            hooks |= kUpdateHook;
        if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; })
            hooks |= kLateUpdateHook;
        return hooks;
    }

    GameObject* owner = nullptr;
    bool enabledFlag = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    bool destroyQueued = false;
    bool tearingDown = false;
    bool destroyed = false;
    mutable std::string typeName;
    std::vector<Scheduler::State*> routineStates;
};

}  // namespace engine
