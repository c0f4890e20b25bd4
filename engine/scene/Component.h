#pragma once

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Object.h"

namespace engine {

class Application;
class GameObject;
class Transform;

// A behaviour attached to a GameObject. The engine calls the lifecycle hooks below in the
// order the frame loop (Application.cpp) lays out; each hook is guarded, so an exception
// escaping one is logged and the frame goes on.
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
    // The base versions mark the hook unused so the frame loop stops calling it: an override
    // must not call them.
    virtual void FixedUpdate() { unusedHooks |= kFixedUpdateHook; }
    virtual void Update() { unusedHooks |= kUpdateHook; }
    virtual void LateUpdate() { unusedHooks |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Application;
    friend class GameObject;
    friend class Scheduler;

    static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;

    GameObject* owner = nullptr;
    unsigned char unusedHooks = 0;
    bool enabledFlag = true;
    bool awoken = false;
    bool enableCalled = false;
    bool started = false;
    bool startQueued = false;
    bool destroyed = false;
    mutable std::string typeName;
    std::vector<Scheduler::State*> routineStates;
};

}  // namespace engine
