#pragma once

#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Log;
class Scene;
class SceneManager;
class Scheduler;

// Every lifecycle transition of components and objects, and every walk over them: creation,
// enabling, first frames, per-frame dispatch, focus, quit and teardown.
//
// A walk survives what the calls it makes do. Destruction asked for during a walk or a
// lifecycle call waits for its end (inside a frame, for the frame's end), so nothing a walk
// holds is freed under it; an object whose destruction was asked for stays live until then
// and hears the calls of that walk like any other. Once torn down, it hears nothing more.
// Objects and components made during a walk are created at once and miss the rest of it.
class Lifecycle {
public:
    Lifecycle(Log& log, Scheduler& scheduler, SceneManager& scenes);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    bool InFrame() const { return inFrame; }
    // True while a walk or a lifecycle call runs outside or inside a frame.
    bool Walking() const { return walkDepth > 0; }

    // Every component not yet torn down, in creation order.
    const std::vector<Component*>& live() const { return liveList; }

    // How many components each per-frame hook is dispatched to: only those whose type
    // overrides it.
    struct PerFrameCounts {
        std::size_t fixedUpdate = 0, update = 0, lateUpdate = 0;
    };
    PerFrameCounts perFrameCounts() const {
        return {fixedUpdateList.size(), updateList.size(), lateUpdateList.size()};
    }

    // Runs a call with the engine's guard: an exception is logged, never rethrown.
    template <class F>
    void Guarded(Component& component, const char* what, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            ReportException(component, what, e.what());
        } catch (...) {
            ReportException(component, what, "unknown exception");
        }
    }

private:
    friend class Application;
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    // Holds destruction and scene loads back while it lives; the outermost one outside a
    // frame carries them out when it ends.
    class Walk {
    public:
        explicit Walk(Lifecycle& lifecycle) : lifecycle(lifecycle) { ++lifecycle.walkDepth; }
        ~Walk() {
            if (--lifecycle.walkDepth == 0 && !lifecycle.inFrame) lifecycle.Settle();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        Lifecycle& lifecycle;
    };

    // A lifecycle call of one component: guarded, and a walk of its own.
    template <class F>
    void Call(Component& component, const char* what, F&& call) {
        Walk walk(*this);
        Guarded(component, what, std::forward<F>(call));
    }

    // Registration and creation.
    void Register(Component& component, unsigned char hooks);
    void Create(Component& component);  // creation call, then enable when enabled
    void Enable(Component& component);
    void Disable(Component& component);
    void QueueStart(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void CreateScene(Scene& scene);

    // The frame's parts, in the order Application::Step runs them.
    void BeginFrame() { inFrame = true; }
    void RunFixedUpdate();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void EndFrame();

    void BroadcastFocus(bool hasFocus);
    void BroadcastQuit();

    // Destruction in two halves: the lifecycle calls (disable, destroy, end routines), then
    // dropping the engine's pointers, before any memory is freed.
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    // Tears down the scene's objects, those made while doing so included; false when there
    // was nothing left to tear down.
    bool TearDownObjectsOf(Scene& scene);
    void PurgeDestroyed();
    void RunDeferredDestruction();
    // Outside a frame with no walk running: carries out the destruction and loads asked for.
    void Settle();
    bool HasPendingDestruction() const {
        return !pendingDestroyObjects.empty() || !pendingDestroyComponents.empty();
    }

    template <class Hook>
    void RunPerFrameHook(const std::vector<Component*>& list, const char* what, Hook hook);
    template <class Hook>
    void Broadcast(const char* what, Hook hook);
    void ReportException(Component& component, const char* what, const char* message);

    Log& log;
    Scheduler& scheduler;
    SceneManager& scenes;

    std::vector<Component*> liveList;
    std::vector<Component*> fixedUpdateList;
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    std::vector<Component*> pendingStart;
    // References, not pointers: a scene unload may free what is queued before the queue runs.
    std::vector<Ref<GameObject>> pendingDestroyObjects;
    std::vector<Ref<Component>> pendingDestroyComponents;
    int walkDepth = 0;
    bool inFrame = false;
    bool destroying = false;
    bool settling = false;
    bool liveHasDestroyed = false;
};

}  // namespace engine
