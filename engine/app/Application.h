#pragma once

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/app/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SaveStore.h"

namespace engine {

struct ApplicationServices {
    std::shared_ptr<Clock> clock;      // default: the system clock
    std::shared_ptr<SaveStore> store;  // default: an in-memory store
    // Makes the store with the application's own log (a store that logs must not outlive it).
    std::function<std::shared_ptr<SaveStore>(Log&)> makeStore;
    std::uint32_t randomSeed = 0;  // 0: seeded from the device
};

// One running game: the frame loop, its time, scenes, routines and the services behind the
// engine. It plays the part of the process: class-wide state of game types lives in Statics
// so a test can start a fresh "process" by making a fresh Application.
class Application {
public:
    explicit Application(ApplicationServices services = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application of this process; only one exists at a time.
    static Application& Current();
    static bool HasCurrent();

    SceneManager& scenes() { return sceneManager; }
    TimeState& time() { return timeState; }
    Log& log() { return logger; }
    Clock& clock() { return *clockService; }
    Random& random() { return randomGenerator; }
    SaveStore& store() { return *saveStore; }
    Scheduler& scheduler() { return routineScheduler; }

    // Runs one frame that lasted this many real seconds.
    void Step(double unscaledSeconds);
    void StepFrames(int count, double unscaledSeconds) {
        for (int i = 0; i < count; ++i) Step(unscaledSeconds);
    }
    bool InFrame() const { return inFrame; }

    // The platform reports focus changes between frames; every component hears them.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return focused; }
    // Tells every component the application quits; the frame loop stops after this frame.
    void Quit();
    bool IsQuitting() const { return quitting; }

    void SetTargetFrameRate(int fps) { targetFps = fps; }
    int TargetFrameRate() const { return targetFps; }

    // Destroys at the end of the frame (now when outside a frame).
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Components of type T on active objects of the loaded scenes, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : live)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->destroyed && c->gameObject().activeInHierarchy())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : live)
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->destroyed && c->gameObject().activeInHierarchy())
                found.push_back(t);
        return found;
    }

    // Class-wide state of a type, one per application (created on first use).
    template <class T>
    T& Statics() {
        auto& slot = statics[std::type_index(typeid(T))];
        if (!slot.has_value()) slot = std::make_shared<T>();
        return *std::any_cast<std::shared_ptr<T>&>(slot);
    }

    // Device services (analytics, notifications, ...) by interface; null when none is provided.
    template <class I>
    void Provide(std::shared_ptr<I> service) {
        services[std::type_index(typeid(I))] = std::move(service);
    }
    template <class I>
    I* Service() const {
        auto it = services.find(std::type_index(typeid(I)));
        return it == services.end() ? nullptr
                                    : std::any_cast<const std::shared_ptr<I>&>(it->second).get();
    }

    // Hooks for the layers above the core: input is latched before the fixed steps (so they
    // read this frame's pointer), pointer events run after them, rendering after the late
    // per-frame calls.
    std::function<void()> inputPhase;
    std::function<void()> pointerPhase;
    std::function<void()> renderPhase;

    // Runs a lifecycle call with the engine's guard: an exception is logged, never rethrown.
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
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    void Register(Component& component);
    void Create(Component& component);  // creation call, then enable when enabled
    void Enable(Component& component);
    void Disable(Component& component);
    void QueueStart(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    // Destruction in two halves: the lifecycle calls (disable, destroy, end routines), then
    // dropping the engine's pointers, before any memory is freed.
    void TearDown(GameObject& object);
    void TearDown(Component& component);
    void TearDown(Scene& scene);
    void PurgeDestroyed();
    void RunCreation(Scene& scene);
    void RunDeferredDestruction();
    void RunQuit();
    void ReportException(Component& component, const char* what, const char* message);
    template <class Hook>
    void RunPerFrameHook(std::vector<Component*>& list, unsigned char hookBit, const char* what,
                         Hook hook);

    Log logger;
    std::shared_ptr<Clock> clockService;
    std::shared_ptr<SaveStore> saveStore;
    Random randomGenerator;
    TimeState timeState;
    Scheduler routineScheduler;
    SceneManager sceneManager;

    std::vector<Component*> live;
    // Per-frame hooks are dispatched from lists of their own, which drop a component the
    // first time its hook turns out not to be overridden.
    std::vector<Component*> fixedUpdateList;
    std::vector<Component*> updateList;
    std::vector<Component*> lateUpdateList;
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> pendingDestroyObjects;
    std::vector<Component*> pendingDestroyComponents;
    std::unordered_map<std::type_index, std::any> statics;
    std::unordered_map<std::type_index, std::any> services;
    bool liveHasDestroyed = false;
    bool inFrame = false;
    bool focused = true;
    bool quitRequested = false;
    bool quitting = false;
    int targetFps = -1;
    double fixedAccumulator = 0;
};

// Shorthands for game code.
inline Log& Debug() {
    return Application::Current().log();
}

}  // namespace engine
